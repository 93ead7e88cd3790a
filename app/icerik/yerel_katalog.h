#pragma once

#include "app/icerik/bellek_bolumu.h"
#include "app/icerik/indirme.h"
#include "app/icerik/izleme.h"
#include "app/icerik/kanal.h"
#include "app/icerik/veritabani.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// The stamps of a playlist's last download, which let the next sync skip the download (size,
// 304) or the rewrite (same body digest).
struct DegisimDamgasi {
    qint64 boyut = 0;   // 0 = none recorded, -1 = the provider gives no usable size
    QString degisim;    // Last-Modified
    QString etiket;     // ETag
    QString govdeOzeti; // SHA-256 of the body, lowercase hexadecimal
    bool operator==(const DegisimDamgasi&) const = default;
};

// What rewriting an M3U playlist's sections from a stream did.
struct M3uYazimi {
    qint64 adet = 0;    // entries of the four sections together
    qint64 yazmaMs = 0; // the part of the job's time the database writes took
};

// Takes an M3U playlist's entries as they are read, inside the job of `YerelKatalog::m3uYaz`
// on the database worker.
class M3uBolumYazici {
public:
    virtual ~M3uBolumYazici() = default;
    // Adds an entry at the end of its section. An undecided one can be moved later by its
    // number among the undecided entries.
    virtual void ekle(const Kanal& kanal, bool kararsiz) = 0;
    // An undecided entry as it was added.
    virtual Kanal kararsiziOku(std::size_t kararsizSirasi) = 0;
    // Replaces an undecided entry by its form in another section; it keeps its place in the
    // playlist's order.
    virtual void tasi(std::size_t kararsizSirasi, const Kanal& kanal) = 0;
    // The guide address of the playlist's header, stored with the entries.
    virtual void akisAdresiniYaz(const QString& adres) = 0;
};

// A page of entries, and where the one after it starts: the catalog row of its last entry, in the
// order pages are read (none for a section held in memory, or for an empty page).
struct KanalSayfasi {
    QList<Kanal> kanallar;
    std::optional<qint64> sonSira;
};

// The local catalog store: the database "zarvo_katalog.db" (entries of M3U playlists,
// favourites, resume records, downloads, sync and change stamps) and the in-memory sections
// of panel playlists for the run. All SQL runs on the single database worker, one job per
// transaction; the in-memory sections and the mode are touched on the user-interface thread
// only. The store passes every database error to its caller.
class YerelKatalog {
public:
    static inline const QString dosyaAdi = QStringLiteral("zarvo_katalog.db");
    static constexpr int semaSurumu = 19;

    // Nothing is opened here; the first operation that needs SQL opens the file.
    explicit YerelKatalog(const QString& klasor = veritabaniKlasoru());
    ~YerelKatalog();
    YerelKatalog(const YerelKatalog&) = delete;
    YerelKatalog& operator=(const YerelKatalog&) = delete;

    // The adult filter of reads that are given no mode.
    YetiskinKipi kip = YetiskinKipi::gizle;

    // Reads of entries. A section held in memory is answered from memory without SQL.
    QCoro::Task<qint64> adet(QString liste, Bolum bolum, std::optional<YetiskinKipi> kip = std::nullopt);
    QCoro::Task<qint64> diziSayisi(QString liste, std::optional<YetiskinKipi> kip = std::nullopt);
    QCoro::Task<QList<Kanal>> kanallar(QString liste, Bolum bolum, QString arama, qint64 ofset,
                                       QString kategori = {}, std::optional<YetiskinKipi> kip = std::nullopt);
    // The page after the entry at catalog row `sonrasi` (the `sonSira` of the page before): the
    // same entries as the page at `ofset` while the section is unchanged, found through the index
    // instead of by counting every row before them. Without `sonrasi`, or for a section held in
    // memory, the page at `ofset`.
    QCoro::Task<KanalSayfasi> kanalSayfasi(QString liste, Bolum bolum, QString arama, qint64 ofset,
                                           std::optional<qint64> sonrasi, QString kategori = {},
                                           std::optional<YetiskinKipi> kip = std::nullopt);
    QCoro::Task<QList<Kanal>> diziBasliklari(QString liste, QString arama, qint64 ofset,
                                             QString kategori = {},
                                             std::optional<YetiskinKipi> kip = std::nullopt);
    QCoro::Task<QList<Kanal>> diziBolumleri(QString liste, QString seriAdi,
                                            std::optional<YetiskinKipi> kip = std::nullopt);
    QCoro::Task<QList<KategoriSayisi>> kategoriler(QString liste, Bolum bolum, bool dizi,
                                                   std::optional<YetiskinKipi> kip = std::nullopt);

    // Writes of entries and stamps. `bolumuYaz` replaces the section `bolum` by `ogeler`, entries of
    // that section, stored or (with `bellekte`) held in memory for the run.
    QCoro::Task<> bolumuYaz(QString liste, Bolum bolum, QList<Kanal> ogeler, bool bellekte = false);
    // Rewrites the four sections of an M3U playlist, with their sync times, in one transaction,
    // from the entries `kaynak` hands over while it runs on the database worker: they are written
    // as they come and never gathered. When `kaynak` or a write fails, the catalog stays as it was.
    QCoro::Task<M3uYazimi> m3uYaz(QString liste, std::function<void(M3uBolumYazici&)> kaynak);
    QCoro::Task<DegisimDamgasi> damgaOku(QString liste);
    QCoro::Task<> damgaYaz(QString liste, std::optional<qint64> boyut, QString degisim, QString etiket,
                           std::optional<QString> govdeOzeti = std::nullopt);
    QCoro::Task<> esitlemeZamaniniTazele(QString liste);
    QCoro::Task<bool> esitlendiMi(QString liste);
    QCoro::Task<std::optional<QDateTime>> sonEsitleme(QString liste, Bolum bolum);
    QCoro::Task<QString> akisAdresiOku(QString liste);
    QCoro::Task<> akisAdresiYaz(QString liste, QString adres);
    QCoro::Task<QSet<QString>> kanalKimlikleri(QString liste);
    QList<Bolum> bellektekiBolumler(const QString& liste) const;
    QCoro::Task<> diskKalintisiniSil(QString liste);

    // Favourites.
    QCoro::Task<bool> favoriMi(QString liste, Kanal kanal);
    QCoro::Task<bool> favoriDegistir(QString liste, Kanal kanal);
    QCoro::Task<QList<Kanal>> favoriler(QString liste, std::optional<Bolum> bolum = std::nullopt,
                                        std::optional<YetiskinKipi> kip = std::nullopt);
    QCoro::Task<qint64> favoriSayisi(QString liste);
    QCoro::Task<QMap<Bolum, qint64>> favoriSayilari(QString liste);
    QCoro::Task<QSet<QString>> kayipFavoriler(QString liste);
    QCoro::Task<> favorileriTazele(QString liste);

    // Resume records.
    QCoro::Task<std::optional<Izleme>> izlemeOku(QString liste, QString adres);
    QCoro::Task<> izlemeYaz(QString liste, Izleme izleme);
    QCoro::Task<> izlemeSil(QString liste, QString adres);
    QCoro::Task<QList<Izleme>> izlemeler(QString liste, int sinir);
    QCoro::Task<qint64> izlemeSayisi(QString liste);

    // Download records of all playlists, newest first.
    QCoro::Task<QList<Indirme>> indirmeler();
    QCoro::Task<> indirmeYaz(Indirme indirme);
    QCoro::Task<> indirmeSil(QString adres);

private:
    // The opening step, inside one exclusive transaction: creation, upgrade or nothing.
    static void _semayiHazirla(sqlite3* db);
    static void _tablolariKur(sqlite3* db);
    static void _siraDizinleriniKur(sqlite3* db);
    static void _dizinleriDenetle(sqlite3* db);
    static void _eksikSutunlariEkle(sqlite3* db);
    static void _favoriBayraginiTazele(sqlite3* db);
    static void _kayitBayraklariniDoldur(sqlite3* db);

    // Every row of the statement `sql` (of the table kanal or favori) as an entry, in one job.
    QCoro::Task<QList<Kanal>> _girisleriOku(QString sql, QVariantList degerler);
    static QString _bellekAnahtari(const QString& liste, Bolum bolum);
    BellekBolumu* _bellekte(const QString& liste, Bolum bolum) const;
    bool _bellekteBaskaBolumVar(const QString& liste) const;
    YetiskinKipi _kipi(std::optional<YetiskinKipi> verilen) const { return verilen.value_or(kip); }

    std::map<QString, std::shared_ptr<BellekBolumu>> _bellek;
    std::unique_ptr<VeritabaniIscisi> _isci;
};

} // namespace zarvo
