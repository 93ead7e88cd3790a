// Creation and upgrade of the catalog's tables, run once when the file is opened.

#include "app/icerik/katalog_ozeti.h"
#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/metin_katlama.h"
#include "app/icerik/yerel_katalog.h"

#include <QStringList>
#include <sqlite3.h>

namespace zarvo {

namespace {

// The 14 entry columns that `kanal` and `favori` share.
const char* const kanalSutunlari = "liste_kimligi TEXT NOT NULL,"
                                   "kimlik TEXT NOT NULL,"
                                   "ad TEXT NOT NULL,"
                                   "bolum TEXT NOT NULL,"
                                   "kategori TEXT NOT NULL DEFAULT '',"
                                   "logo TEXT NOT NULL DEFAULT '',"
                                   "adres TEXT NOT NULL,"
                                   "arsiv_gun INTEGER NOT NULL DEFAULT 0,"
                                   "catchup_kaynagi TEXT NOT NULL DEFAULT '',"
                                   "catchup_kipi TEXT NOT NULL DEFAULT '',"
                                   "seri_adi TEXT NOT NULL DEFAULT '',"
                                   "sezon INTEGER NOT NULL DEFAULT 0,"
                                   "bolum_no INTEGER NOT NULL DEFAULT 0,"
                                   "yetiskin INTEGER NOT NULL DEFAULT 0";

// The first version whose resume and download records keep the entry's adult result.
constexpr int kayitBayragiSurumu = 18;
// The first version whose entries and series keep their names folded as searches compare them.
constexpr int aramaKatlamasiSurumu = 19;

// The indexes of kanal that the reads walk, by name. A file may lack one or hold it on other
// columns (another build wrote it): each is built again at opening, so no read meets a missing
// index.
struct KanalDizini {
    // The index name, used both to read the index's columns and to drop and create it.
    const char* ad;
    // Written exactly as dizinSutunlari joins names, with ", " between them, because the check
    // compares the two strings; any other spacing would rebuild the index at every opening.
    const char* sutunlar;
};
// _dizinleriDenetle checks each entry at every opening, so adding an index here builds it in
// existing files without a version step.
constexpr KanalDizini kanalDizinleri[] = {
    {"i_kanal_seri", "liste_kimligi, seri_adi, sezon, bolum_no"},
    // The sort indexes.
    {"i_kanal_bolum", "liste_kimligi, bolum, kategori"},
    {"i_kanal_yetiskin", "liste_kimligi, bolum, yetiskin"},
    // A page or a search in entry order when no adult condition applies.
    {"i_kanal_sira", "liste_kimligi, bolum"},
    // The favourites' re-linking looks entries up by address and by name.
    {"i_kanal_adres", "liste_kimligi, adres"},
    {"i_kanal_ad", "liste_kimligi, ad"},
};

QString dizinSutunlari(sqlite3* db, const QString& dizin) {
    Komut komut(db, QStringLiteral("PRAGMA index_info(%1)").arg(dizin));
    QStringList sutunlar;
    while (komut.adim()) {
        sutunlar.append(komut.metin(2));
    }
    return sutunlar.join(QLatin1String(", "));
}

// A file whose version was never set reads 0, which _semayiHazirla treats as a new file. If no row
// comes back, the result is also 0.
int kullaniciSurumu(sqlite3* db) {
    Komut komut(db, QStringLiteral("PRAGMA user_version"));
    return komut.adim() ? int(komut.sayi(0)) : 0;
}

QStringList tabloSutunlari(sqlite3* db, const QString& tablo) {
    Komut komut(db, QStringLiteral("PRAGMA table_info(%1)").arg(tablo));
    QStringList sutunlar;
    while (komut.adim()) {
        sutunlar.append(komut.metin(1));
    }
    return sutunlar;
}

// The text is read before its byte count, as SQLite asks, so the count is that of the UTF-16 form.
// Bytes divided by sizeof(QChar) gives the character count. An SQL NULL gives a null pointer and
// the result 0.
void yetiskinIsareti(sqlite3_context* baglam, int, sqlite3_value** degerler) {
    const auto* metin = static_cast<const QChar*>(sqlite3_value_text16(degerler[0]));
    const int uzunluk = sqlite3_value_bytes16(degerler[0]) / int(sizeof(QChar));
    sqlite3_result_int(baglam, metin && Kanal::yetiskinIsaretiMi(QString(metin, uzunluk)) ? 1 : 0);
}

// The folded text is a local, so SQLITE_TRANSIENT makes SQLite copy it before the QString is
// destroyed. An SQL NULL argument is not folded and gives the text of an empty QString.
void aramaKatlamasiIslevi(sqlite3_context* baglam, int, sqlite3_value** degerler) {
    const auto* metin = static_cast<const QChar*>(sqlite3_value_text16(degerler[0]));
    const int uzunluk = sqlite3_value_bytes16(degerler[0]) / int(sizeof(QChar));
    const QString katli = metin ? aramaKatlamasi(QString(metin, uzunluk)) : QString();
    sqlite3_result_text16(baglam, katli.utf16(), int(katli.size() * qsizetype(sizeof(QChar))),
                          SQLITE_TRANSIENT);
}

} // namespace

// Both functions belong to the connection, not the file, so they are registered at every opening,
// before any step below. The UPDATE at the end of this method calls arama_katlamasi.
void YerelKatalog::_semayiHazirla(sqlite3* db) {
    // The keyword test of the adult filters, the same as on the entries in memory.
    denetle(db, sqlite3_create_function_v2(db, yetiskinIsleviAdi.data(), 1,
                                           SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                           yetiskinIsareti, nullptr, nullptr, nullptr));
    // The search form of names, for the rows a file of an earlier version holds.
    denetle(db, sqlite3_create_function_v2(db, "arama_katlamasi", 1,
                                           SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                           aramaKatlamasiIslevi, nullptr, nullptr, nullptr));
    // All the steps, and the version stamp written at the end, run in one transaction. onayla at
    // the very end is the only commit here.
    Islem islem(db, Islem::Tur::ozel);
    const int surum = kullaniciSurumu(db);
    // Version 0 means a new file: every table is created and none of the record back-fills below
    // apply.
    if (surum == 0) {
        _tablolariKur(db);
    } else if (surum >= 14 && surum < semaSurumu) {
        // Version 14 predates liste_bilgi.boyut; versions 15 and later already have it.
        if (surum == 14) {
            sqlCalistir(
                db, QStringLiteral("ALTER TABLE liste_bilgi ADD COLUMN boyut INTEGER NOT NULL DEFAULT 0"));
        }
        // The checks are cumulative: a version-14 file takes every step from here down, a
        // version-16 file only the summary step and the missing columns.
        if (surum <= 15) {
            _siraDizinleriniKur(db);
        }
        if (surum <= 16) {
            // The entries stay; their summary is worked out from them once.
            KanalOzeti::tabloyuKur(db);
            // The summary table is created empty, then built from the entries that are already
            // there.
            KanalOzeti::yenidenKur(db);
        }
        // Adds every later column still missing in the kept tables. Each one is checked by name,
        // so running this on an up-to-date table changes nothing.
        _eksikSutunlariEkle(db);
    } else if (surum < semaSurumu) {
        // Files from before version 14 (any other version below semaSurumu) lose the entries, sync
        // times, programme data and list info. favori, izleme and indirme are not dropped.
        sqlCalistir(db, QStringLiteral("DROP TABLE IF EXISTS kanal;"
                                       "DROP TABLE IF EXISTS esitleme;"
                                       "DROP TABLE IF EXISTS program;"
                                       "DROP TABLE IF EXISTS liste_bilgi;"));
        // The creation keeps the favourites, resume records and downloads that exist.
        _tablolariKur(db);
        // The kept favori, izleme and indirme tables may predate later columns. This must run
        // before _favoriBayraginiTazele, which writes favori.yetiskin.
        _eksikSutunlariEkle(db);
        _favoriBayraginiTazele(db);
    }
    // A file stamped with a version above semaSurumu skips every upgrade branch and this index
    // check.
    if (surum <= semaSurumu) {
        _dizinleriDenetle(db);
    }
    // Versions 1 to 17. For a file that was just rebuilt from before version 14, kanal is empty
    // here, so every record falls back to the keyword test in _kayitBayraklariniDoldur.
    if (surum > 0 && surum < kayitBayragiSurumu) {
        _kayitBayraklariniDoldur(db);
    }
    // Versions 1 to 18 get their folded names filled from the stored names. Only summary rows with
    // a series name are touched.
    if (surum > 0 && surum < aramaKatlamasiSurumu) {
        sqlCalistir(db, QStringLiteral("UPDATE kanal SET katli_ad = arama_katlamasi(ad);"
                                       "UPDATE kanal_ozeti SET katli_seri_adi = arama_katlamasi(seri_adi) "
                                       "WHERE seri_adi <> ''"));
    }
    // Any version other than semaSurumu is stamped with it, including a higher one from a newer
    // file.
    if (surum != semaSurumu) {
        sqlCalistir(db, QStringLiteral("PRAGMA user_version = %1").arg(semaSurumu));
    }
    islem.onayla();
}

// Every CREATE uses IF NOT EXISTS. After the drops in _semayiHazirla, only the dropped tables are
// made again, and the favourites, resume records and downloads keep their rows.
void YerelKatalog::_tablolariKur(sqlite3* db) {
    // The entry table takes the shared columns plus an AUTOINCREMENT id and the folded name.
    // Nothing here makes an address unique within a list.
    sqlCalistir(db,
                QStringLiteral("CREATE TABLE IF NOT EXISTS kanal ("
                               "id INTEGER PRIMARY KEY AUTOINCREMENT, %1, katli_ad TEXT NOT NULL DEFAULT '')")
                    .arg(QLatin1String(kanalSutunlari)));
    KanalOzeti::tabloyuKur(db);
    // One row per list and section, holding the time and count of its last sync.
    sqlCalistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS esitleme ("
                                   "liste_kimligi TEXT NOT NULL,"
                                   "bolum TEXT NOT NULL,"
                                   "zaman INTEGER NOT NULL,"
                                   "adet INTEGER NOT NULL,"
                                   "PRIMARY KEY (liste_kimligi, bolum))"));
    // One favourite per address within a list. It also holds kayip and the time it was added, on
    // top of the shared entry columns.
    sqlCalistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS favori (%1,"
                                   "kayip INTEGER NOT NULL DEFAULT 0,"
                                   "eklenme INTEGER NOT NULL,"
                                   "PRIMARY KEY (liste_kimligi, adres))")
                        .arg(QLatin1String(kanalSutunlari)));
    // One resume record per list and address, holding the position, duration and update time.
    sqlCalistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS izleme ("
                                   "liste_kimligi TEXT NOT NULL,"
                                   "adres TEXT NOT NULL,"
                                   "ad TEXT NOT NULL,"
                                   "bolum TEXT NOT NULL,"
                                   "kategori TEXT NOT NULL DEFAULT '',"
                                   "logo TEXT NOT NULL DEFAULT '',"
                                   "konum INTEGER NOT NULL,"
                                   "sure INTEGER NOT NULL DEFAULT 0,"
                                   "guncelleme INTEGER NOT NULL,"
                                   "yetiskin INTEGER NOT NULL DEFAULT 0,"
                                   "PRIMARY KEY (liste_kimligi, adres))"));
    // The key is the address alone, so two lists cannot hold downloads of the same address.
    // izlenme is the only nullable column.
    sqlCalistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS indirme ("
                                   "liste_kimligi TEXT NOT NULL,"
                                   "kimlik TEXT NOT NULL,"
                                   "ad TEXT NOT NULL,"
                                   "bolum TEXT NOT NULL,"
                                   "kategori TEXT NOT NULL DEFAULT '',"
                                   "logo TEXT NOT NULL DEFAULT '',"
                                   "adres TEXT PRIMARY KEY,"
                                   "seri_adi TEXT NOT NULL DEFAULT '',"
                                   "sezon INTEGER NOT NULL DEFAULT 0,"
                                   "bolum_no INTEGER NOT NULL DEFAULT 0,"
                                   "dosya_yolu TEXT NOT NULL,"
                                   "boyut INTEGER NOT NULL DEFAULT 0,"
                                   "indirilen INTEGER NOT NULL DEFAULT 0,"
                                   "durum TEXT NOT NULL DEFAULT 'bekliyor',"
                                   "hata TEXT NOT NULL DEFAULT '',"
                                   "olusturma INTEGER NOT NULL,"
                                   "izlenme INTEGER,"
                                   "yetiskin INTEGER NOT NULL DEFAULT 0)"));
    // One row per list. boyut is the column that the version-14 step adds to older files.
    sqlCalistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS liste_bilgi ("
                                   "liste_kimligi TEXT PRIMARY KEY,"
                                   "akis_adresi TEXT NOT NULL DEFAULT '',"
                                   "etiket TEXT NOT NULL DEFAULT '',"
                                   "degisim TEXT NOT NULL DEFAULT '',"
                                   "govde_ozeti TEXT NOT NULL DEFAULT '',"
                                   "boyut INTEGER NOT NULL DEFAULT 0)"));
}

// Only reached from versions 15 and below. It drops first because the names may exist on other
// columns. The check at opening then finds these two matching and leaves them.
void YerelKatalog::_siraDizinleriniKur(sqlite3* db) {
    sqlCalistir(db,
                QStringLiteral("DROP INDEX IF EXISTS i_kanal_bolum;"
                               "DROP INDEX IF EXISTS i_kanal_yetiskin;"
                               "CREATE INDEX i_kanal_bolum ON kanal (liste_kimligi, bolum, kategori);"
                               "CREATE INDEX i_kanal_yetiskin ON kanal (liste_kimligi, bolum, yetiskin);"));
}

void YerelKatalog::_dizinleriDenetle(sqlite3* db) {
    for (const KanalDizini& dizin : kanalDizinleri) {
        const QString ad = QLatin1String(dizin.ad);
        const QString sutunlar = QLatin1String(dizin.sutunlar);
        if (dizinSutunlari(db, ad) == sutunlar) {
            continue;
        }
        sqlCalistir(
            db, QStringLiteral("DROP INDEX IF EXISTS %1; CREATE INDEX %1 ON kanal (%2)").arg(ad, sutunlar));
    }
    // The reads that group a whole section read the summary instead; the covering indexes they
    // once read go.
    sqlCalistir(db,
                QStringLiteral("DROP INDEX IF EXISTS i_kanal_kategori; DROP INDEX IF EXISTS i_kanal_dizi;"));
}

// The entries are grouped by table, so each table's columns are read once. An entry is skipped
// when its table does not exist or the column is already there.
void YerelKatalog::_eksikSutunlariEkle(sqlite3* db) {
    struct EksikSutun {
        const char* tablo;
        const char* sutun;
        const char* tanim;
    };
    static const EksikSutun liste[] = {
        {"kanal", "katli_ad", "TEXT NOT NULL DEFAULT ''"},
        {"favori", "seri_adi", "TEXT NOT NULL DEFAULT ''"},
        {"favori", "sezon", "INTEGER NOT NULL DEFAULT 0"},
        {"favori", "bolum_no", "INTEGER NOT NULL DEFAULT 0"},
        {"favori", "kayip", "INTEGER NOT NULL DEFAULT 0"},
        {"favori", "yetiskin", "INTEGER NOT NULL DEFAULT 0"},
        {"indirme", "izlenme", "INTEGER"},
        {"indirme", "yetiskin", "INTEGER NOT NULL DEFAULT 0"},
        {"izleme", "yetiskin", "INTEGER NOT NULL DEFAULT 0"},
    };
    // The table whose column list sutunlar holds. It is empty before the first entry, so the first
    // entry always triggers a read.
    QString okunanTablo;
    QStringList sutunlar;
    for (const EksikSutun& eksik : liste) {
        const QString tablo = QLatin1String(eksik.tablo);
        if (tablo != okunanTablo) {
            sutunlar = tabloSutunlari(db, tablo);
            okunanTablo = tablo;
        }
        if (sutunlar.isEmpty() || sutunlar.contains(QLatin1String(eksik.sutun))) {
            continue;
        }
        sqlCalistir(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                            .arg(tablo, QLatin1String(eksik.sutun), QLatin1String(eksik.tanim)));
        // Keeps the cached list current, so a second entry for the same column cannot add it
        // twice.
        sutunlar.append(QLatin1String(eksik.sutun));
    }
}

// Used after a rebuild from before version 14. It only raises favori.yetiskin from 0 to 1, when
// the keyword test matches the name or the series name, and never clears a 1.
void YerelKatalog::_favoriBayraginiTazele(sqlite3* db) {
    if (tabloSutunlari(db, QStringLiteral("favori")).isEmpty()) {
        return;
    }
    sqlCalistir(db, QStringLiteral("UPDATE favori SET yetiskin = 1 WHERE yetiskin = 0 AND ((") +
                        yetiskinSql(QStringLiteral("ad")) + QStringLiteral(") OR (") +
                        yetiskinSql(QStringLiteral("seri_adi")) + QStringLiteral("))"));
}

// The subquery gives NULL when no entry of the same list and address exists, so COALESCE falls
// back to the keyword expression. LIMIT 1 is there because kanal can hold several rows of one
// address.
void YerelKatalog::_kayitBayraklariniDoldur(sqlite3* db) {
    // Records written before they kept the entry's adult result: the catalog's entry of the same
    // address holds it (Xtream flag and series name included); without one, the keyword test on
    // what the record has.
    const auto doldur = [db](const QString& tablo, const QString& sozcukler) {
        // A table without yetiskin is left as it is.
        if (!tabloSutunlari(db, tablo).contains(QLatin1String("yetiskin"))) {
            return;
        }
        sqlCalistir(db, QStringLiteral("UPDATE %1 SET yetiskin = COALESCE((SELECT k.yetiskin FROM kanal k "
                                       "WHERE k.liste_kimligi = %1.liste_kimligi AND k.adres = %1.adres "
                                       "LIMIT 1), %2)")
                            .arg(tablo, sozcukler));
    };
    // izleme has no series name, so only its name is tested.
    doldur(QStringLiteral("izleme"), yetiskinSql(QStringLiteral("ad")));
    doldur(QStringLiteral("indirme"), QStringLiteral("(") + yetiskinSql(QStringLiteral("ad")) +
                                          QStringLiteral(") OR (") + yetiskinSql(QStringLiteral("seri_adi")) +
                                          QStringLiteral(")"));
}

} // namespace zarvo
