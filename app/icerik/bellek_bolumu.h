#pragma once

#include "app/icerik/kanal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace zarvo {

// A category of a section with its number of entries (or of series).
struct KategoriSayisi {
    QString ad;
    qint64 adet = 0;
    bool operator==(const KategoriSayisi&) const = default;
};

// The entries of one section seen through one adult filter mode, with its category lists and
// its last search, so that paging never scans the section again.
class KipGorunumu {
public:
    KipGorunumu(const QList<Kanal>& bolumOgeleri, const QList<KategoriSayisi>& bolumKategorileri,
                YetiskinKipi kip);

    const QList<Kanal>& ogeler() const { return _ogeler; }
    const QList<KategoriSayisi>& kategoriler() const { return _kategoriler; }
    // At most one page of entries from `ofset`, searched by name and limited to a category.
    QList<Kanal> dilim(const QString& arama, qsizetype ofset, const QString& kategori);

private:
    QList<Kanal> _ogeler;
    QHash<QString, QList<Kanal>> _kategoriyeGore;
    QList<KategoriSayisi> _kategoriler;
    std::optional<QString> _sonAramaAnahtari;
    QList<Kanal> _sonAramaSonucu;
};

// A section held in memory for the run (the lists of a panel playlist), with the indexes the
// reads and the favourites' re-linking use.
class BellekBolumu {
public:
    explicit BellekBolumu(const QList<Kanal>& ogeler);

    const QList<Kanal>& ogeler() const { return _ogeler; }
    const QDateTime& olusturma() const { return _olusturma; }
    const QList<KategoriSayisi>& kategoriSayilari() const { return _kategoriSayilari; }
    // The first entry with this address, or with this name.
    const Kanal* adresle(const QString& adres) const;
    const Kanal* adla(const QString& ad) const;

    qsizetype adet(YetiskinKipi kip) { return _gorunum(kip).ogeler().size(); }
    const QList<KategoriSayisi>& kategorileri(YetiskinKipi kip) { return _gorunum(kip).kategoriler(); }
    QList<Kanal> dilim(const QString& arama, qsizetype ofset, const QString& kategori, YetiskinKipi kip) {
        return _gorunum(kip).dilim(arama, ofset, kategori);
    }

private:
    KipGorunumu& _gorunum(YetiskinKipi kip);

    QList<Kanal> _ogeler;
    QDateTime _olusturma;
    QList<KategoriSayisi> _kategoriSayilari;
    QHash<QString, qsizetype> _adresDizini;
    QHash<QString, qsizetype> _adDizini;
    std::map<YetiskinKipi, std::unique_ptr<KipGorunumu>> _gorunumler;
};

// Page size of every section read.
inline constexpr qsizetype sayfaBoyu = 100;

} // namespace zarvo
