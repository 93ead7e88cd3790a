// Which cards the my-list page shows and how wide they are.

#include "app/ekran/kart_duzeni.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace test_kart_duzeni {

using T = FavoriKartTuru;

// The expected lists give the order: section cards canli, film, dizi with their counts, then
// continue watching, then downloads when indirme is nonzero, then the adult card when kilit is
// set. Radio gets no section card and a zero count gets none.
TEST(KartDuzeni, FavoriKartlariSecimi) {
    struct Durum {
        const char* ad;
        QMap<Bolum, qint64> favoriler;
        qint64 yarim, indirme;
        bool kilit;
        QList<FavoriKarti> beklenen;
    };
    const Durum durumlar[] = {
        {"canliVeYarim",
         {{Bolum::canli, 3}},
         2,
         0,
         false,
         {{T::bolum, Bolum::canli, 3}, {T::yarim, Bolum::canli, 2}}},
        {"bos", {}, 0, 0, false, {}},
        {"yalnizKilit", {}, 0, 0, true, {{T::yetiskin}}},
        {"radyoKartYok", {{Bolum::radyo, 4}, {Bolum::film, 0}}, 0, 0, false, {}},
        {"hepsiSirayla",
         {{Bolum::dizi, 1}, {Bolum::film, 2}, {Bolum::canli, 3}},
         5,
         7,
         true,
         {{T::bolum, Bolum::canli, 3},
          {T::bolum, Bolum::film, 2},
          {T::bolum, Bolum::dizi, 1},
          {T::yarim, Bolum::canli, 5},
          {T::indirilenler, Bolum::canli, 7},
          {T::yetiskin}}},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(favoriKartlari(d.favoriler, d.yarim, d.indirme, d.kilit), d.beklenen) << d.ad;
    }
}

// All rows fit side margins from kartSayfasiKenari (16 below 720 wide, 24 from there, counted on
// both sides), a 12-pixel gap between cards and a result kept within 140 to 210: (1280 - 48 - 24)
// / 3 is about 402.7, cut to 210.
TEST(KartDuzeni, KartGenisligi) {
    struct Durum {
        qreal genislik;
        int adet;
        qreal beklenen;
    };
    const Durum durumlar[] = {
        {1000, 5, 180.8}, // (1000 - 48 - 48) / 5
        {600, 5, 140},    // (600 - 32 - 48) / 5 = 104, clamped: the cards wrap
        {1280, 3, 210},   // the adult area's three cards, clamped from above
        {760, 4, 169},    // (760 - 48 - 36) / 4
        {560, 3, 168},    // (560 - 32 - 24) / 3
        {400, 1, 210},
    };
    for (const Durum& d : durumlar) {
        EXPECT_NEAR(kartGenisligi(d.genislik, d.adet), d.beklenen, 1e-9) << d.genislik << " " << d.adet;
    }
    EXPECT_EQ(kartSayfasiKenari(719), 16);
    EXPECT_EQ(kartSayfasiKenari(720), 24);
}

} // namespace test_kart_duzeni
} // namespace zarvo
