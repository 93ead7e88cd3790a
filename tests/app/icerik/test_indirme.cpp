/*
 * Tests the download record: its database row and the way back, its fallbacks for unknown or empty
 * columns, its progress ratio, group, copy-with-changes and conversion to and from a playable
 * entry. The catalog's download table is tested through the shared catalog fixture. The fixture's
 * katalog writes and reads the records, and sayi and metinler query the table directly to check
 * what was stored.
 */
#include "app/icerik/indirme.h"
#include "tests/app/icerik/katalog_yardim.h"

#include <tuple>

namespace test_indirme {

using namespace zarvo;
using namespace zarvo::test;

namespace {

// Builds a downloading episode record with fixed fields. The id is derived from the address, so
// distinct addresses give distinct ids, and the creation time in ms sets the order in the catalog
// test.
Indirme ornek(const QString& adres, const QString& liste = QStringLiteral("L1"), qint64 olusturma = 1000) {
    Indirme k;
    k.listeKimligi = liste;
    k.kimlik = QStringLiteral("id:") + adres;
    k.ad = QStringLiteral("Film");
    k.bolum = Bolum::dizi;
    k.kategori = QStringLiteral("Dram");
    k.logo = QStringLiteral("http://h/l.png");
    k.adres = adres;
    k.seriAdi = QStringLiteral("Seri");
    k.sezon = 2;
    k.bolumNo = 5;
    k.dosyaYolu = QStringLiteral("/d/indirilen/a.mp4");
    k.boyut = 300;
    k.indirilen = 120;
    k.durum = IndirmeDurumu::indiriliyor;
    k.olusturma = QDateTime::fromMSecsSinceEpoch(olusturma);
    return k;
}

// Returns the value of the first column with this name, or a null QVariant when there is none.
QVariant sutun(const Satir& satir, const QString& ad) {
    for (const auto& [s, d] : satir) {
        if (s == ad) {
            return d;
        }
    }
    return {};
}

} // namespace

TEST(Indirme, SatirGidisDonusu) {
    Indirme k = ornek(QStringLiteral("http://h/1.mp4"));
    const Satir satir = k.satira();
    // Eighteen columns run from liste_kimligi to yetiskin. An unset watch time is stored as NULL
    // and the status as its name, and both forms decode back to an equal record.
    ASSERT_EQ(satir.size(), 18u);
    EXPECT_EQ(satir.front().first, QStringLiteral("liste_kimligi"));
    EXPECT_EQ(satir.back().first, QStringLiteral("yetiskin"));
    EXPECT_TRUE(sutun(satir, QStringLiteral("izlenme")).isNull());
    EXPECT_EQ(sutun(satir, QStringLiteral("durum")).toString(), QStringLiteral("indiriliyor"));
    EXPECT_EQ(Indirme::satirdan(satir), k);

    k.izlenme = QDateTime::fromMSecsSinceEpoch(5000);
    EXPECT_EQ(Indirme::satirdan(k.satira()), k);
}

TEST(Indirme, TanimsizDegerlerVeBosSutunlar) {
    struct Durum {
        QString bolum;
        QString durum;
        Bolum beklenenBolum;
        IndirmeDurumu beklenenDurum;
    };
    // Unknown section text falls back to film and unknown status text to error. Matching is
    // case-sensitive, so "Dizi" and "Bekliyor" count as unknown too.
    const Durum durumlar[] = {
        {QStringLiteral("canli"), QStringLiteral("tamam"), Bolum::canli, IndirmeDurumu::tamam},
        {QStringLiteral("tv"), QStringLiteral("bitti"), Bolum::film, IndirmeDurumu::hata},
        {QStringLiteral("Dizi"), QStringLiteral("Bekliyor"), Bolum::film, IndirmeDurumu::hata},
    };
    for (const Durum& d : durumlar) {
        const Satir satir{{QStringLiteral("adres"), QStringLiteral("http://h/1.mp4")},
                          {QStringLiteral("bolum"), d.bolum},
                          {QStringLiteral("durum"), d.durum},
                          {QStringLiteral("kategori"), QVariant()},
                          {QStringLiteral("sezon"), QVariant()},
                          {QStringLiteral("izlenme"), QStringLiteral("dün")}};
        // Null columns read as empty text and zero, and a watch time that is not a date reads as
        // absent.
        const Indirme k = Indirme::satirdan(satir);
        EXPECT_EQ(k.bolum, d.beklenenBolum) << d.bolum.toStdString();
        EXPECT_EQ(k.durum, d.beklenenDurum) << d.durum.toStdString();
        EXPECT_EQ(k.kategori, QString());
        EXPECT_EQ(k.sezon, 0);
        EXPECT_FALSE(k.izlenme.has_value());
    }
}

TEST(Indirme, OranGrupKopyaVeKanal) {
    Indirme k = ornek(QStringLiteral("http://h/1.mp4"));
    // The ratio is downloaded bytes over size, 120/300 = 0.4. It is absent for a zero size and
    // capped at 1.0 when 150 of 100 are counted.
    EXPECT_DOUBLE_EQ(*k.oran(), 0.4);
    k.boyut = 0;
    EXPECT_FALSE(k.oran().has_value());
    k.boyut = 100;
    k.indirilen = 150;
    EXPECT_DOUBLE_EQ(*k.oran(), 1.0);

    // The group is the series name only for an episode with a non-empty series name; a movie or an
    // unnamed series has no group.
    EXPECT_EQ(k.grup(), QStringLiteral("Seri"));
    EXPECT_EQ(k.kopyala().grup(), QStringLiteral("Seri"));
    Indirme film = k;
    film.bolum = Bolum::film;
    EXPECT_EQ(film.grup(), QString());
    film.bolum = Bolum::dizi;
    film.seriAdi.clear();
    EXPECT_EQ(film.grup(), QString());

    EXPECT_EQ(k.kopyala(), k);
    k.hata = QStringLiteral("HTTP 500");
    // Copying with changes replaces only the named fields, so the error text, size and path stay
    // as they were.
    const Indirme yeni = k.kopyala({.durum = IndirmeDurumu::bekliyor});
    EXPECT_EQ(yeni.durum, IndirmeDurumu::bekliyor);
    EXPECT_EQ(yeni.hata, k.hata);
    EXPECT_EQ(yeni.boyut, k.boyut);
    EXPECT_EQ(yeni.dosyaYolu, k.dosyaYolu);
    const QDateTime zaman = QDateTime::fromMSecsSinceEpoch(9000);
    EXPECT_EQ(k.kopyala({.izlenme = zaman}).kopyala().izlenme, zaman);

    const Kanal kanal = k.kanal();
    EXPECT_EQ(kanal.adres(), k.adres);
    EXPECT_EQ(kanal.kimlik(), k.kimlik);
    EXPECT_EQ(kanal.bolumNo(), 5);
    EXPECT_EQ(kanal.arsivGun(), 0);
    EXPECT_FALSE(kanal.yetiskin());
}

// Entry to record and back, for a movie and an episode: everything but catch-up and the adult
// flag comes back.
TEST(Indirme, KanalGidisDonusu) {
    const KanalAlanlari girdiler[] = {
        {.kimlik = QStringLiteral("x:7"),
         .ad = QStringLiteral("Film"),
         .bolum = Bolum::film,
         .kategori = QStringLiteral("Dram"),
         .logo = QStringLiteral("http://h/l.png"),
         .adres = QStringLiteral("http://h/film/7.mkv")},
        {.kimlik = QStringLiteral("x:8"),
         .ad = QStringLiteral("Bolum 5"),
         .bolum = Bolum::dizi,
         .adres = QStringLiteral("http://h/dizi/8.mp4"),
         .arsivGun = 2,
         .catchupKaynagi = QStringLiteral("http://h/c"),
         .seriAdi = QStringLiteral("Seri"),
         .sezon = 2,
         .bolumNo = 5,
         .yetiskin = true},
    };
    for (const KanalAlanlari& girdi : girdiler) {
        const Indirme k = Indirme::kanaldan(Kanal(girdi), QStringLiteral("L1"));
        EXPECT_EQ(k.listeKimligi, QStringLiteral("L1"));
        EXPECT_EQ(k.durum, IndirmeDurumu::bekliyor);
        EXPECT_TRUE(k.dosyaYolu.isEmpty());
        // Catch-up days and source are not kept, so the expected fields are cleared before
        // comparing.
        KanalAlanlari beklenen = girdi;
        beklenen.arsivGun = 0;
        beklenen.catchupKaynagi.clear();
        // The record keeps the entry's adult result, whatever made it adult.
        beklenen.yetiskin = Kanal(girdi).yetiskinMi();
        const KanalAlanlari geri = k.kanal().alanlar();
        const auto alanlar = [](const KanalAlanlari& a) {
            return std::tie(a.kimlik, a.ad, a.bolum, a.kategori, a.logo, a.adres, a.arsivGun,
                            a.catchupKaynagi, a.seriAdi, a.sezon, a.bolumNo, a.yetiskin);
        };
        EXPECT_EQ(alanlar(geri), alanlar(beklenen)) << girdi.adres.toStdString();
    }
}

TEST_F(KatalogTesti, IndirmelerEnYenisiOnceVeAdresleDegisir) {
    // Creation times 1000, 3000 and 2000 give the newest-first order 2, 3, 1.
    bitir(katalog->indirmeYaz(ornek(QStringLiteral("http://h/1.mp4"), QStringLiteral("L1"), 1000)));
    bitir(katalog->indirmeYaz(ornek(QStringLiteral("http://h/2.mp4"), QStringLiteral("L2"), 3000)));
    bitir(katalog->indirmeYaz(ornek(QStringLiteral("http://h/3.mp4"), QStringLiteral("L1"), 2000)));
    QStringList adresler;
    for (const Indirme& k : bitir(katalog->indirmeler())) {
        adresler.append(k.adres);
    }
    EXPECT_EQ(adresler, QStringList({QStringLiteral("http://h/2.mp4"), QStringLiteral("http://h/3.mp4"),
                                     QStringLiteral("http://h/1.mp4")}));

    // One row per address, whatever playlist either write came from.
    Indirme baska = ornek(QStringLiteral("http://h/1.mp4"), QStringLiteral("L9"), 4000);
    // Writing address 1 again from another list with a newer time replaces its row. The count
    // stays 3, the row sorts first and its watch time is still NULL.
    baska.durum = IndirmeDurumu::tamam;
    bitir(katalog->indirmeYaz(baska));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM indirme")), 3);
    EXPECT_EQ(bitir(katalog->indirmeler()).front(), baska);
    EXPECT_EQ(metinler(QStringLiteral("SELECT izlenme IS NULL FROM indirme WHERE adres = 'http://h/1.mp4'")),
              QStringList({QStringLiteral("1")}));

    bitir(katalog->indirmeSil(QStringLiteral("http://h/1.mp4")));
    // Deleting an address that has no row leaves the other rows alone, so two remain.
    bitir(katalog->indirmeSil(QStringLiteral("http://h/yok.mp4")));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM indirme")), 2);
}

} // namespace test_indirme
