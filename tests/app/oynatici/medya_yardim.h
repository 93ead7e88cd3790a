#pragma once

#include "app/icerik/kanal.h"

#include <QDir>
#include <QStringList>
#include <string>

namespace zarvo::test {

// Runs ffmpeg quietly, overwriting its output; true when it finished without an error.
bool ffmpeg(const QStringList& argumanlar);

// The output arguments that cut a clip of `kareHizi` frames a second into one-second segments
// "<ad>-<n>.ts" in `klasor`, each starting with a key frame.
QStringList hlsBolumleri(const QDir& klasor, const QString& ad, int kareHizi);

// The playlist of a live channel: the window of `adet` one-second segments from number `sira`,
// served as "<onek><n>.ts". Past the last of the `toplam` segments it starts again from the first,
// marked as a discontinuity, so the channel runs for as long as it is watched.
std::string canliListe(qint64 sira, int adet, int toplam, const std::string& onek);

// An entry of the section named by `bolum` in the category "Haber", playing `adres`, with `kimlik`
// as its id, "Ad <kimlik>" as its name and `arsivGun` days of catch-up.
Kanal kanal(const QString& kimlik, Bolum bolum, const QString& adres, int arsivGun = 0);

} // namespace zarvo::test
