// One search rule for every section: a name is found by any part of it typed in any case, the
// Turkish dotted and dotless i alike, full case folding ("ß" and "SS"), "%" and "_" as typed.
// The live and film pages, the series titles, a list held in memory and a catalog stored by an
// earlier build give the same answer.

#include "app/icerik/metin_katlama.h"
#include "tests/app/icerik/katalog_yardim.h"

#include <functional>

namespace test_katalog_arama {

using namespace zarvo;
using namespace zarvo::test;

namespace {

const QString l1 = QStringLiteral("L1");

const QStringList adTablosu = {
    QStringLiteral("GÜNEY TV"),    QStringLiteral("Kanal_7"),     QStringLiteral("Kanal 8"),
    QStringLiteral("100% Müzik"),  QStringLiteral("İSTANBUL"),    QStringLiteral("ILIK SU"),
    QStringLiteral("Straße Kino"), QStringLiteral("Sinema Işık"), QStringLiteral("ΟΔΥΣΣΕΑΣ"),
    QStringLiteral("Iğdır Haber"),
};

struct Arama {
    const char* metin;
    QStringList bulunan;
};

const Arama aramalar[] = {
    {"güney", {QStringLiteral("GÜNEY TV")}},
    {"GÜNEY", {QStringLiteral("GÜNEY TV")}},
    {"guney", {}},
    {"l_", {QStringLiteral("Kanal_7")}},
    {"_", {QStringLiteral("Kanal_7")}},
    {"%", {QStringLiteral("100% Müzik")}},
    {"kanal", {QStringLiteral("Kanal_7"), QStringLiteral("Kanal 8")}},
    {"istanbul", {QStringLiteral("İSTANBUL")}},
    {"İstanbul", {QStringLiteral("İSTANBUL")}},
    {"ılık", {QStringLiteral("ILIK SU")}},
    {"işık", {QStringLiteral("Sinema Işık")}},
    {"IĞDIR", {QStringLiteral("Iğdır Haber")}},
    {"strasse", {QStringLiteral("Straße Kino")}},
    {"STRASSE", {QStringLiteral("Straße Kino")}},
    {"straß", {QStringLiteral("Straße Kino")}},
    {"οδυσσεας", {QStringLiteral("ΟΔΥΣΣΕΑΣ")}},
    {"οδυσσέας", {}},
    {"  müzik ", {QStringLiteral("100% Müzik")}},
};

QList<Kanal> girdiler(Bolum bolum) {
    QList<Kanal> sonuc;
    for (const QString& ad : adTablosu) {
        const QString adres = QStringLiteral("http://h/%1/%2").arg(bolumAdi(bolum)).arg(sonuc.size());
        sonuc.append(bolum == Bolum::dizi
                         ? kanal({ad + QStringLiteral(" S01 E01"), adres, {}, bolum, ad, 1, 1})
                         : kanal({ad, adres, {}, bolum}));
    }
    return sonuc;
}

struct Bolumde {
    const char* ad;
    std::function<QStringList(YerelKatalog&, const QString&)> ara;
};

QStringList sayfaAdlari(YerelKatalog& k, const QString& liste, Bolum bolum, const QString& arama) {
    return adlar(bitir(k.kanallar(liste, bolum, arama, 0, {}, YetiskinKipi::hepsi)));
}

} // namespace

TEST_F(KatalogTesti, AramaHerBolumdeAyniKural) {
    const QString bellek = QStringLiteral("X1");
    bitir(katalog->bolumuYaz(l1, Bolum::canli, girdiler(Bolum::canli)));
    bitir(katalog->bolumuYaz(l1, Bolum::film, girdiler(Bolum::film)));
    bitir(katalog->bolumuYaz(l1, Bolum::dizi, girdiler(Bolum::dizi)));
    bitir(katalog->bolumuYaz(bellek, Bolum::canli, girdiler(Bolum::canli), true));

    const std::vector<Bolumde> bolumler = {
        {"live",
         [&](YerelKatalog& k, const QString& a) {
             return sayfaAdlari(k, l1, Bolum::canli, a);
         }},
        {"films",
         [&](YerelKatalog& k, const QString& a) {
             return sayfaAdlari(k, l1, Bolum::film, a);
         }},
        {"series titles",
         [&](YerelKatalog& k, const QString& a) {
             return adlar(bitir(k.diziBasliklari(l1, a, 0, {}, YetiskinKipi::hepsi)));
         }},
        {"held in memory",
         [&](YerelKatalog& k, const QString& a) {
             return sayfaAdlari(k, bellek, Bolum::canli, a);
         }},
    };
    const auto hepsiniAra = [&](const char* durum) {
        SCOPED_TRACE(durum);
        for (const Arama& arama : aramalar) {
            SCOPED_TRACE(arama.metin);
            for (const Bolumde& bolum : bolumler) {
                SCOPED_TRACE(bolum.ad);
                EXPECT_EQ(bolum.ara(*katalog, QString::fromUtf8(arama.metin)), arama.bulunan);
            }
        }
    };
    hepsiniAra("as written");

    // A file of the build before: no folded names beside the entries, and the series folded by
    // plain lower-casing. It opens, and finds the same.
    katalog.reset();
    dosyayiKur(QStringLiteral("ALTER TABLE kanal DROP COLUMN katli_ad;"
                              "UPDATE kanal_ozeti SET katli_seri_adi = lower(seri_adi);"
                              "PRAGMA user_version = 18;"));
    katalog = std::make_unique<YerelKatalog>(klasor.path());
    bitir(katalog->bolumuYaz(bellek, Bolum::canli, girdiler(Bolum::canli), true));
    hepsiniAra("stored by an earlier build");
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);
}

// The folded forms themselves: whatever case a letter is typed in, one form.
TEST(AramaKatlamasi, AyniHarfTekBicim) {
    const std::pair<const char*, const char*> esler[] = {
        {"İı", "ii"},         {"Iİ", "ii"},
        {"ẞ", "ss"},          {"ß", "ss"},
        {"ﬁ", "fi"},          {"Σς", "σσ"},
        {"ǅ", "ǆ"},           {"Kanal", "kanal"},
        {"ÇĞÖŞÜ", "çğöşü"},   {"ÉÀ", "éà"},
        {"ЖУРНАЛ", "журнал"}, {"", ""},
        {"%_", "%_"},         {"İSTANBUL", "istanbul"},
    };
    for (const auto& [metin, katli] : esler) {
        EXPECT_EQ(aramaKatlamasi(QString::fromUtf8(metin)), QString::fromUtf8(katli)) << metin;
    }
}

} // namespace test_katalog_arama
