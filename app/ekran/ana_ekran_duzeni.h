#pragma once

#include "app/ortak/bolum_karti.h"
#include "app/veri/kayitlar.h"
#include "app/veri/numaralamalar.h"

#include <QDateTime>
#include <QSizeF>
#include <map>
#include <optional>
#include <vector>

namespace zarvo {

// The summaries of a playlist's sections.
using BolumOzetleri = std::map<Bolum, BolumOzeti>;

// The home screen's section cards, in the order of the status record's section list (the default
// list without a record): `radyo` and unknown names give none; an M3U playlist leaves out a movie
// or series card whose section was synchronised and is empty. A repeated name repeats its card.
std::vector<Bolum> bolumKartlari(const std::optional<Durum>& durum, const CalmaListesi& liste,
                                 const BolumOzetleri& ozetler);

// The content is stale when the newest synchronisation among the sections that have entries lies
// strictly more than 48 hours before `simdi`; without such a section it is not.
bool icerikEskimis(const BolumOzetleri& ozetler, const QDateTime& simdi = QDateTime::currentDateTime());

// The size of each of `adet` section cards in a content body of `alan` logical pixels, and the
// size factor of their texts; `cubuk` is what a shown scroll bar takes of the cards' row.
struct KartOlcusu {
    qreal genislik;
    qreal yukseklik;
    qreal olcek;
};
KartOlcusu kartOlcusu(QSizeF alan, int adet, qreal cubuk = 0);

// The content body's arrangement: wide from 720 logical pixels, tall from 460.
inline bool genisAlan(QSizeF alan) {
    return alan.width() >= 720;
}
inline bool uzunAlan(QSizeF alan) {
    return alan.height() >= 460;
}

} // namespace zarvo
