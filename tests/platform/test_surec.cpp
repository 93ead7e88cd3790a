#include "platform/surec.h"
#include "tests/ortak/test_yardim.h"

#include <gtest/gtest.h>

namespace test_surec {

TEST(YerelSurecBaslatici, CikisKodunuVeHataCiktisiniGetirir) {
    auto baslatici = zarvo::yerelSurecBaslatici();
    const auto sonuc = zarvo::test::tamamla(baslatici->calistir(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("echo cikti; echo 'olmadi ş' >&2; exit 3")}));
    EXPECT_TRUE(sonuc.basladi);
    EXPECT_EQ(sonuc.cikisKodu, 3);
    EXPECT_EQ(sonuc.hataCiktisi, QStringLiteral("olmadi ş"));
}

TEST(YerelSurecBaslatici, BulunmayanProgramBaslamadiSayilir) {
    auto baslatici = zarvo::yerelSurecBaslatici();
    const auto sonuc =
        zarvo::test::tamamla(baslatici->calistir(QStringLiteral("/yok/boyle-bir-program"), {}));
    EXPECT_FALSE(sonuc.basladi);
    EXPECT_EQ(sonuc.cikisKodu, -1);
}

} // namespace test_surec
