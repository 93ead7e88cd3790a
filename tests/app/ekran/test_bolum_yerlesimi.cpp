#include "app/ekran/bolum_yerlesimi.h"

#include <QSize>
#include <gtest/gtest.h>

namespace test_bolum_yerlesimi {

using namespace zarvo;

namespace {

TEST(BolumYerlesimi, PencereBoyutlarinaGore) {
    struct Durum {
        int w, h;
        bool afisli, secili;
        BolumYerlesimi beklenen;
    };
    const Durum durumlar[] = {
        // No column below 560, no right pane below 700.
        {559, 800, false, false, {.girisGenisligi = 559}},
        {560, 800, false, false, {.kategoriSutunu = true, .kategoriGenisligi = 178, .girisGenisligi = 381}},
        {699, 500, false, false, {.kategoriSutunu = true, .kategoriGenisligi = 178, .girisGenisligi = 520}},
        // 700: the player at 6 parts of 10 beside the list.
        {700,
         500,
         false,
         false,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .kategoriGenisligi = 178,
          .girisGenisligi = 208,
          .sagGenislik = 312}},
        // 920 = 1.15 × 800: portrait, the live player 9 × 800 / 16 + 170 high, the column 0.26 × 800.
        {800,
         920,
         false,
         false,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .dikey = true,
          .kategoriGenisligi = 208,
          .girisGenisligi = 591,
          .oynaticiYuksekligi = 620}},
        // One less: landscape, the column 0.2 × 800 = 160 clamped to 178.
        {800,
         919,
         false,
         false,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .kategoriGenisligi = 178,
          .girisGenisligi = 248,
          .sagGenislik = 372}},
        // Below 460 high the column is 178 whatever the width.
        {1400,
         459,
         false,
         false,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .kategoriGenisligi = 178,
          .girisGenisligi = 488,
          .sagGenislik = 732}},
        {1400,
         460,
         false,
         false,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .kategoriGenisligi = 280,
          .girisGenisligi = 447,
          .sagGenislik = 671}},
        {2000,
         900,
         false,
         false,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .kategoriGenisligi = 300,
          .girisGenisligi = 679,
          .sagGenislik = 1019}},
        // Portrait poster sections: the content pane at 46 % of the height, only with a selection.
        {800,
         1000,
         true,
         false,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .dikey = true,
          .kategoriGenisligi = 208,
          .girisGenisligi = 591}},
        {800,
         1000,
         true,
         true,
         {.kategoriSutunu = true,
          .sagBolme = true,
          .dikey = true,
          .kategoriGenisligi = 208,
          .girisGenisligi = 591,
          .icerikYuksekligi = 460}},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(bolumYerlesimi(d.w, d.h, d.afisli, d.secili), d.beklenen) << d.w << "x" << d.h;
    }
}

TEST(BolumYerlesimi, AfisSutunlari) {
    const std::pair<int, int> durumlar[] = {{299, 2}, {225, 2}, {1500, 9}, {1000, 7}, {100, 2}, {450, 3}};
    for (const auto& [genislik, sutun] : durumlar) {
        EXPECT_EQ(afisSutunSayisi(genislik), sutun) << genislik;
    }
}

// The player above the content panel never takes more than half its pane: in a portrait
// content pane of 800 × 460 a full-width 16:9 player (450 high) would leave the details 10 px.
TEST(BolumYerlesimi, IcerikOynaticisiBolmedeKalir) {
    EXPECT_EQ(icerikOynaticiBoyutu(800, 460), QSize(408, 230));
    EXPECT_EQ(icerikOynaticiBoyutu(640, 900), QSize(640, 360));
}

} // namespace

} // namespace test_bolum_yerlesimi
