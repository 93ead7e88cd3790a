/*
 * Tests the channel record. The cases cover how an entry is judged adult from its category, name,
 * series name or stored flag. They check that a row written from an entry lists fixed columns and
 * reads back into the same fields, and how oddly typed or missing columns are read. They also
 * cover which entries are series titles or playable, what a renamed copy keeps, and the SQL
 * conditions built for each adult mode.
 */
#include "app/icerik/kanal.h"
#include "app/icerik/katalog_sorgu.h"
#include "tests/ortak/qt_yazdir.h"

#include <gtest/gtest.h>

namespace test_kanal {

using namespace zarvo;

namespace {

// One case: the category, name and series name given to the entry, the stored flag, and what
// yetiskinMi must answer.
struct YetiskinDurumu {
    const char* kategori;
    const char* ad;
    const char* seriAdi;
    bool bayrak;
    bool beklenen;
};

} // namespace

class YetiskinTesti : public ::testing::TestWithParam<YetiskinDurumu> {};

// yetiskinMi answers true if the stored flag is set or any of the three texts matches; a plain
// news channel stays false unless the flag is set.
TEST_P(YetiskinTesti, KayitTestiSonucu) {
    const YetiskinDurumu& d = GetParam();
    const Kanal k({.ad = QString::fromUtf8(d.ad),
                   .kategori = QString::fromUtf8(d.kategori),
                   .seriAdi = QString::fromUtf8(d.seriAdi),
                   .yetiskin = d.bayrak});
    EXPECT_EQ(k.yetiskinMi(), d.beklenen);
}

// The last case puts dotted Turkish capitals in both category and name and must still come out as
// not adult.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, YetiskinTesti,
    ::testing::Values(YetiskinDurumu{"Haber", "TRT 1", "", false, false},
                      YetiskinDurumu{"Haber", "TRT 1", "", true, true},
                      YetiskinDurumu{"EROTIK", "Gece", "", false, true},
                      // Turkish capitals: plain lower-casing leaves a combining dot after the i.
                      YetiskinDurumu{"YETİŞKİN", "Gece", "", false, true},
                      YetiskinDurumu{"Film", "EROTİK GECE", "", false, true},
                      YetiskinDurumu{"Film", "Yetişkin Kuşağı", "", false, true},
                      YetiskinDurumu{"Spor", "Maxxx Sports", "", false, true},
                      YetiskinDurumu{"", "Kanal 18+", "", false, true},
                      YetiskinDurumu{"Dizi", "S01 E01", "Adult Swim", false, true},
                      YetiskinDurumu{"İzmir", "İstanbul", "", false, false}));

TEST(KanalSatiri, SatiraVeSatirdanAlanlariKorurBayrakTamTestiTasir) {
    const Kanal k({.kimlik = "k1",
                   .ad = "XXX Gece",
                   .bolum = Bolum::dizi,
                   .kategori = "Dizi",
                   .logo = "http://l/1.png",
                   .adres = "http://h/1.ts",
                   .arsivGun = 3,
                   .catchupKaynagi = "?utc={utc}",
                   .catchupKipi = "append",
                   .seriAdi = "Gece",
                   .sezon = 2,
                   .bolumNo = 5});
    // Every field is written as a column after the list id, which comes first at index 0. Index 13
    // is the adult column.
    const Satir satir = kanalSatira(k, "L1");
    QStringList sutunlar;
    for (const auto& [ad, deger] : satir)
        sutunlar << ad;
    EXPECT_EQ(sutunlar.join(","),
              "liste_kimligi,kimlik,ad,bolum,kategori,logo,adres,arsiv_gun,catchup_kaynagi,"
              "catchup_kipi,seri_adi,sezon,bolum_no,yetiskin");
    EXPECT_EQ(satir[0].second.toString(), "L1");
    EXPECT_EQ(satir[3].second.toString(), "dizi");
    // The flag was never set, but the name "XXX Gece" makes the full test true, so the column
    // holds 1 and reads back as a set flag.
    EXPECT_EQ(satir[13].second.toInt(), 1);

    const Kanal geri = kanalSatirdan(satir);
    const KanalAlanlari& a = geri.alanlar();
    EXPECT_EQ(a.kimlik, "k1");
    EXPECT_EQ(a.ad, "XXX Gece");
    EXPECT_EQ(a.bolum, Bolum::dizi);
    EXPECT_EQ(a.kategori, "Dizi");
    EXPECT_EQ(a.logo, "http://l/1.png");
    EXPECT_EQ(a.adres, "http://h/1.ts");
    EXPECT_EQ(a.arsivGun, 3);
    EXPECT_EQ(a.catchupKaynagi, "?utc={utc}");
    EXPECT_EQ(a.catchupKipi, "append");
    EXPECT_EQ(a.seriAdi, "Gece");
    EXPECT_EQ(a.sezon, 2);
    EXPECT_EQ(a.bolumNo, 5);
    EXPECT_TRUE(a.yetiskin);
}

// A null value reads as empty or zero. A section written as "Film" instead of its stored spelling
// falls back to canli. For the flag, 2 and the string "1" both give false, while a 64-bit integer
// 1 gives true.
TEST(KanalSatiri, SatirdanEksikVeTuhafSutunlar) {
    const Kanal k = kanalSatirdan(
        {{"id", 7}, {"ad", QVariant()}, {"bolum", "Film"}, {"sezon", QVariant()}, {"yetiskin", 2}});
    EXPECT_EQ(k.ad(), "");
    EXPECT_EQ(k.bolum(), Bolum::canli);
    EXPECT_EQ(k.sezon(), 0);
    EXPECT_FALSE(k.yetiskin());
    EXPECT_FALSE(kanalSatirdan({{"yetiskin", "1"}}).yetiskin());
    EXPECT_TRUE(kanalSatirdan({{"yetiskin", qlonglong(1)}}).yetiskin());
}

// A series-section entry whose address has the "seri:" form is a title, not something to play. The
// same address in the film section plays. A live entry with no address does not play.
TEST(Kanal, OynatilabilirlikVeDiziBasligi) {
    const Kanal baslik({.bolum = Bolum::dizi, .adres = "seri:Gece"});
    EXPECT_TRUE(baslik.diziBasligiMi());
    EXPECT_FALSE(baslik.oynatilabilirMi());
    const Kanal film({.bolum = Bolum::film, .adres = "seri:Gece"});
    EXPECT_FALSE(film.diziBasligiMi());
    EXPECT_TRUE(film.oynatilabilirMi());
    EXPECT_FALSE(Kanal({.bolum = Bolum::canli}).oynatilabilirMi());
}

// A null or empty new name keeps the old name and fields.
TEST(Kanal, UstuneAdYetiskinligiTasir) {
    const Kanal yetiskin({.ad = "Gece", .kategori = "Adult"});
    EXPECT_EQ(Kanal::ustuneAd(yetiskin, QString()).ad(), "Gece");
    EXPECT_EQ(Kanal::ustuneAd(yetiskin, std::nullopt).kategori(), "Adult");

    // The copy stores the source's full adult result as its flag, so category "Adult" gives a set
    // flag.
    const Kanal kopya = Kanal::ustuneAd(yetiskin, QStringLiteral("Dizi · Bölüm"));
    EXPECT_EQ(kopya.ad(), "Dizi · Bölüm");
    EXPECT_TRUE(kopya.yetiskin());

    // The flag comes from the source, not the new name: "Haber" gives false, though yetiskinMi
    // still matches the new name.
    const Kanal temiz = Kanal::ustuneAd(Kanal({.ad = "Haber"}), QStringLiteral("Porn Gece"));
    EXPECT_FALSE(temiz.yetiskin());
    EXPECT_TRUE(temiz.yetiskinMi());
}

// hepsi adds no condition. When a flag column is named, the other modes compare it with 1 or 0.
// Without one, they test the category and the given name column through yetiskinSql, wrapped in
// NOT (...) or parentheses.
TEST(KanalSatiri, YetiskinKosulu) {
    EXPECT_EQ(yetiskinKosulu(YetiskinKipi::hepsi), std::nullopt);
    EXPECT_EQ(yetiskinKosulu(YetiskinKipi::hepsi, "ad", "yetiskin"), std::nullopt);
    EXPECT_EQ(yetiskinKosulu(YetiskinKipi::yalniz, "ad", "yetiskin"), "yetiskin = 1");
    EXPECT_EQ(yetiskinKosulu(YetiskinKipi::gizle, "baska", "yetiskin"), "yetiskin = 0");

    const QString sql = yetiskinSql("ad");
    EXPECT_EQ(sql, "yetiskin_isareti(kategori) OR yetiskin_isareti(ad)");
    EXPECT_EQ(yetiskinKosulu(YetiskinKipi::gizle), "NOT (" + sql + ")");
    EXPECT_EQ(yetiskinKosulu(YetiskinKipi::yalniz, "baslik"), "(" + yetiskinSql("baslik") + ")");
}

} // namespace test_kanal
