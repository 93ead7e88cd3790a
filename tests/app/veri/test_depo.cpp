/*
 * Checks Depo, which splits its data between an in-memory secure store and an ini preference file
 * in a temporary folder. The device identity, the cached status and the chosen playlist are
 * written and read back. Secrets must stay out of the ini file, and unreadable cache contents must
 * count as no cache at all.
 */
#include "app/veri/depo.h"
#include "platform/kirpma.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/test_yardim.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_depo {

using namespace zarvo;
using test::tamamla;

namespace {

// Members are built in declaration order: klasor must come before dosya, and both guvenli and
// dosya must come before depo, which takes them.
class DepoTesti : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    QString dosya = klasor.filePath(QStringLiteral("tercihler.ini"));
    std::shared_ptr<test::BellekGuvenliDepo> guvenli = std::make_shared<test::BellekGuvenliDepo>();
    Depo depo{guvenli, std::make_shared<TercihDeposu>(dosya)};
};

} // namespace

TEST_F(DepoTesti, KimlikYazilirVeSilinir) {
    EXPECT_EQ(tamamla(depo.anahtarOku()), std::nullopt);
    tamamla(depo.kimligiYaz(QStringLiteral("cihaz-1"), QStringLiteral("anahtar-1")));
    EXPECT_EQ(tamamla(depo.kimlikOku()), QStringLiteral("cihaz-1"));
    EXPECT_EQ(tamamla(depo.anahtarOku()), QStringLiteral("anahtar-1"));
    // While the key is stored, gizliBilgiyiKirp masks it in any text. Once the identity is
    // deleted, the same text passes through unchanged, as the last line checks.
    EXPECT_EQ(gizliBilgiyiKirp(QStringLiteral("k=anahtar-1")), QStringLiteral("k=***"));
    tamamla(depo.kimligiSil());
    EXPECT_EQ(tamamla(depo.kimlikOku()), std::nullopt);
    EXPECT_EQ(tamamla(depo.anahtarOku()), std::nullopt);
    EXPECT_EQ(gizliBilgiyiKirp(QStringLiteral("k=anahtar-1")), QStringLiteral("k=anahtar-1"));
}

TEST_F(DepoTesti, DurumGuvenliDepodaKalirVeSifirlamaIsaretiDusurulur) {
    Durum durum = Durum::jsondan(Json::parse(
        R"({"kimlik": "c1", "pin": "123456", "yetiskinPinSifirla": true,
            "listeler": [{"kimlik": "x", "tur": "xtream", "kullanici": "ali", "parola": "gizli-parola"}]})"));
    tamamla(depo.durumYaz(durum));
    tamamla(depo.secilenListeYaz(QStringLiteral("x")));

    const auto okunan = tamamla(depo.sonDurumOku());
    ASSERT_TRUE(okunan);
    // The reset flag was written as true but comes back false, so the stored form drops it. The
    // playlist password does survive the round trip through the secure store.
    EXPECT_FALSE(okunan->yetiskinPinSifirla);
    ASSERT_EQ(okunan->listeler.size(), 1u);
    EXPECT_EQ(okunan->listeler[0].parola, QStringLiteral("gizli-parola"));
    EXPECT_EQ(tamamla(depo.secilenListeOku()), QStringLiteral("x"));

    QFile ini(dosya);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray icerik = ini.readAll();
    EXPECT_FALSE(icerik.contains("gizli-parola"));
    EXPECT_FALSE(icerik.contains("123456"));
}

TEST_F(DepoTesti, BozukOnbellekOnbellekYokSayilir) {
    for (const char* metin :
         {"not json", "[1, 2]", R"({"ayarlar": {"yoklamaAraligi": 3600.0}})", R"({"listeler": "x"})", ""}) {
        SCOPED_TRACE(metin);
        guvenli->degerler.insert(QStringLiteral("zarvo_son_durum"), QString::fromUtf8(metin));
        EXPECT_EQ(tamamla(depo.sonDurumOku()), std::nullopt);
    }
    // A locked store also yields no cached status here, unlike the key read below.
    guvenli->kilitli = true;
    EXPECT_EQ(tamamla(depo.sonDurumOku()), std::nullopt);
    // Outside the cache a store failure reaches the caller.
    EXPECT_THROW(tamamla(depo.anahtarOku()), GuvenliDepoHatasi);
}

} // namespace test_depo
