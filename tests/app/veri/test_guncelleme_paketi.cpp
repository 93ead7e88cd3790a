/*
 * Tests the update package checks: zipAdlariniDenetle reads a zip's central directory and rejects
 * names that leave the unpack folder or counts that disagree with the end record. paketiDogrula
 * checks a package against a signed PaketManifestosu, and PaketManifestosu round-trips through
 * JSON. reddedilme turns each check into the text of the GuncellemeHatasi it throws, so every case
 * compares one string, empty meaning accepted. zipYap builds small zips byte by byte for the cases
 * the fixture files do not cover.
 */
#include "app/veri/guncelleme_hatasi.h"
#include "app/veri/guncelleme_paketi.h"
#include "tests/app/veri/guncelleme_yardim.h"
#include "tests/ortak/test_yardim.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_guncelleme_paketi {

namespace {

using namespace zarvo;

QString fixture(const char* ad) {
    return test::fixtureYolu(QStringLiteral("guncelleme/") + QString::fromUtf8(ad));
}

// Only GuncellemeHatasi is caught; any other exception leaves the test.
QString reddedilme(const std::function<void()>& denetim) {
    try {
        denetim();
    } catch (const GuncellemeHatasi& h) {
        return h.metin();
    }
    return {};
}

// A file that is not a zip is reported as damaged, while the others are rejected for their entry
// name: parent steps, a leading slash, backslash separators, a drive prefix or `.. ` with a
// trailing space.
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

// ekAlan goes only into the central-directory record; the local header is written with no extra
// field.
struct ZipGirdisi {
    QByteArray ad;
    QByteArray ekAlan{};
};

// `genislik` bytes of `sayi`, little-endian; a field wider than eight bytes (a run of zero
// fields written at once) goes on with zeros.
void le(QByteArray& veri, quint64 sayi, int genislik) {
    for (int i = 0; i < genislik; ++i) {
        veri.append(i < 8 ? static_cast<char>((sayi >> (8 * i)) & 0xFF) : '\0');
    }
}

// A zip of empty stored entries. `sayi` replaces the entry count of the end record; with
// `zip64Konumu` the end record defers to a zip64 record that the locator says lies there.
QByteArray zipYap(const std::vector<ZipGirdisi>& girdiler, std::optional<quint64> sayi = {},
                  std::optional<quint64> zip64Konumu = {}) {
    QByteArray zip;
    QByteArray dizin;
    // Each entry is a local header with zero sizes and no data, and in `dizin` a central-directory
    // record whose last field is `yerel`, the offset of that local header.
    for (const auto& g : girdiler) {
        const qsizetype yerel = zip.size();
        le(zip, 0x04034b50, 4);
        le(zip, 20, 2);
        // Flags, method, time, date, CRC and both sizes, all zero.
        le(zip, 0, 2 + 2 + 2 + 2 + 4 + 4 + 4);
        le(zip, g.ad.size(), 2);
        le(zip, 0, 2);
        zip += g.ad;
        le(dizin, 0x02014b50, 4);
        le(dizin, 20, 2);
        le(dizin, 20, 2);
        le(dizin, 0, 2 + 2 + 2 + 2 + 4 + 4 + 4);
        le(dizin, g.ad.size(), 2);
        le(dizin, g.ekAlan.size(), 2);
        // Comment length, disk number, internal and external attributes.
        le(dizin, 0, 2 + 2 + 2 + 4);
        le(dizin, yerel, 4);
        dizin += g.ad + g.ekAlan;
    }
    const qsizetype dizinKonumu = zip.size();
    zip += dizin;
    // Only the zip64 locator is written (disk 0, the given record offset, one disk), so the offset
    // points wherever the case chooses.
    if (zip64Konumu) {
        le(zip, 0x07064b50, 4);
        le(zip, 0, 4);
        le(zip, *zip64Konumu, 8);
        le(zip, 1, 4);
    }
    const quint64 adet = sayi.value_or(girdiler.size());
    le(zip, 0x06054b50, 4);
    le(zip, 0, 4);
    // 0xFFFF and 0xFFFFFFFF tell a reader to take count, size and offset from the zip64 record.
    le(zip, zip64Konumu ? 0xFFFF : adet, 2);
    le(zip, zip64Konumu ? 0xFFFF : adet, 2);
    le(zip, zip64Konumu ? 0xFFFFFFFF : dizin.size(), 4);
    le(zip, zip64Konumu ? 0xFFFFFFFF : dizinKonumu, 4);
    le(zip, 0, 2);
    return zip;
}

TEST(ZipAdlari, DizinleSayisiTutmayanIkinciAdliYaDaTasanZip64Reddedilir) {
    // Extra field 0x7075 with a 16-byte body: one version byte, a four-byte CRC left zero and the
    // 11-byte name `../evil.dll`.
    QByteArray unicodeAd;
    le(unicodeAd, 0x7075, 2);
    le(unicodeAd, 5 + 11, 2);
    le(unicodeAd, 1, 1);
    le(unicodeAd, 0, 4);
    unicodeAd += "../evil.dll";
    const ZipGirdisi temiz{"Zarvo/zarvo.exe"};
    // The first zip64 offset is positive but far past the file, the second has its top bit set;
    // both must end as an unreadable directory.
    const struct {
        const char* ne;
        QByteArray zip;
        QString hata;
    } durumlar[] = {
        {"temiz", zipYap({temiz, {"Zarvo/a.dll"}}), {}},
        // An unpacker that trusts the count sees one entry, one that walks the directory two.
        {"eksik sayi", zipYap({temiz, {"Zarvo/b.dll"}}, 1),
         QStringLiteral("Exception: paket bozuk: zip dizini 2 girdi tutuyor, son kayit 1 diyor")},
        {"sayinin otesinde kacan ad", zipYap({temiz, {"../evil.dll"}}, 1),
         QStringLiteral("Exception: paket reddedildi: gecersiz yol: ../evil.dll")},
        {"fazla sayi", zipYap({temiz}, 2),
         QStringLiteral("Exception: paket bozuk: zip dizini 1 girdi tutuyor, son kayit 2 diyor")},
        {"unicode ad", zipYap({{"Zarvo/a.dll", unicodeAd}}),
         QStringLiteral("Exception: paket reddedildi: ikinci ad: Zarvo/a.dll")},
        {"zip64 konumu tasar", zipYap({temiz}, {}, 0x7FFFFFFFFFFFFFF0),
         QStringLiteral("Exception: paket bozuk: zip dizini okunamadi")},
        {"zip64 konumu isaretli", zipYap({temiz}, {}, 0xFFFFFFFFFFFFFFF0),
         QStringLiteral("Exception: paket bozuk: zip dizini okunamadi")},
    };
    QTemporaryDir klasor;
    for (const auto& d : durumlar) {
        const QString yol = klasor.filePath(QString::fromUtf8(d.ne) + QStringLiteral(".zip"));
        {
            // The inner scope closes the file so its bytes are on disk before zipAdlariniDenetle
            // opens it by path.
            QFile dosya(yol);
            ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
            dosya.write(d.zip);
        }
        EXPECT_EQ(reddedilme([&] { zipAdlariniDenetle(yol); }).toStdString(), d.hata.toStdString()) << d.ne;
    }
}

TEST(PaketDogrulama, YalnizImzaliManifestoyaUyanDahaYeniPaketGecer) {
    const auto anahtar = test::AnahtarCifti::uret();
    const auto baska = test::AnahtarCifti::uret();
    const QByteArray veri = test::dosyaOku(fixture("paket.zip"));
    QTemporaryDir klasor;
    const QString degisik = klasor.filePath(QStringLiteral("degisik.zip"));
    {
        QByteArray bozuk = veri;
        // Flipping the low bit of the middle byte keeps the size, so only the SHA-256 check can
        // catch it.
        bozuk[bozuk.size() / 2] = static_cast<char>(bozuk[bozuk.size() / 2] ^ 1);
        QFile dosya(degisik);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(bozuk);
    }
    // The signature covers m.metin(), so a field changed after signing, as in yapisiDegisen, no
    // longer matches.
    const auto manifesto = [&](int yapi, qint64 boyut, const test::AnahtarCifti& imzalayan,
                               const QByteArray& icerik) {
        PaketManifestosu m{
            yapi,
            boyut,
            QString::fromLatin1(QCryptographicHash::hash(icerik, QCryptographicHash::Sha256).toHex()),
            {}};
        m.imza = imzalayan.imzala(m.metin());
        return m;
    };
    const PaketManifestosu gecerli = manifesto(52, veri.size(), anahtar, veri);
    PaketManifestosu yapisiDegisen = gecerli;
    yapisiDegisen.yapi = 53;
    PaketManifestosu imzasiz = gecerli;
    imzasiz.imza.clear();
    PaketManifestosu base64Degil = gecerli;
    base64Degil.imza = QStringLiteral("not base64!");
    PaketManifestosu kisaImza = gecerli;
    kisaImza.imza.truncate(40);
    const QString eslesmiyor = QStringLiteral("Exception: imza dogrulanamadi: manifesto imzayla eslesmiyor");
    const QString imzaBozuk = QStringLiteral("Exception: imza dogrulanamadi: imza yok ya da bozuk");
    const struct {
        QString dosya;
        PaketManifestosu manifesto;
        QByteArray acik;
        QString hata;
    } durumlar[] = {
        {fixture("paket.zip"), gecerli, anahtar.acik, {}},
        {degisik, gecerli, anahtar.acik, QStringLiteral("Exception: paket reddedildi: SHA-256 tutmuyor")},
        {fixture("paket.zip"), manifesto(52, veri.size(), baska, veri), anahtar.acik, eslesmiyor},
        {fixture("paket.zip"), yapisiDegisen, anahtar.acik, eslesmiyor},
        {fixture("paket.zip"), imzasiz, anahtar.acik, imzaBozuk},
        {fixture("paket.zip"), base64Degil, anahtar.acik, imzaBozuk},
        {fixture("paket.zip"), kisaImza, anahtar.acik, imzaBozuk},
        {fixture("paket.zip"),
         gecerli,
         {},
         QStringLiteral("Exception: imza dogrulanamadi: acik anahtar yok")},
        {fixture("paket.zip"), manifesto(50, veri.size(), anahtar, veri), anahtar.acik,
         QStringLiteral("Exception: paket reddedildi: yapi 50, calisan 50")},
        {fixture("paket.zip"), manifesto(52, veri.size() + 1, anahtar, veri), anahtar.acik,
         QStringLiteral("Exception: paket boyutu tutmuyor: 488 / 489")},
        {fixture("ust_klasor.zip"),
         manifesto(52, QFileInfo(fixture("ust_klasor.zip")).size(), anahtar,
                   test::dosyaOku(fixture("ust_klasor.zip"))),
         anahtar.acik,
         QStringLiteral("Exception: paket reddedildi: gecersiz yol: Zarvo/../../Windows/evil.dll")},
    };
    for (const auto& d : durumlar) {
        // The last argument 50 is the running build: a manifest with yapi 50 is rejected as not
        // newer while 52 passes. The size case reports the file's 488 bytes with the manifest's
        // 489. The ust_klasor case has a valid manifest, so the name check still runs once
        // signature and hash pass.
        EXPECT_EQ(reddedilme([&] { paketiDogrula(d.dosya, d.manifesto, d.acik, 50); }), d.hata)
            << d.hata.toStdString();
    }
}

TEST(PaketManifestosu, YanindakiBicimOkunurBozugunYerineHicbirSey) {
    const PaketManifestosu m{52, 488, QStringLiteral("ab"), QStringLiteral("QUJD")};
    // jsondan gives an empty result for an empty or non-JSON text, a yapi written as a string, a
    // missing imza, yapi 0 with empty hash and signature, or a yapi too large for an integer.
    EXPECT_EQ(PaketManifestosu::jsondan(m.jsona()), m);
    for (const char* bozuk :
         {"", "QUJD", R"({"yapi":"52","boyut":488,"sha256":"ab","imza":"QUJD"})",
          R"({"yapi":52,"boyut":488,"sha256":"ab"})", R"({"yapi":0,"boyut":1,"sha256":"","imza":""})",
          R"({"yapi":1e300,"boyut":1,"sha256":"","imza":""})"}) {
        EXPECT_FALSE(PaketManifestosu::jsondan(bozuk)) << bozuk;
    }
}

} // namespace

} // namespace test_guncelleme_paketi
