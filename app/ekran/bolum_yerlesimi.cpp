/*
 * Size arithmetic for the section screen, with no shared state: bolumYerlesimi turns width and
 * height thresholds into which parts show and how wide each is, afisSutunSayisi turns a width into
 * a poster-column count, and icerikOynaticiBoyutu fits a 16:9 player under a half-height cap.
 */
#include "app/ekran/bolum_yerlesimi.h"

#include <QSize>
#include <algorithm>
#include <cmath>

namespace zarvo {

BolumYerlesimi bolumYerlesimi(int w, int h, bool afisli, bool secili) {
    BolumYerlesimi y;
    y.kategoriSutunu = w >= 560;
    y.sagBolme = w >= 700;
    // Portrait needs the right pane and a height of at least 1.15 times the width: 800 x 920
    // qualifies, 800 x 900 does not.
    y.dikey = y.sagBolme && h >= 1.15 * w;
    const int bolucu = 1;
    if (y.dikey) {
        y.kategoriGenisligi = std::clamp(int(0.26 * w), 178, 300);
        y.girisGenisligi = w - y.kategoriGenisligi - bolucu;
        if (!afisli) {
            y.oynaticiYuksekligi = 9 * w / 16 + 170;
        } else if (secili) {
            y.icerikYuksekligi = int(0.46 * h);
        }
        return y;
    }
    if (y.kategoriSutunu) {
        y.kategoriGenisligi = h >= 460 ? std::clamp(int(0.2 * w), 178, 300) : 178;
    }
    int kalan = w - (y.kategoriSutunu ? y.kategoriGenisligi + bolucu : 0);
    if (y.sagBolme) {
        kalan -= bolucu;
        // At 1000 x 600 the category column is 200 and kalan is 1000 - 201 - 1 = 798, so the entry
        // area is 319 and the right pane 479.
        y.girisGenisligi = kalan * 4 / 10;
        y.sagGenislik = kalan - y.girisGenisligi;
    } else {
        y.girisGenisligi = kalan;
    }
    return y;
}

int afisSutunSayisi(int genislik) {
    return std::clamp(int(std::lround(genislik / 150.0)), 2, 9);
}

QSize icerikOynaticiBoyutu(int genislik, int yukseklik) {
    const int tamYukseklik = genislik * 9 / 16;
    const int sinir = yukseklik / 2;
    if (tamYukseklik <= sinir) {
        return QSize(genislik, tamYukseklik);
    }
    // At 800 x 600 the 16:9 height of 450 passes the cap of 300, so the player is 533 x 300.
    return QSize(sinir * 16 / 9, sinir);
}

} // namespace zarvo
