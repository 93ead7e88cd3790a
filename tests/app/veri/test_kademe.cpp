/*
 * Tests `kademeUygula`, which rewrites a player option map for a named mode, and `cihazKunyesi`,
 * which turns device information returned by a callback into JSON. The JSON leaves out empty or
 * zero fields, and no value comes back when the callback throws.
 */
#include "app/veri/kademe.h"
#include "tests/ortak/test_yardim.h"

#include <gtest/gtest.h>

namespace test_kademe {

using namespace zarvo;

namespace {

struct KademeDurumu {
    SiraliMetinHaritasi secenekler;
    std::optional<QString> kademe;
    SiraliMetinHaritasi beklenen;
};

} // namespace

TEST(Kademe, YalnizcaGuvenliYoneYukselir) {
    const SiraliMetinHaritasi dogrudan{
        {"vo", "mediacodec_embed"}, {"hwdec", "auto"}, {"network-timeout", "5"}};
    const SiraliMetinHaritasi yazilim{{"hwdec", "no"}};
    // Only `dogrudan` and `yazilim` change anything here. `yazilim` drops `vo`, keeps
    // `network-timeout` first and sets `hwdec` to `no`. `dogrudan` over a lone `hwdec` of `auto`
    // adds `vo` and turns `hwdec` into `mediacodec`, yet leaves `no` as it is.
    const std::vector<KademeDurumu> durumlar{
        {yazilim, QStringLiteral("dogrudan"), yazilim},
        {dogrudan, QStringLiteral("yazilim"), {{"network-timeout", "5"}, {"hwdec", "no"}}},
        {dogrudan, QStringLiteral("standart"), dogrudan},
        {dogrudan, QStringLiteral("hizli"), dogrudan},
        {dogrudan, std::nullopt, dogrudan},
        {{{"hwdec", "auto"}},
         QStringLiteral("dogrudan"),
         {{"vo", "mediacodec_embed"}, {"hwdec", "mediacodec"}}},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(kademeUygula(d.secenekler, d.kademe), d.beklenen)
            << d.kademe.value_or("none").toStdString();
    }
}

TEST(Kademe, KunyeCihazBilgisindenKurulur) {
    CihazBilgisi bilgi;
    bilgi.urunAdi = QStringLiteral("Windows 11 Pro");
    bilgi.gorunenSurum = QStringLiteral("23H2");
    bilgi.yapi = 22631;
    bilgi.cekirdek = 8;
    bilgi.bellekMb = 16000;
    bilgi.ekran = QSize(1920, 1080);
    auto kunye = test::tamamla(cihazKunyesi([&] { return bilgi; }));
    ASSERT_TRUE(kunye);
    EXPECT_EQ(kunye->dump(),
              R"j({"sistem":"Windows 11 Pro 23H2 (22631)","cekirdek":8,"ramMb":16000,"ekran":"1920x1080"})j");

    // An empty version drops it and its space from `sistem`, while zero cores and a missing screen
    // remove those keys.
    bilgi.gorunenSurum.clear();
    bilgi.cekirdek = 0;
    bilgi.ekran.reset(); // no view yet
    kunye = test::tamamla(cihazKunyesi([&] { return bilgi; }));
    EXPECT_EQ(kunye->dump(), R"j({"sistem":"Windows 11 Pro (22631)","ramMb":16000})j");

    EXPECT_EQ(test::tamamla(cihazKunyesi([]() -> CihazBilgisi { throw std::runtime_error("yok"); })),
              std::nullopt);
}

} // namespace test_kademe
