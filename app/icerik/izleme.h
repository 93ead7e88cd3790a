#pragma once

#include "app/icerik/kanal.h"
#include "app/icerik/satir_okuma.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

namespace zarvo {

// Playback positions and lengths; stored as whole milliseconds.
using Sure = std::chrono::microseconds;

// One resume record (continue watching) of a movie or an episode.
struct Izleme {
    QString adres{};
    QString ad{};
    Bolum bolum = Bolum::film;
    QString kategori{};
    QString logo{};
    Sure konum{0};
    Sure sure{0}; // zero when the player knew no length
    QDateTime guncelleme{};
    bool yetiskin = false; // the entry's adult result when the record was written

    static Izleme satirdan(const Satir& satir);
    // The 10 columns of the record's row for the playlist `listeKimligi`; its adult flag is the
    // record's, or the keyword test on its texts.
    Satir satira(const QString& listeKimligi) const;

    // Whether a position is worth keeping: movies and episodes only, from 180 s on, and below
    // 95 % of a known length (beyond that the content counts as finished).
    static bool kaydedilirMi(Bolum bolum, Sure konum, Sure sure);
    // Where playback resumes: 5 s before the stored position, not below zero.
    Sure devamKonumu() const;
    // The watched fraction in 0..1; none without a length.
    std::optional<double> oran() const;
    // The record of `kanal` played up to `konum` of `sure`, as of `guncelleme`.
    static Izleme kanaldan(const Kanal& kanal, Sure konum, Sure sure, QDateTime guncelleme);
    // The playable entry of the record.
    Kanal kanal() const;

    bool operator==(const Izleme&) const = default;
};

// Clock text of a duration: "05:07" below an hour, "1:02:03" from an hour on.
QString sureYazisi(Sure sure);

} // namespace zarvo
