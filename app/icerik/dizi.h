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

    // The playable entry of the episode, filed under its series; an episode without a title
    // is named by the series and its number.
    Kanal kanalaCevir(const QString& seriAdi, const QString& logo) const;
};

// One season of a series, its episodes in episode order.
struct DiziSezonu {
    int sezon = 0;
    QList<DiziBolumu> bolumler{};
};

} // namespace zarvo
