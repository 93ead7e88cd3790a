#include "platform/guvenli_depo.h"
#include "tests/ortak/test_yardim.h"

#include <gtest/gtest.h>

namespace test_guvenli_depo {

using namespace zarvo;

TEST(GuvenliDepo, DegerlerYazilirOkunurSilinir) {
    // The real store needs the keyring session that scripts/test starts; a plain ctest run has none.
    if (!qEnvironmentVariableIsSet("ZARVO_GIZLI_DEPO_TESTI")) {
        GTEST_SKIP() << "needs the keyring session of scripts/test";
    }
    auto depo = varsayilanGuvenliDepo();
    const QString anahtar = QStringLiteral("zarvo_test_anahtari");
    // Larger than a Credential Manager value may be, with text outside ASCII.
    const QString buyuk = QString(6000, QLatin1Char('x')) + QStringLiteral("çğış€");

    test::tamamla(depo->sil(anahtar));
    EXPECT_EQ(test::tamamla(depo->oku(anahtar)), std::nullopt);
    test::tamamla(depo->yaz(anahtar, QStringLiteral("ilk")));
    test::tamamla(depo->yaz(anahtar, buyuk));
    EXPECT_EQ(test::tamamla(depo->oku(anahtar)), buyuk);
    test::tamamla(depo->yaz(QStringLiteral("zarvo_test_bos"), QString()));
    EXPECT_EQ(test::tamamla(depo->oku(QStringLiteral("zarvo_test_bos"))), QString());

    test::tamamla(depo->sil(anahtar));
    test::tamamla(depo->sil(anahtar));
    test::tamamla(depo->sil(QStringLiteral("zarvo_test_bos")));
    EXPECT_EQ(test::tamamla(depo->oku(anahtar)), std::nullopt);
}

// Run by its own CTest entry with a session bus that does not exist.
TEST(GuvenliDepoYok, HerIslemHataVerirDuzMetneDusmez) {
    if (!qEnvironmentVariableIsSet("ZARVO_GIZLI_DEPO_YOK")) {
        GTEST_SKIP() << "runs under its own CTest entry";
    }
    auto depo = varsayilanGuvenliDepo();
    const QString anahtar = QStringLiteral("zarvo_test_anahtari");
    EXPECT_THROW(test::tamamla(depo->yaz(anahtar, QStringLiteral("gizli-deger"))), GuvenliDepoHatasi);
    EXPECT_THROW(test::tamamla(depo->oku(anahtar)), GuvenliDepoHatasi);
    try {
        test::tamamla(depo->yaz(anahtar, QStringLiteral("gizli-deger")));
    } catch (const GuvenliDepoHatasi& h) {
        EXPECT_FALSE(h.metin().contains(QStringLiteral("gizli-deger")));
    }
}

} // namespace test_guvenli_depo
