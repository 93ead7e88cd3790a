/*
 * Layout arithmetic for the card pages: the side margin and card width follow the body width,
 * switching at 720, and the my-list cards are listed in a fixed order from counts the caller
 * supplies.
 */
#include "app/ekran/kart_duzeni.h"

#include <algorithm>

namespace zarvo {

qreal kartGenisligi(qreal genislik, int adet) {
    const qreal kenarlar = genislik >= 720 ? 48 : 32;
    // Zero or negative counts are taken as one card, so the division never divides by zero.
    const int n = std::max(adet, 1);
    // The 48 or 32 of margins is twice kartSayfasiKenari. At 800 wide with 3 cards: (800 − 48 −
    // 24) / 3 ≈ 242.7, held to 210; at 400 wide with 3: (400 − 32 − 24) / 3 ≈ 114.7, raised to
    // 140.
    return std::clamp((genislik - kenarlar - 12.0 * (n - 1)) / n, 140.0, 210.0);
}

int kartSayfasiKenari(qreal genislik) {
    return genislik < 720 ? 16 : 24;
}

QList<FavoriKarti> favoriKartlari(const QMap<Bolum, qint64>& favoriler, qint64 yarimSayisi,
                                  qint64 indirmeSayisi, bool yetiskinKilidi) {
    QList<FavoriKarti> kartlar;
    for (const Bolum b : {Bolum::canli, Bolum::film, Bolum::dizi}) {
        if (const qint64 n = favoriler.value(b); n > 0) {
            kartlar.append({FavoriKartTuru::bolum, b, n});
        }
    }
    if (yarimSayisi > 0) {
        kartlar.append({FavoriKartTuru::yarim, Bolum::canli, yarimSayisi});
    }
    if (indirmeSayisi > 0) {
        kartlar.append({FavoriKartTuru::indirilenler, Bolum::canli, indirmeSayisi});
    }
    if (yetiskinKilidi) {
        kartlar.append({FavoriKartTuru::yetiskin, Bolum::canli, 0});
    }
    return kartlar;
}

} // namespace zarvo
