#include "platform/aralikli_bildirici.h"
#include "tests/ortak/test_yardim.h"

#include <gtest/gtest.h>
#include <vector>

namespace test_aralikli_bildirici {

using namespace zarvo;
using namespace std::chrono_literals;

TEST(AralikliBildirici, PenceredekiSonDegisiklikPencereninSonundaGelir) {
    int deger = 0;
    std::vector<int> gelenler;
    AralikliBildirici bildirici(50ms, [&] { gelenler.push_back(deger); });
    const auto bosPencere = [] {
        test::bekle([] { return false; }, 200ms);
    };

    deger = 1;
    bildirici.degisti();
    EXPECT_EQ(gelenler, std::vector{1}); // the first change of a quiet time at once
    deger = 2;
    bildirici.degisti();
    deger = 3;
    bildirici.degisti();
    EXPECT_EQ(gelenler, std::vector{1});
    ASSERT_TRUE(test::bekle([&] { return gelenler.size() == 2; }));
    EXPECT_EQ(gelenler, (std::vector{1, 3}));
    bosPencere();
    EXPECT_EQ(gelenler.size(), 2u); // nothing was pending

    // An immediate delivery takes the held change with it.
    deger = 4;
    bildirici.degisti();
    deger = 5;
    bildirici.degisti();
    deger = 6;
    bildirici.hemenBildir();
    EXPECT_EQ(gelenler, (std::vector{1, 3, 4, 6}));
    bosPencere();
    EXPECT_EQ(gelenler.size(), 4u);
}

} // namespace test_aralikli_bildirici
