#include "app/veri/guncelleme_hatasi.h"
#include "app/veri/guncelleme_paketi.h"
#include "tests/app/veri/guncelleme_yardim.h"
#include "tests/ortak/test_yardim.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace zarvo;

QString fixture(const char* ad) {
    return test::fixtureYolu(QStringLiteral("guncelleme/") + QString::fromUtf8(ad));
}

QString reddedilme(const std::function<void()>& denetim) {
    try {
        denetim();
    } catch (const GuncellemeHatasi& h) {
        return h.metin();
    }
    return {};
}

TEST(ZipAdlari, KlasorDisinaCikanYadaMutlakAdlarReddedilir) {
    const struct {
        const char* dosya;
        QString hata;
    } durumlar[] = {
        {"paket.zip", {}},
        {"ust_klasor.zip",
         QStringLiteral("Exception: paket reddedildi: gecersiz yol: Zarvo/../../Windows/evil.dll")},
        {"mutlak.zip", QStringLiteral("Exception: paket reddedildi: gecersiz yol: /Windows/evil.dll")},
        {"ters_egik.zip",
         QStringLiteral(R"(Exception: paket reddedildi: gecersiz yol: Zarvo\..\..\evil.dll)")},
        {"surucu.zip", QStringLiteral("Exception: paket reddedildi: gecersiz yol: C:evil.dll")},
        {"bosluklu_noktalar.zip",
         QStringLiteral("Exception: paket reddedildi: gecersiz yol: Zarvo/.. /evil.dll")},
        {"zip_degil.zip", QStringLiteral("Exception: paket bozuk: zip degil")},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(reddedilme([&] { zipAdlariniDenetle(fixture(d.dosya)); }), d.hata) << d.dosya;
    }
}

TEST(PaketImzasi, YalnizAnahtarinImzaladigiPaketGecer) {
    const auto anahtar = test::AnahtarCifti::uret();
    const auto baska = test::AnahtarCifti::uret();
    const QByteArray veri = test::dosyaOku(fixture("paket.zip"));
    QTemporaryDir klasor;
    const QString degisik = klasor.filePath(QStringLiteral("degisik.zip"));
    {
        QByteArray bozuk = veri;
        bozuk[bozuk.size() / 2] = static_cast<char>(bozuk[bozuk.size() / 2] ^ 1);
        QFile dosya(degisik);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(bozuk);
    }
    const QString eslesmiyor = QStringLiteral("Exception: imza dogrulanamadi: paket imzayla eslesmiyor");
    const QString imzaBozuk = QStringLiteral("Exception: imza dogrulanamadi: imza yok ya da bozuk");
    const struct {
        QString dosya;
        QString imza;
        QByteArray acik;
        QString hata;
    } durumlar[] = {
        {fixture("paket.zip"), anahtar.imzala(veri), anahtar.acik, {}},
        {degisik, anahtar.imzala(veri), anahtar.acik, eslesmiyor},
        {fixture("paket.zip"), baska.imzala(veri), anahtar.acik, eslesmiyor},
        {fixture("paket.zip"), {}, anahtar.acik, imzaBozuk},
        {fixture("paket.zip"), QStringLiteral("not base64!"), anahtar.acik, imzaBozuk},
        {fixture("paket.zip"), anahtar.imzala(veri).left(40), anahtar.acik, imzaBozuk},
        {fixture("paket.zip"),
         anahtar.imzala(veri),
         {},
         QStringLiteral("Exception: imza dogrulanamadi: acik anahtar yok")},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(reddedilme([&] { paketImzasiniDogrula(d.dosya, d.imza, d.acik); }), d.hata)
            << d.hata.toStdString();
    }
}

} // namespace
