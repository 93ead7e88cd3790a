#pragma once

#include "app/veri/numaralamalar.h"

#include <QList>
#include <QMap>

namespace zarvo {

// The width of each of `adet` section cards on a line of a page body `genislik` wide (the my-list
// and adult pages): the body less its margins and the 12 between cards, shared out, 140 to 210.
qreal kartGenisligi(qreal genislik, int adet);

// The page margin at the sides of those card pages.
int kartSayfasiKenari(qreal genislik);

// The cards of the my-list page, in their order.
enum class FavoriKartTuru { bolum, yarim, indirilenler, yetiskin };
struct FavoriKarti {
    FavoriKartTuru tur;
    Bolum bolum = Bolum::canli; // of a section card
    qint64 sayi = 0;            // none for the adult card
    friend bool operator==(const FavoriKarti&, const FavoriKarti&) = default;
};

// One card per section of live, movies and series with favourites; continue watching with resume
// records; downloads when there are any; the adult area while the lock is on.
QList<FavoriKarti> favoriKartlari(const QMap<Bolum, qint64>& favoriler, qint64 yarimSayisi,
                                  qint64 indirmeSayisi, bool yetiskinKilidi);

} // namespace zarvo
