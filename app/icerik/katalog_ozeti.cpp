/*
 * Builds the per-group summary of one playlist's entries in memory and writes it to kanal_ozeti.
 * `ekle` files each entry under its section, adult flag, category and series name, counts it, and
 * keeps the smallest id and, for a series, the smallest logo. `cikar` only lowers a count and
 * flags the group, so `yaz` asks the stored entries for that group's first id and logo again.
 * `yaz` deletes the rows it replaces, then inserts one row per group with a non-zero count.
 * `yenidenKur` runs `ekle` over every stored entry of every playlist and rewrites the whole table.
 */
#include "app/icerik/katalog_ozeti.h"

#include "app/icerik/metin_katlama.h"
#include "app/icerik/veritabani.h"

#include <map>
#include <memory>

namespace zarvo {

namespace {

// SQLite orders texts by their UTF-8 bytes, that is by code point, and the stored smallest logo
// is the one MIN(logo) would give. UTF-16 code units order alike except that surrogates (code
// points from U+10000) must come after U+E000 to U+FFFF.
bool kodNoktasiOnce(const QString& a, const QString& b) {
    const auto anahtar = [](QChar c) {
        const char16_t u = c.unicode();
        // Code units below U+D800 keep their value. U+E000..U+FFFF move down to 0xD800..0xF7FF,
        // and surrogates 0xD800..0xDFFF move up to 0xF800..0xFFFF. So U+FFFF (key 0xF7FF) sorts
        // before the surrogate 0xD83D (key 0xF83D).
        return u >= 0xE000 ? u - 0x800 : u >= 0xD800 ? u + 0x2000 : u;
    };
    // A prefix sorts first, so an empty logo is smaller than any other logo.
    return std::lexicographical_compare(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                                        [&](QChar x, QChar y) { return anahtar(x) < anahtar(y); });
}

} // namespace

std::size_t KanalOzeti::ekle(qint64 id, Bolum bolum, bool yetiskin, const QString& kategori,
                             const QString& seriAdi, const QString& logo) {
    const auto ayni = [&](const Anahtar& a) {
        return a.bolum == bolum && a.yetiskin == yetiskin && a.kategori == kategori && a.seriAdi == seriAdi;
    };
    // The previous entry's group is tried first so a run of one group skips hashing. The emptiness
    // check keeps `_son`, which starts at 0, from indexing an empty vector.
    if (_gruplar.empty() || !ayni(_gruplar[_son].anahtar)) {
        Anahtar anahtar{bolum, yetiskin, kategori, seriAdi};
        auto yer = _sira.constFind(anahtar);
        if (yer == _sira.cend()) {
            yer = _sira.insert(anahtar, _gruplar.size());
            // A new group starts at count 0 with this entry's id and logo. The shared code below
            // then counts it to 1, and comparing the logo with itself changes nothing.
            _gruplar.push_back({std::move(anahtar), 0, id, logo});
        }
        _son = *yer;
    }
    Grup& grup = _gruplar[_son];
    ++grup.adet;
    grup.ilkId = std::min(grup.ilkId, id);
    // Only a series keeps the smallest logo. Other groups keep the first one, which `yaz` does not
    // store.
    if (!seriAdi.isEmpty() && kodNoktasiOnce(logo, grup.logo)) {
        grup.logo = logo;
    }
    return _son;
}

void KanalOzeti::cikar(std::size_t grup) {
    // `at` throws for a group number `ekle` never returned. The first id and logo may now belong
    // to the moved entry, so the group is only flagged, not recomputed.
    Grup& g = _gruplar.at(grup);
    --g.adet;
    g.eksildi = true;
}

void KanalOzeti::yaz(sqlite3* db, std::optional<Bolum> bolum) const {
    // The old rows go first, so a group that no longer exists leaves no row behind.
    sil(db, _liste, bolum);
    Komut ekleme(db, QStringLiteral("INSERT INTO kanal_ozeti (liste_kimligi, bolum, kategori, yetiskin, "
                                    "seri_adi, katli_seri_adi, logo, adet, ilk_id) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Prepared only when some group was reduced, then reused for every such group.
    std::unique_ptr<Komut> ilkOkuma;
    for (const Grup& grup : _gruplar) {
        // A group whose entries all moved away gets no row.
        if (grup.adet == 0) {
            continue;
        }
        const Anahtar& a = grup.anahtar;
        const bool dizi = !a.seriAdi.isEmpty();
        qint64 ilkId = grup.ilkId;
        QString logo = grup.logo;
        if (grup.eksildi) {
            if (!ilkOkuma) {
                ilkOkuma = std::make_unique<Komut>(
                    db, QStringLiteral("SELECT MIN(id), MIN(logo) FROM kanal INDEXED BY i_kanal_bolum WHERE "
                                       "liste_kimligi = ? AND "
                                       "bolum = ? AND kategori = ? AND yetiskin = ? AND seri_adi = ?"));
            }
            ilkOkuma->baglaHepsi(_liste, bolumAdi(a.bolum), a.kategori, a.yetiskin ? 1 : 0, a.seriAdi);
            ilkOkuma->adim();
            ilkId = ilkOkuma->sayi(0);
            logo = ilkOkuma->metin(1);
            // Reset so the statement can be bound again for the next reduced group.
            ilkOkuma->sifirla();
        }
        // Groups without a series name are written with no folded name and no logo.
        ekleme.baglaHepsi(_liste, bolumAdi(a.bolum), a.kategori, a.yetiskin ? 1 : 0, a.seriAdi,
                          dizi ? aramaKatlamasi(a.seriAdi) : QString(), dizi ? logo : QString(), grup.adet,
                          ilkId);
        ekleme.calistir();
        ekleme.sifirla();
    }
}

void KanalOzeti::sil(sqlite3* db, const QString& liste, std::optional<Bolum> bolum) {
    Komut komut(db, bolum ? QStringLiteral("DELETE FROM kanal_ozeti WHERE liste_kimligi = ? AND bolum = ?")
                          : QStringLiteral("DELETE FROM kanal_ozeti WHERE liste_kimligi = ?"));
    komut.bagla(1, liste);
    if (bolum) {
        komut.bagla(2, bolumAdi(*bolum));
    }
    komut.calistir();
}

void KanalOzeti::tabloyuKur(sqlite3* db) {
    sqlCalistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS kanal_ozeti ("
                                   "liste_kimligi TEXT NOT NULL,"
                                   "bolum TEXT NOT NULL,"
                                   "kategori TEXT NOT NULL,"
                                   "yetiskin INTEGER NOT NULL,"
                                   "seri_adi TEXT NOT NULL,"
                                   "katli_seri_adi TEXT NOT NULL,"
                                   "logo TEXT NOT NULL,"
                                   "adet INTEGER NOT NULL,"
                                   "ilk_id INTEGER NOT NULL,"
                                   "PRIMARY KEY (liste_kimligi, bolum, kategori, yetiskin, seri_adi)"
                                   ") WITHOUT ROWID"));
}

void KanalOzeti::yenidenKur(sqlite3* db) {
    std::map<QString, KanalOzeti> ozetler;
    {
        Komut komut(db, QStringLiteral("SELECT liste_kimligi, id, bolum, yetiskin, kategori, seri_adi, logo "
                                       "FROM kanal"));
        // Every playlist's rows are read in one pass and shared out to one summary per playlist.
        while (komut.adim()) {
            // Rows of a section no read names are left out, as every read leaves them out.
            const auto bolum = bolumCozumle(komut.metin(2));
            if (!bolum) {
                continue;
            }
            const QString liste = komut.metin(0);
            auto yer = ozetler.find(liste);
            if (yer == ozetler.end()) {
                yer = ozetler.emplace(liste, KanalOzeti(liste)).first;
            }
            // Only a stored 1 counts as adult.
            yer->second.ekle(komut.sayi(1), *bolum, komut.sayi(3) == 1, komut.metin(4), komut.metin(5),
                             komut.metin(6));
        }
    }
    // The whole table is emptied, so a playlist with no readable entries left keeps no rows. Each
    // `yaz` then inserts its own playlist's groups.
    sqlCalistir(db, QStringLiteral("DELETE FROM kanal_ozeti"));
    for (const auto& [liste, ozet] : ozetler) {
        ozet.yaz(db, std::nullopt);
    }
}

} // namespace zarvo
