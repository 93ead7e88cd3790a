/*
 * Keeps each playlist's entries in an SQLite database run by a worker (`_isci`), with some
 * sections held in memory instead (`_bellek`, keyed by playlist and section). Every read first
 * looks for a section in memory, then asks the table `kanal` for rows or the table `kanal_ozeti`
 * for precounted groups. Writes replace one section (`bolumuYaz`) or a whole playlist (`m3uYaz`,
 * which feeds entries through `DiskM3uYazici` as they arrive), each inside one transaction that
 * may drop and rebuild the indexes. The tables `esitleme` and `liste_bilgi` hold each sync's time
 * and count, the change stamps and the stream address.
 */
#include "app/icerik/yerel_katalog.h"

#include "app/icerik/katalog_ozeti.h"
#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/metin_katlama.h"
#include "platform/gelecek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <array>
#include <sqlite3.h>
#include <utility>

namespace zarvo {

namespace {

// The row of an entry in the table kanal: the columns it shares with the favourites, then the
// folded name that searches match.
Satir kanalTablosuSatiri(const Kanal& kanal, const QString& liste) {
    // The folded name is the last column; `KanalEkleme::ekle` binds it last, after the shared
    // values.
    Satir satir = kanalSatira(kanal, liste);
    satir.emplace_back(QStringLiteral("katli_ad"), aramaKatlamasi(kanal.ad()));
    return satir;
}

// The prepared row insert of entries of one playlist.
class KanalEkleme {
public:
    // Only the column names of this row matter here: an empty entry gives the statement its shape,
    // and each entry's values are bound later in `ekle`.
    KanalEkleme(sqlite3* db, const QString& liste)
        : _db(db), _liste(liste),
          _komut(db, satirEkleme(QStringLiteral("INSERT INTO kanal"), kanalTablosuSatiri(Kanal(), liste))) {}

    // The row id of the entry stored.
    qint64 ekle(const Kanal& kanal) {
        // Bound straight from the entry: a row of name and value pairs cost every entry an
        // allocation and a conversion of each value.
        int sira = 0;
        // `sira` counts parameters from 1, as SQLite numbers them, so the values must come in the
        // column order of `kanalTablosuSatiri`.
        kanalDegerleri(kanal, _liste,
                       [&](const QString&, const auto& deger) { _komut.bagla(++sira, deger); });
        _komut.bagla(++sira, aramaKatlamasi(kanal.ad()));
        _komut.calistir();
        // The reset lets the one prepared statement run again for the next entry.
        _komut.sifirla();
        // The row id of the connection's latest insert, which is the statement just run.
        return sqlite3_last_insert_rowid(_db);
    }

private:
    sqlite3* _db;
    QString _liste;
    Komut _komut;
};

// The rewrite of most of the entries' table: its indexes are dropped before the old rows go and
// built again once the new rows are in. Building an index sorts its entries once; kept up row by
// row, the indexes of names and addresses take them in random order, and the rows removed leave
// them one by one. It all happens inside the writing transaction, so a write that fails or is cut
// off leaves the table and its indexes as they were.
class DizinsizYazim {
public:
    // `kalan`: the rows the write keeps; `degisen`: about as many as it removes and writes. The
    // indexes go when the write changes no fewer rows than it keeps.
    DizinsizYazim(sqlite3* db, qint64 kalan, qint64 degisen) : _db(db) {
        // Example: 1000 rows kept and 500 changed keeps the indexes; 500 kept and 500 changed
        // drops them.
        if (kalan > degisen) {
            return;
        }
        QStringList adlar;
        {
            // Indexes that SQLite builds for constraints have no SQL text and cannot be dropped,
            // so only those with a definition are taken.
            Komut komut(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                           "tbl_name = 'kanal' AND sql IS NOT NULL"));
            // Names are collected first and dropped only after this statement is finished, so
            // nothing changes `sqlite_master` while it is being read.
            while (komut.adim()) {
                adlar.append(komut.metin(0));
                _tanimlar.append(komut.metin(1));
            }
        }
        for (const QString& ad : adlar) {
            sqlCalistir(db, QStringLiteral("DROP INDEX \"%1\"").arg(ad));
        }
    }

    // Builds the indexes again, before anything reads through one.
    void kur() {
        // `std::exchange` empties the list, so a second call does nothing; when the indexes were
        // kept the list was empty from the start.
        for (const QString& tanim : std::exchange(_tanimlar, {})) {
            sqlCalistir(_db, tanim);
        }
    }

private:
    sqlite3* _db;
    QStringList _tanimlar;
};

// The entries the summary counts: of every playlist, and of the playlist `liste` (only of its
// section `bolum`, if given).
std::pair<qint64, qint64> ozetAdetleri(sqlite3* db, const QString& liste, std::optional<Bolum> bolum) {
    // `SUM` gives NULL over no rows, so `COALESCE` turns an empty table into 0; the `CASE` has no
    // `ELSE`, so rows of other playlists are NULL and `SUM` skips them.
    Komut komut(db,
                QStringLiteral("SELECT COALESCE(SUM(adet), 0), COALESCE(SUM(CASE WHEN liste_kimligi = ?1 ") +
                    (bolum ? QStringLiteral("AND bolum = ?2 ") : QString()) +
                    QStringLiteral("THEN adet END), 0) FROM kanal_ozeti"));
    komut.bagla(1, liste);
    if (bolum) {
        komut.bagla(2, bolumAdi(*bolum));
    }
    // An aggregate without `GROUP BY` always yields exactly one row, so the step's result is not
    // checked.
    komut.adim();
    return {komut.sayi(0), komut.sayi(1)};
}

// Removes the playlist's entries: the whole table at once, without visiting each row, when it holds
// no other playlist's. Asked before the indexes go, which answer it at once.
class ListeSilme {
public:
    // Two range probes on either side of the playlist's id stand in for one `<>` test; each can
    // stop at the first row it finds. An empty table counts as holding only this playlist.
    ListeSilme(sqlite3* db, const QString& liste)
        : _db(db), _liste(liste),
          _yalniz(
              sayiSorgula(db,
                          QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM kanal WHERE liste_kimligi < ?1) "
                                         "AND NOT EXISTS (SELECT 1 FROM kanal WHERE liste_kimligi > ?1)"),
                          {liste}) == 1) {}

    void sil() {
        Komut sil(_db, _yalniz ? QStringLiteral("DELETE FROM kanal")
                               : QStringLiteral("DELETE FROM kanal WHERE liste_kimligi = ?"));
        if (!_yalniz) {
            sil.bagla(1, _liste);
        }
        sil.calistir();
    }

private:
    sqlite3* _db;
    QString _liste;
    bool _yalniz;
};

// One stamp per playlist and section: the sync time in milliseconds since the epoch and the number
// of entries written.
void esitlemeYaz(sqlite3* db, const QString& liste, Bolum bolum, qint64 adet) {
    Komut damga(db, QStringLiteral("INSERT OR REPLACE INTO esitleme (liste_kimligi, bolum, zaman, adet) "
                                   "VALUES (?, ?, ?, ?)"));
    damga.baglaHepsi(liste, bolumAdi(bolum), QDateTime::currentMSecsSinceEpoch(), adet);
    damga.calistir();
}

// Makes sure the playlist's row exists and leaves any row already there as it was.
void listeBilgisiSatiriAc(sqlite3* db, const QString& liste) {
    Komut ekle(db, QStringLiteral("INSERT OR IGNORE INTO liste_bilgi (liste_kimligi) VALUES (?)"));
    ekle.baglaHepsi(liste);
    ekle.calistir();
}

// The row is opened first because an `UPDATE` alone would change nothing for a playlist that has
// no row yet.
void akisAdresiniGuncelle(sqlite3* db, const QString& liste, const QString& adres) {
    listeBilgisiSatiriAc(db, liste);
    Komut guncelle(db, QStringLiteral("UPDATE liste_bilgi SET akis_adresi = ? WHERE liste_kimligi = ?"));
    guncelle.baglaHepsi(adres, liste);
    guncelle.calistir();
}

// Writes the entries the moment they arrive and counts them in the playlist's summary; keeps of
// each undecided one only its row id and its group in the summary. Times its own statements so
// the caller can tell reading from writing.
class DiskM3uYazici final : public M3uBolumYazici {
public:
    // The insert is prepared here, so the writer must be built inside the transaction on the
    // worker's connection.
    DiskM3uYazici(sqlite3* db, const QString& liste)
        : _db(db), _liste(liste), _ekleme(db, liste), _ozet(liste) {}

    void ekle(const Kanal& kanal, bool kararsiz) override {
        _sure.start();
        const qint64 id = _ekleme.ekle(kanal);
        // The summary hands back the index of the group it counted the entry in; `tasi` needs it
        // to take the entry back out.
        const std::size_t grup = _ozet.ekle(id, kanal);
        if (kararsiz) {
            _kararsizlar.push_back({id, grup});
        }
        // The counts are indexed by the section's value, one slot for each of the four sections.
        ++_adetler[std::size_t(kanal.bolum())];
        _yazmaNs += _sure.nsecsElapsed();
    }

    // Undecided entries are read back from disk by row id rather than kept in memory. The select
    // is prepared on first use, and a row id with no row throws `VeritabaniHatasi`.
    Kanal kararsiziOku(std::size_t kararsizSirasi) override {
        _sure.start();
        if (!_okuma) {
            _okuma = std::make_unique<Komut>(_db, QStringLiteral("SELECT * FROM kanal WHERE id = ?"));
        }
        // `at` throws `std::out_of_range` when the index is past the undecided entries recorded.
        _okuma->bagla(1, _kararsizlar.at(kararsizSirasi).id);
        if (!_okuma->adim()) {
            throw VeritabaniHatasi(SQLITE_NOTFOUND, QStringLiteral("undecided row missing"));
        }
        Kanal kanal = kanalSatirdan(_okuma->satir());
        _okuma->sifirla();
        _yazmaNs += _sure.nsecsElapsed();
        return kanal;
    }

    // Rewrites an undecided entry in its decided form. The update is built once from the column
    // names of the first entry moved, assigns every column and takes the row id as its last
    // parameter.
    void tasi(std::size_t kararsizSirasi, const Kanal& kanal) override {
        _sure.start();
        if (!_tasima) {
            const Satir ornek = kanalTablosuSatiri(kanal, _liste);
            QStringList atamalar;
            for (const auto& [sutun, deger] : ornek) {
                atamalar.append(sutun + QStringLiteral(" = ?"));
            }
            _tasima = std::make_unique<Komut>(_db, QStringLiteral("UPDATE kanal SET ") +
                                                       atamalar.join(QStringLiteral(", ")) +
                                                       QStringLiteral(" WHERE id = ?"));
        }
        Kararsiz& kayit = _kararsizlar.at(kararsizSirasi);
        const Satir satir = kanalTablosuSatiri(kanal, _liste);
        _tasima->baglaSatir(satir);
        // The id parameter comes right after the assignments. Example: with 20 columns it is
        // parameter 21.
        _tasima->bagla(int(satir.size()) + 1, kayit.id);
        _tasima->calistir();
        _tasima->sifirla();
        // The old section is read from the summary group before that group is removed. Example: an
        // entry first counted as live and decided as a film lowers the live count by one and
        // raises the film count by one.
        --_adetler[std::size_t(_ozet.bolumu(kayit.grup))];
        _ozet.cikar(kayit.grup);
        // The new group index replaces the old one, so moving the same entry again takes it out of
        // the right group.
        kayit.grup = _ozet.ekle(kayit.id, kanal);
        ++_adetler[std::size_t(kanal.bolum())];
        _yazmaNs += _sure.nsecsElapsed();
    }

    // Only kept here; `m3uYaz` stores it once the source is done, and only if the source gave one.
    void akisAdresiniYaz(const QString& adres) override { _akisAdresi = adres; }

    // Once every entry is settled: writes the summary of the playlist's four sections.
    void ozetiYaz() { _ozet.yaz(_db, std::nullopt); }

    qint64 adet(Bolum bolum) const { return _adetler[std::size_t(bolum)]; }
    const std::optional<QString>& akisAdresi() const { return _akisAdresi; }
    qint64 yazmaNs() const { return _yazmaNs; }

private:
    struct Kararsiz {
        qint64 id;
        std::size_t grup;
    };

    sqlite3* _db;
    QString _liste;
    KanalEkleme _ekleme;
    KanalOzeti _ozet;
    std::unique_ptr<Komut> _okuma;
    std::unique_ptr<Komut> _tasima;
    std::vector<Kararsiz> _kararsizlar;
    std::array<qint64, 4> _adetler{};
    std::optional<QString> _akisAdresi;
    QElapsedTimer _sure;
    qint64 _yazmaNs = 0;
};

} // namespace

// The database file lives in the given folder; `_semayiHazirla` is handed to the worker to prepare
// the schema.
YerelKatalog::YerelKatalog(const QString& klasor)
    : _isci(std::make_unique<VeritabaniIscisi>(QDir(klasor).filePath(dosyaAdi),
                                               &YerelKatalog::_semayiHazirla)) {}

YerelKatalog::~YerelKatalog() = default;

// Example: playlist "a" and a film section give "a|" followed by the section's name.
QString YerelKatalog::_bellekAnahtari(const QString& liste, Bolum bolum) {
    return liste + QLatin1Char('|') + bolumAdi(bolum);
}

BellekBolumu* YerelKatalog::_bellekte(const QString& liste, Bolum bolum) const {
    const auto bulunan = _bellek.find(_bellekAnahtari(liste, bolum));
    return bulunan == _bellek.end() ? nullptr : bulunan->second.get();
}

// `_bellek` is ordered, so a playlist's keys sit together. `lower_bound` finds the first key not
// below "a|"; a key "ab|…" does not start with "a|" and does not match. Any section of the
// playlist counts.
bool YerelKatalog::_bellekteBaskaBolumVar(const QString& liste) const {
    const QString onek = liste + QLatin1Char('|');
    const auto ilk = _bellek.lower_bound(onek);
    return ilk != _bellek.end() && ilk->first.startsWith(onek);
}

// Reads of entries.

QCoro::Task<qint64> YerelKatalog::adet(QString liste, Bolum bolum, std::optional<YetiskinKipi> kip) {
    // A section held in memory has no rows on disk (`bolumuYaz` removes them), so it is answered
    // from memory alone.
    const YetiskinKipi secilen = _kipi(kip);
    if (BellekBolumu* bellekte = _bellekte(liste, bolum)) {
        co_return bellekte->adet(secilen);
    }
    // Summing the precounted groups of `kanal_ozeti` avoids visiting every entry row;
    // `bayrakKosulu` may add no condition at all.
    KosulListesi kosul({QStringLiteral("liste_kimligi = ?"), QStringLiteral("bolum = ?")},
                       {liste, bolumAdi(bolum)});
    kosul.ekle(bayrakKosulu(secilen));
    auto is =
        _isci->yap([sql = QStringLiteral("SELECT SUM(adet) FROM kanal_ozeti WHERE ") + kosul.metin(),
                    degerler = kosul.degerler()](sqlite3* db) { return sayiSorgula(db, sql, degerler); });
    co_return co_await is;
}

// Counts distinct non-empty series names of the series section on disk; sections in memory are not
// looked at here.
QCoro::Task<qint64> YerelKatalog::diziSayisi(QString liste, std::optional<YetiskinKipi> kip) {
    KosulListesi kosul(
        {QStringLiteral("liste_kimligi = ?"), QStringLiteral("bolum = ?"), QStringLiteral("seri_adi <> ''")},
        {liste, bolumAdi(Bolum::dizi)});
    kosul.ekle(bayrakKosulu(_kipi(kip)));
    auto is = _isci->yap(
        [sql = QStringLiteral("SELECT COUNT(DISTINCT seri_adi) FROM kanal_ozeti WHERE ") + kosul.metin(),
         degerler = kosul.degerler()](sqlite3* db) { return sayiSorgula(db, sql, degerler); });
    co_return co_await is;
}

QCoro::Task<QList<Kanal>> YerelKatalog::kanallar(QString liste, Bolum bolum, QString arama, qint64 ofset,
                                                 QString kategori, std::optional<YetiskinKipi> kip) {
    // Offset paging only: no row id to continue from is passed.
    KanalSayfasi sayfa = co_await kanalSayfasi(std::move(liste), bolum, std::move(arama), ofset, std::nullopt,
                                               std::move(kategori), kip);
    co_return std::move(sayfa.kanallar);
}

QCoro::Task<KanalSayfasi> YerelKatalog::kanalSayfasi(QString liste, Bolum bolum, QString arama, qint64 ofset,
                                                     std::optional<qint64> sonrasi, QString kategori,
                                                     std::optional<YetiskinKipi> kip) {
    const YetiskinKipi secilen = _kipi(kip);
    // A page from memory carries no last row id, so the caller cannot continue from it by id.
    if (BellekBolumu* bellekte = _bellekte(liste, bolum)) {
        co_return KanalSayfasi{.kanallar = bellekte->dilim(arama, ofset, kategori, secilen),
                               .sonSira = std::nullopt};
    }
    KosulListesi kosul({QStringLiteral("liste_kimligi = ?"), QStringLiteral("bolum = ?")},
                       {liste, bolumAdi(bolum)});
    const std::optional<QString> bayrak = bayrakKosulu(secilen);
    kosul.ekle(bayrak);
    if (!kategori.isEmpty()) {
        kosul.ekle(QStringLiteral("kategori = ?"), kategori);
    }
    // The index is named, not left to the statistics: on a playlist whose categories are
    // contiguous a sampled analysis rates every index alike, and the planner walked the section
    // by its adult flag up to the category. Each of the three holds the rows of its equal
    // columns in row order, so a page is read without sorting and stops after its last row.
    const QLatin1StringView dizin = !kategori.isEmpty() ? QLatin1StringView("i_kanal_bolum")
                                    : bayrak            ? QLatin1StringView("i_kanal_yetiskin")
                                                        : QLatin1StringView("i_kanal_sira");
    // The term is folded the same way as `katli_ad` and matched as a substring; a blank term adds
    // no condition.
    if (const QString terim = arama.trimmed(); !terim.isEmpty()) {
        kosul.ekle(QStringLiteral("instr(katli_ad, ?) > 0"), aramaKatlamasi(terim));
    }
    // With `sonrasi` the page continues after that row id, and the `OFFSET` is left out.
    if (sonrasi) {
        kosul.ekle(QStringLiteral("id > ?"), *sonrasi);
    }
    // Parameters follow the text's order: the conditions, then `LIMIT`, then `OFFSET` when used.
    // Example: `sonrasi` = 500 gives [playlist, section, …, 500, `sayfaBoyu`].
    QVariantList degerler = kosul.degerler();
    degerler << sayfaBoyu;
    if (!sonrasi) {
        degerler << ofset;
    }
    // `id` is selected first so column 0 is always the row id, whatever order `*` gives.
    const QString sql = QStringLiteral("SELECT id, * FROM kanal INDEXED BY ") + dizin +
                        QStringLiteral(" WHERE ") + kosul.metin() + QStringLiteral(" ORDER BY id LIMIT ?") +
                        (sonrasi ? QString() : QStringLiteral(" OFFSET ?"));
    auto is = _isci->yap([sql, degerler](sqlite3* db) {
        Komut komut(db, sql);
        komut.baglaListe(degerler);
        KanalSayfasi sayfa;
        while (komut.adim()) {
            sayfa.kanallar.append(kanalSatirdan(komut.satir()));
            // After the loop this holds the last row's id; an empty page leaves it empty.
            sayfa.sonSira = komut.sayi(0);
        }
        return sayfa;
    });
    co_return co_await is;
}

// Series titles come from the summary table; sections held in memory are not looked at here.
QCoro::Task<QList<Kanal>> YerelKatalog::diziBasliklari(QString liste, QString arama, qint64 ofset,
                                                       QString kategori, std::optional<YetiskinKipi> kip) {
    KosulListesi kosul(
        {QStringLiteral("liste_kimligi = ?"), QStringLiteral("bolum = ?"), QStringLiteral("seri_adi <> ''")},
        {liste, bolumAdi(Bolum::dizi)});
    kosul.ekle(bayrakKosulu(_kipi(kip)));
    if (!kategori.isEmpty()) {
        kosul.ekle(QStringLiteral("kategori = ?"), kategori);
    }
    if (const QString terim = arama.trimmed(); !terim.isEmpty()) {
        kosul.ekle(QStringLiteral("instr(katli_seri_adi, ?) > 0"), aramaKatlamasi(terim));
    }
    QVariantList degerler = kosul.degerler();
    degerler << sayfaBoyu << ofset;
    // The page's series in the order of their first episodes, with their logo and category over
    // the episodes that pass the filters.
    auto is = _isci->yap(
        [sql = QStringLiteral("SELECT seri_adi, MIN(logo), MIN(kategori) FROM kanal_ozeti WHERE ") +
               kosul.metin() + QStringLiteral(" GROUP BY seri_adi ORDER BY MIN(ilk_id) LIMIT ? OFFSET ?"),
         degerler](sqlite3* db) {
            Komut komut(db, sql);
            komut.baglaListe(degerler);
            QList<Kanal> basliklar;
            while (komut.adim()) {
                KanalAlanlari alanlar;
                alanlar.seriAdi = komut.metin(0);
                // A title is an entry of its own: its id and address are both the series name with
                // `seriOneki` in front.
                alanlar.kimlik = seriOneki + alanlar.seriAdi;
                alanlar.adres = alanlar.kimlik;
                alanlar.ad = alanlar.seriAdi;
                alanlar.bolum = Bolum::dizi;
                alanlar.logo = komut.metin(1);
                alanlar.kategori = komut.metin(2);
                basliklar.append(Kanal(std::move(alanlar)));
            }
            return basliklar;
        });
    co_return co_await is;
}

QCoro::Task<QList<Kanal>> YerelKatalog::diziBolumleri(QString liste, QString seriAdi,
                                                      std::optional<YetiskinKipi> kip) {
    KosulListesi kosul(
        {QStringLiteral("liste_kimligi = ?"), QStringLiteral("bolum = ?"), QStringLiteral("seri_adi = ?")},
        {liste, bolumAdi(Bolum::dizi), seriAdi});
    kosul.ekle(bayrakKosulu(_kipi(kip)));
    // No coroutine frame here: the task of `_girisleriOku` is returned directly, and its by-value
    // parameters hold the text and the values.
    return _girisleriOku(QStringLiteral("SELECT * FROM kanal INDEXED BY i_kanal_seri WHERE ") +
                             kosul.metin() + QStringLiteral(" ORDER BY sezon, bolum_no"),
                         kosul.degerler());
}

QCoro::Task<QList<Kanal>> YerelKatalog::_girisleriOku(QString sql, QVariantList degerler) {
    auto is = _isci->yap([sql, degerler](sqlite3* db) {
        Komut komut(db, sql);
        komut.baglaListe(degerler);
        return kanallariOku(komut);
    });
    co_return co_await is;
}

// For series the count per category is the number of distinct series, otherwise the sum of
// entries; empty categories are left out and categories come in the order of their first entry.
QCoro::Task<QList<KategoriSayisi>> YerelKatalog::kategoriler(QString liste, Bolum bolum, bool dizi,
                                                             std::optional<YetiskinKipi> kip) {
    const YetiskinKipi secilen = _kipi(kip);
    if (BellekBolumu* bellekte = _bellekte(liste, bolum)) {
        co_return bellekte->kategorileri(secilen);
    }
    QString sql =
        QStringLiteral("SELECT kategori, ") +
        (dizi ? QStringLiteral("COUNT(DISTINCT seri_adi)") : QStringLiteral("SUM(adet)")) +
        QStringLiteral(" FROM kanal_ozeti WHERE liste_kimligi = ? AND bolum = ? AND kategori <> '' ");
    if (const auto bayrak = bayrakKosulu(secilen)) {
        sql += QStringLiteral("AND ") + *bayrak + QLatin1Char(' ');
    }
    sql += QStringLiteral("GROUP BY kategori ORDER BY MIN(ilk_id)");
    auto is = _isci->yap([sql, liste, bolum = bolumAdi(bolum)](sqlite3* db) {
        Komut komut(db, sql);
        komut.baglaHepsi(liste, bolum);
        QList<KategoriSayisi> kategoriler;
        while (komut.adim()) {
            kategoriler.append({komut.metin(0), komut.sayi(1)});
        }
        return kategoriler;
    });
    co_return co_await is;
}

// Writes of entries and stamps.

QCoro::Task<> YerelKatalog::bolumuYaz(QString liste, Bolum bolum, QList<Kanal> ogeler, bool bellekte) {
    if (bellekte) {
        auto acilis = _isci->yap([](sqlite3*) {});
        co_await acilis;
        // The indexes of a long list are built off the user-interface thread.
        auto kurulum = arkaPlandaHesapla([ogeler] { return std::make_shared<BellekBolumu>(ogeler); });
        auto yeni = co_await kurulum;
        // `operator[]` opens an empty slot for a new key; `vardi` tells a replacement from a first
        // placement.
        auto& yer = _bellek[_bellekAnahtari(liste, bolum)];
        const bool vardi = yer != nullptr;
        yer = std::move(yeni);
        // A section already in memory had its disk rows removed the first time it was placed.
        if (vardi) {
            co_return;
        }
        // Rows of a section once stored in the table must never be read again.
        auto temizlik = _isci->yap([liste, bolum](sqlite3* db) {
            // Entries, sync stamp and summary of the section go in one transaction, all or none.
            Islem islem(db);
            for (const QString& tablo : {QStringLiteral("kanal"), QStringLiteral("esitleme")}) {
                Komut sil(db,
                          QStringLiteral("DELETE FROM %1 WHERE liste_kimligi = ? AND bolum = ?").arg(tablo));
                sil.baglaHepsi(liste, bolumAdi(bolum));
                sil.calistir();
            }
            KanalOzeti::sil(db, liste, bolum);
            islem.onayla();
        });
        co_await temizlik;
        co_return;
    }
    auto is = _isci->yap([liste, bolum, ogeler = std::move(ogeler)](sqlite3* db) {
        Islem islem(db);
        // Kept = rows of other sections and playlists; changed = the section's old rows plus the
        // new ones. Example: 10000 in all, 8000 in the section, 9000 new: 2000 kept against 17000
        // changed drops the indexes.
        const auto [hepsi, bolumdekiler] = ozetAdetleri(db, liste, bolum);
        // Built before the delete, so the indexes are gone before the old rows leave.
        DizinsizYazim dizinler(db, hepsi - bolumdekiler, bolumdekiler + qint64(ogeler.size()));
        {
            Komut sil(db, QStringLiteral("DELETE FROM kanal WHERE liste_kimligi = ? AND bolum = ?"));
            sil.baglaHepsi(liste, bolumAdi(bolum));
            sil.calistir();
        }
        {
            KanalEkleme ekleme(db, liste);
            KanalOzeti ozet(liste);
            for (const Kanal& kanal : ogeler) {
                ozet.ekle(ekleme.ekle(kanal), kanal);
            }
            // Indexes come back before the summary is written, as `kur` requires.
            dizinler.kur();
            ozet.yaz(db, bolum);
        }
        // The stamp is written in the same transaction, so it only exists if the rows do.
        esitlemeYaz(db, liste, bolum, qint64(ogeler.size()));
        islem.onayla();
    });
    co_await is;
}

QCoro::Task<M3uYazimi> YerelKatalog::m3uYaz(QString liste, std::function<void(M3uBolumYazici&)> kaynak) {
    auto is = _isci->yap([liste, kaynak = std::move(kaynak)](sqlite3* db) {
        QElapsedTimer sure;
        sure.start();
        Islem islem(db);
        // Built before the indexes go, because its probe relies on them.
        ListeSilme silme(db, liste);
        // A sync writes about as many entries as it removes.
        const auto [hepsi, listedekiler] = ozetAdetleri(db, liste, std::nullopt);
        // Kept = other playlists' rows; changed = this playlist's old rows, standing in for the
        // new ones as well.
        DizinsizYazim dizinler(db, hepsi - listedekiler, listedekiler);
        silme.sil();
        // The time spent inside `kaynak` is left out except for the writer's own statements, which
        // `yazmaNs` adds later.
        qint64 yazmaNs = sure.nsecsElapsed();
        DiskM3uYazici yazici(db, liste);
        kaynak(yazici);
        sure.start();
        dizinler.kur();
        yazici.ozetiYaz();
        M3uYazimi yazim;
        // Every section gets a stamp, even with zero entries, so `esitlendiMi` and `sonEsitleme`
        // see the playlist as synced.
        for (Bolum bolum : tumBolumler) {
            esitlemeYaz(db, liste, bolum, yazici.adet(bolum));
            yazim.adet += yazici.adet(bolum);
        }
        // Without an address from the source, the one stored earlier stays.
        if (yazici.akisAdresi()) {
            akisAdresiniGuncelle(db, liste, *yazici.akisAdresi());
        }
        islem.onayla();
        yazmaNs += sure.nsecsElapsed() + yazici.yazmaNs();
        // Integer division drops the remainder: 2,999,999 ns gives 2 ms.
        yazim.yazmaMs = yazmaNs / 1'000'000;
        return yazim;
    });
    co_return co_await is;
}

QCoro::Task<DegisimDamgasi> YerelKatalog::damgaOku(QString liste) {
    auto is = _isci->yap([liste](sqlite3* db) {
        Komut komut(db, QStringLiteral("SELECT etiket, degisim, govde_ozeti, boyut FROM liste_bilgi "
                                       "WHERE liste_kimligi = ?"));
        komut.baglaHepsi(liste);
        DegisimDamgasi damga;
        // Without a row for the playlist the stamp keeps its default values.
        if (komut.adim()) {
            damga.etiket = komut.metin(0);
            damga.degisim = komut.metin(1);
            damga.govdeOzeti = komut.metin(2);
            damga.boyut = komut.sayi(3);
        }
        return damga;
    });
    co_return co_await is;
}

QCoro::Task<> YerelKatalog::damgaYaz(QString liste, std::optional<qint64> boyut, QString degisim,
                                     QString etiket, std::optional<QString> govdeOzeti) {
    auto is = _isci->yap([liste, boyut, degisim, etiket, govdeOzeti](sqlite3* db) {
        Islem islem(db);
        listeBilgisiSatiriAc(db, liste);
        // `etiket` and `degisim` are always written; the body digest and size only when given,
        // otherwise the stored ones stay.
        KosulListesi atama({QStringLiteral("etiket = ?"), QStringLiteral("degisim = ?")}, {etiket, degisim});
        if (govdeOzeti) {
            atama.ekle(QStringLiteral("govde_ozeti = ?"), *govdeOzeti);
        }
        if (boyut) {
            atama.ekle(QStringLiteral("boyut = ?"), *boyut);
        }
        Komut guncelle(db, QStringLiteral("UPDATE liste_bilgi SET ") + atama.metin(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE liste_kimligi = ?"));
        // The assigned values come first, then the playlist for the `WHERE`.
        guncelle.baglaListe(atama.degerler() << liste);
        guncelle.calistir();
        islem.onayla();
    });
    co_await is;
}

QCoro::Task<> YerelKatalog::esitlemeZamaniniTazele(QString liste) {
    auto is = _isci->yap([liste](sqlite3* db) {
        // Every section's sync time of the playlist is refreshed; counts stay as they were.
        Komut komut(db, QStringLiteral("UPDATE esitleme SET zaman = ? WHERE liste_kimligi = ?"));
        komut.baglaHepsi(QDateTime::currentMSecsSinceEpoch(), liste);
        komut.calistir();
    });
    co_await is;
}

QCoro::Task<bool> YerelKatalog::esitlendiMi(QString liste) {
    auto is = _isci->yap([liste](sqlite3* db) {
        // Sections held in memory have no stamp row, so they do not make a playlist count as
        // synced here.
        Komut komut(db, QStringLiteral("SELECT 1 FROM esitleme WHERE liste_kimligi = ? LIMIT 1"));
        komut.baglaHepsi(liste);
        return komut.adim();
    });
    co_return co_await is;
}

QCoro::Task<std::optional<QDateTime>> YerelKatalog::sonEsitleme(QString liste, Bolum bolum) {
    if (BellekBolumu* bellekte = _bellekte(liste, bolum)) {
        // A section in memory answers with the time it was built.
        co_return bellekte->olusturma();
    }
    auto is = _isci->yap([liste, bolum = bolumAdi(bolum)](sqlite3* db) -> std::optional<QDateTime> {
        Komut komut(db, QStringLiteral("SELECT zaman FROM esitleme WHERE liste_kimligi = ? AND bolum = ?"));
        komut.baglaHepsi(liste, bolum);
        if (!komut.adim()) {
            return std::nullopt;
        }
        return QDateTime::fromMSecsSinceEpoch(komut.sayi(0));
    });
    co_return co_await is;
}

QCoro::Task<QString> YerelKatalog::akisAdresiOku(QString liste) {
    auto is = _isci->yap([liste](sqlite3* db) {
        Komut komut(db, QStringLiteral("SELECT akis_adresi FROM liste_bilgi WHERE liste_kimligi = ?"));
        komut.baglaHepsi(liste);
        // A playlist without a row gives an empty string.
        return komut.adim() ? komut.metin(0) : QString();
    });
    co_return co_await is;
}

QCoro::Task<> YerelKatalog::akisAdresiYaz(QString liste, QString adres) {
    auto is = _isci->yap([liste, adres](sqlite3* db) {
        Islem islem(db);
        akisAdresiniGuncelle(db, liste, adres);
        islem.onayla();
    });
    co_await is;
}

QCoro::Task<QSet<QString>> YerelKatalog::kanalKimlikleri(QString liste) {
    auto is = _isci->yap([liste](sqlite3* db) {
        Komut komut(db, QStringLiteral("SELECT DISTINCT kimlik FROM kanal INDEXED BY i_kanal_sira "
                                       "WHERE liste_kimligi = ?"));
        komut.baglaHepsi(liste);
        QSet<QString> kimlikler;
        while (komut.adim()) {
            kimlikler.insert(komut.metin(0));
        }
        return kimlikler;
    });
    // Ids on disk are joined with those of the sections held in memory; the set drops duplicates.
    QSet<QString> kimlikler = co_await is;
    for (Bolum bolum : bellektekiBolumler(liste)) {
        // Not null: `bellektekiBolumler` names only sections found in memory.
        for (const Kanal& kanal : _bellekte(liste, bolum)->ogeler()) {
            kimlikler.insert(kanal.kimlik());
        }
    }
    co_return kimlikler;
}

QList<Bolum> YerelKatalog::bellektekiBolumler(const QString& liste) const {
    QList<Bolum> bolumler;
    for (Bolum bolum : tumBolumler) {
        if (_bellekte(liste, bolum)) {
            bolumler.append(bolum);
        }
    }
    return bolumler;
}

QCoro::Task<> YerelKatalog::diskKalintisiniSil(QString liste) {
    auto is = _isci->yap([liste](sqlite3* db) {
        // A playlist with no stamp row is left alone, without opening a transaction.
        if (sayiSorgula(db, QStringLiteral("SELECT COUNT(*) FROM esitleme WHERE liste_kimligi = ?"),
                        {liste}) == 0) {
            return;
        }
        Islem islem(db);
        for (const QString& tablo : {QStringLiteral("kanal"), QStringLiteral("esitleme")}) {
            Komut sil(db, QStringLiteral("DELETE FROM %1 WHERE liste_kimligi = ?").arg(tablo));
            sil.baglaHepsi(liste);
            sil.calistir();
        }
        // `std::nullopt` removes the summary of every section; sections held in memory are not
        // touched.
        KanalOzeti::sil(db, liste, std::nullopt);
        islem.onayla();
    });
    co_await is;
}

} // namespace zarvo
