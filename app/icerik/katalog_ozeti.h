#pragma once

// The summary of a playlist's stored entries, kept beside them in the table kanal_ozeti: one row
// per section, category, adult flag and series name, with the number of its entries, the id of
// the first of them and, for a series, the smallest logo of its episodes and its folded name,
// which searches match. The reads that group a whole section (categories with their counts, the
// series titles and their count, a section's count) read these few hundred rows instead of every
// entry. Every write of entries rewrites the summary of what it wrote, in its own transaction.

#include "app/icerik/kanal.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

struct sqlite3;

namespace zarvo {

class KanalOzeti {
public:
    explicit KanalOzeti(QString liste) : _liste(std::move(liste)) {}

    // Counts the entry stored under the row id `id`; gives the number of its group.
    std::size_t ekle(qint64 id, const Kanal& kanal) {
        return ekle(id, kanal.bolum(), kanal.yetiskinMi(), kanal.kategori(), kanal.seriAdi(), kanal.logo());
    }
    std::size_t ekle(qint64 id, Bolum bolum, bool yetiskin, const QString& kategori, const QString& seriAdi,
                     const QString& logo);
    // One entry of the group `grup` was changed into another group's (and counted there): the
    // group's first id and logo are worked out again from the stored entries when it is written.
    void cikar(std::size_t grup);
    Bolum bolumu(std::size_t grup) const { return _gruplar.at(grup).anahtar.bolum; }

    // Replaces the stored summary of the playlist's section `bolum` (all its sections without one)
    // by this one.
    void yaz(sqlite3* db, std::optional<Bolum> bolum) const;

    // Removes the stored summary of the playlist's section `bolum` (all its sections without one).
    static void sil(sqlite3* db, const QString& liste, std::optional<Bolum> bolum);
    static void tabloyuKur(sqlite3* db);
    // Builds the summary of every playlist again from the stored entries.
    static void yenidenKur(sqlite3* db);

private:
    struct Anahtar {
        Bolum bolum;
        bool yetiskin;
        QString kategori;
        QString seriAdi;
        bool operator==(const Anahtar&) const = default;
        friend size_t qHash(const Anahtar& a, size_t tohum) {
            return qHashMulti(tohum, int(a.bolum), a.yetiskin, a.kategori, a.seriAdi);
        }
    };
    struct Grup {
        Anahtar anahtar;
        qint64 adet = 0;
        qint64 ilkId = 0;
        QString logo; // series only
        bool eksildi = false;
    };

    QString _liste;
    std::vector<Grup> _gruplar;
    QHash<Anahtar, std::size_t> _sira;
    std::size_t _son = 0; // the group of the last entry: entries come in runs of one category
};

} // namespace zarvo
