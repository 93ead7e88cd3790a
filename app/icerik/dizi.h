#pragma once

#include "app/icerik/kanal.h"

#include <QList>
#include <QString>

namespace zarvo {

// One episode of a series.
struct DiziBolumu {
    QString kimlik{}; // the episode's id, or the entry's id when built from catalog rows
    int bolumNo = 0;  // 0 when not given
    QString baslik{}; // empty when built from catalog rows
    QString adres{};
    QString sure{}; // duration text, may be empty

    // The playable entry of the episode in season `sezon` of the series entry `seri`: it carries
    // the series' name, category, logo and adult flag and its own season and episode numbers,
    // so that downloads group by series and the adult lock covers it. An episode without a
    // title is named by the series and its number.
    Kanal kanalaCevir(const Kanal& seri, int sezon) const;
};

// One season of a series, its episodes in episode order.
struct DiziSezonu {
    int sezon = 0;
    QList<DiziBolumu> bolumler{};
};

} // namespace zarvo
