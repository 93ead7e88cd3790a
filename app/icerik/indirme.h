#pragma once

#include "app/icerik/kanal.h"
#include "app/icerik/satir_okuma.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zarvo {

// The state of a download: queued or paused, transferring, finished with its file present,
// failed with an error text.
enum class IndirmeDurumu { bekliyor, indiriliyor, tamam, hata };

QString indirmeDurumuAdi(IndirmeDurumu durum);
// The state whose value name equals `ad`; none otherwise.
std::optional<IndirmeDurumu> indirmeDurumuCozumle(const QString& ad);

// The fields `Indirme::kopyala` replaces; the others stay. `izlenme` can be set, not cleared.
struct IndirmeDegisikligi {
    std::optional<qint64> boyut{};
    std::optional<QString> dosyaYolu{};
    std::optional<IndirmeDurumu> durum{};
    std::optional<QString> hata{};
    std::optional<qint64> indirilen{};
    std::optional<QDateTime> izlenme{};
};

// One download of a movie or an episode for offline viewing, keyed by its content address
// across all playlists.
struct Indirme {
    QString listeKimligi{};
    QString kimlik{};
    QString ad{};
    Bolum bolum = Bolum::film;
    QString kategori{};
    QString logo{};
    QString adres{};
    QString seriAdi{};
    int sezon = 0;
    int bolumNo = 0;
    QString dosyaYolu{};
    qint64 boyut = 0; // below 1: not yet learned
    qint64 indirilen = 0;
    IndirmeDurumu durum = IndirmeDurumu::bekliyor;
    QString hata{};
    QDateTime olusturma{};
    std::optional<QDateTime> izlenme{};
    bool yetiskin = false; // the entry's adult result when the download was asked for

    // An unknown section reads as `film`, an unknown state as `hata`.
    static Indirme satirdan(const Satir& satir);
    // The 18 columns of the record's row; its adult flag is the record's, or the keyword test on
    // its texts.
    Satir satira() const;
    Indirme kopyala(const IndirmeDegisikligi& degisiklik = {}) const;

    // `indirilen` / `boyut` clamped to 0..1; none while the size is unknown.
    std::optional<double> oran() const;
    // The series an episode is listed under on the downloads screen; "" lists it on its own.
    QString grup() const;
    // A new record of `kanal` from the playlist `listeKimligi`, queued, with neither file nor
    // creation time yet.
    static Indirme kanaldan(const Kanal& kanal, const QString& listeKimligi);
    // The playable entry of the record, without catch-up, with the record's adult result.
    Kanal kanal() const;

    bool operator==(const Indirme&) const = default;
};

} // namespace zarvo
