#pragma once

#include "app/icerik/indirme.h"
#include "app/icerik/izleme.h"

#include <QList>
#include <QString>

namespace zarvo {

class Metin;

// The texts of the continue-watching and downloads rows, and how the downloads are grouped.

// Under a resume record's name: "position / length" when the length is known, else how much was
// watched.
QString yarimAltMetni(const Metin& metin, const Izleme& kayit);

// A download's title: an episode with a season gets "S01 E02 · " before its name.
QString indirmeBasligi(const Indirme& kayit);

// A download's state as its row tells it.
QString indirmeDurumMetni(const Metin& metin, const Indirme& kayit);

// The downloads of one series (`seri` its name), or the ungrouped ones (`seri` empty).
struct IndirmeGrubu {
    QString seri;
    QList<Indirme> kayitlar;
};

// `hepsi` (newest first) in groups: each series where its newest download stands, its episodes
// by season and number; the other downloads in the order given.
QList<IndirmeGrubu> indirmeGruplari(const QList<Indirme>& hepsi);

} // namespace zarvo
