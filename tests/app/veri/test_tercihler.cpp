#include "app/veri/tercihler.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/test_yardim.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_tercihler {

using namespace zarvo;
using test::tamamla;

namespace {

class TercihTesti : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    QString dosya = klasor.filePath(QStringLiteral("tercihler.ini"));
    std::shared_ptr<test::BellekGuvenliDepo> guvenli = std::make_shared<test::BellekGuvenliDepo>();

    std::unique_ptr<Tercihler> yeni() {
        return std::make_unique<Tercihler>(guvenli, [this] { return std::make_shared<TercihDeposu>(dosya); });
    }
    QByteArray dosyaIcerigi() const {
        QFile f(dosya);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TercihTesti, BosDepoVarsayilanlariVerir) {
    auto t = yeni();
    tamamla(t->yukle());
    EXPECT_FALSE(t->acilistaSonKanal());
    EXPECT_FALSE(t->yetiskinKilidi());
    EXPECT_EQ(t->izlenenSilGun(), 0);
    EXPECT_EQ(t->altyaziBoyutu(), QStringLiteral("orta"));
    EXPECT_EQ(t->goruntuOrani(), QStringLiteral("orijinal"));
    EXPECT_EQ(t->dil(), std::nullopt);
    EXPECT_EQ(t->pin(), QStringLiteral("2749"));
    EXPECT_TRUE(t->pinDogruMu(QStringLiteral("2749")));
    EXPECT_FALSE(t->pinDogruMu(QStringLiteral("27490")));
    EXPECT_FALSE(t->pinDogruMu(QString()));
}

TEST_F(TercihTesti, OkunmamisPinHicbirMetniKabulEtmez) {
    guvenli->degerler.insert(QStringLiteral("ayar_pin"), QStringLiteral("1234"));
    auto t = yeni();
    // Before loading and, below, after the store failed, the default must not open the lock.
    EXPECT_FALSE(t->pinDogruMu(QStringLiteral("2749")));
    guvenli->kilitli = true;
    tamamla(t->yukle());
    EXPECT_FALSE(t->pinDogruMu(QStringLiteral("2749")));
    EXPECT_FALSE(t->pinDogruMu(QStringLiteral("1234")));
    guvenli->kilitli = false;
    tamamla(t->yukle());
    EXPECT_TRUE(t->pinDogruMu(QStringLiteral("1234")));
    EXPECT_FALSE(t->pinDogruMu(QStringLiteral("2749")));

    // A PIN written after a failed read (the backend's reset) is the stored one.
    guvenli->kilitli = true;
    tamamla(t->yukle());
    guvenli->kilitli = false;
    tamamla(t->pinYaz(QStringLiteral("2749")));
    EXPECT_TRUE(t->pinDogruMu(QStringLiteral("2749")));
    EXPECT_EQ(guvenli->degerler.value(QStringLiteral("ayar_pin")), QStringLiteral("2749"));
}

TEST_F(TercihTesti, AyarlarKalirVeBildirimKurallarinaUyar) {
    auto t = yeni();
    tamamla(t->yukle());
    int bildirim = 0;
    QObject::connect(t.get(), &Tercihler::degisti, [&] { ++bildirim; });
    tamamla(t->yetiskinKilidiYaz(true));
    tamamla(t->acilistaSonKanalYaz(true));
    tamamla(t->kategoriIcindeAramaYaz(true));
    tamamla(t->izlenenSilGunYaz(7));
    tamamla(t->dilYaz(QStringLiteral("de")));
    tamamla(t->pinYaz(QStringLiteral("908172")));
    EXPECT_EQ(bildirim, 6);
    tamamla(t->altyaziBoyutuYaz(QStringLiteral("buyuk")));
    tamamla(t->goruntuOraniYaz(QStringLiteral("kapla")));
    tamamla(t->sonKanaliYaz(QStringLiteral("liste-1"), QStringLiteral("http://h.tv/live/u/p/1.ts")));
    EXPECT_EQ(bildirim, 6);
    EXPECT_FALSE(dosyaIcerigi().contains("908172"));

    auto sonra = yeni(); // a restart
    tamamla(sonra->yukle());
    EXPECT_TRUE(sonra->yetiskinKilidi());
    EXPECT_TRUE(sonra->acilistaSonKanal());
    EXPECT_TRUE(sonra->kategoriIcindeArama());
    EXPECT_EQ(sonra->izlenenSilGun(), 7);
    EXPECT_EQ(sonra->dil(), QStringLiteral("de"));
    EXPECT_EQ(sonra->altyaziBoyutu(), QStringLiteral("buyuk"));
    EXPECT_EQ(sonra->goruntuOrani(), QStringLiteral("kapla"));
    EXPECT_TRUE(sonra->pinDogruMu(QStringLiteral("908172")));
    // The account in the stream address never reaches the plain preferences.
    EXPECT_FALSE(dosyaIcerigi().contains("/live/u/p/"));
    EXPECT_TRUE(sonra->sonKanalMi(QStringLiteral("liste-1"), QStringLiteral("http://h.tv/live/u/p/1.ts")));
    EXPECT_FALSE(sonra->sonKanalMi(QStringLiteral("liste-1"), QStringLiteral("http://h.tv/live/u/p/2.ts")));
    EXPECT_FALSE(sonra->sonKanalMi(QStringLiteral("liste-2"), QStringLiteral("http://h.tv/live/u/p/1.ts")));

    tamamla(sonra->dilYaz(std::nullopt));
    auto ucuncu = yeni();
    tamamla(ucuncu->yukle());
    EXPECT_EQ(ucuncu->dil(), std::nullopt);
}

TEST_F(TercihTesti, AyniAltyaziBoyutuYazilmaz) {
    auto t = yeni();
    tamamla(t->yukle());
    tamamla(t->altyaziBoyutuYaz(QStringLiteral("orta")));
    EXPECT_FALSE(dosyaIcerigi().contains("ayar_altyazi_boyutu"));
}

TEST_F(TercihTesti, YuklemedenOnceDegisiklikYuklemeyleDegisir) {
    auto onceki = yeni();
    tamamla(onceki->yukle());
    tamamla(onceki->yetiskinKilidiYaz(true));

    auto t = yeni();
    int bildirim = 0;
    QObject::connect(t.get(), &Tercihler::degisti, [&] { ++bildirim; });
    tamamla(t->yetiskinKilidiYaz(false));
    EXPECT_FALSE(t->yetiskinKilidi());
    EXPECT_EQ(bildirim, 1);
    tamamla(t->yukle());
    EXPECT_TRUE(t->yetiskinKilidi());
    EXPECT_EQ(bildirim, 2);
}

TEST_F(TercihTesti, YabanciVeBozukDosyaVarsayilanlaraDuser) {
    for (const char* ad : {"yabanci.ini", "bozuk.ini"}) {
        SCOPED_TRACE(ad);
        QFile::remove(dosya);
        ASSERT_TRUE(
            QFile::copy(test::fixtureYolu(QStringLiteral("tercihler/") + QString::fromLatin1(ad)), dosya));
        QFile::setPermissions(dosya, QFile::ReadOwner | QFile::WriteOwner);
        auto t = yeni();
        tamamla(t->yukle());
        EXPECT_FALSE(t->acilistaSonKanal());
        EXPECT_FALSE(t->kategoriIcindeArama()); // only under another section
        EXPECT_EQ(t->izlenenSilGun(), 0);
        EXPECT_EQ(t->altyaziBoyutu(), QStringLiteral("orta"));
        EXPECT_TRUE(t->pinDogruMu(QStringLiteral("2749")));
    }
}

TEST_F(TercihTesti, SonKanalOncekiSurumunDuzAdresiyleDeEslesir) {
    {
        TercihDeposu depo(dosya);
        depo.yaz(QStringLiteral("son_kanal_listesi"), QStringLiteral("liste-1"));
        depo.yaz(QStringLiteral("son_kanal_adresi"), QStringLiteral("http://h.tv/live/u/p/1.ts"));
    }
    auto t = yeni();
    tamamla(t->yukle());
    EXPECT_TRUE(t->sonKanalMi(QStringLiteral("liste-1"), QStringLiteral("http://h.tv/live/u/p/1.ts")));
    EXPECT_FALSE(t->sonKanalMi(QStringLiteral("liste-1"), QString()));
}

} // namespace test_tercihler
