// Favourites and resume records of the catalog.

#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/satir_okuma.h"
#include "app/icerik/yerel_katalog.h"

namespace zarvo {

namespace {

void tekSatirCalistir(sqlite3* db, const QString& sql, const QVariantList& degerler) {
    Komut komut(db, sql);
    komut.baglaListe(degerler);
    komut.calistir();
}

QSet<QString> metinKumesi(sqlite3* db, const QString& sql, const QVariantList& degerler) {
    Komut komut(db, sql);
    komut.baglaListe(degerler);
    QSet<QString> kume;
    while (komut.adim()) {
        kume.insert(komut.metin(0));
    }
    return kume;
}

std::optional<Satir> ilkSatir(sqlite3* db, const QString& sql, const QVariantList& degerler) {
    Komut komut(db, sql);
    komut.baglaListe(degerler);
    if (!komut.adim()) {
        return std::nullopt;
    }
    return komut.satir();
}

// The favourite's row takes over the entry's 14 columns (its own time of adding stays) and
// loses its lost mark.
void favoriyiBagla(sqlite3* db, const QString& liste, const QString& eskiAdres, const Satir& yeniSatir) {
    // Builds one "column = ?" per entry column in the row's own order, matching the positions
    // baglaSatir fills from 1 upward. The playlist and the old address therefore take the next two
    // positions: with the 14 entry columns, the playlist binds at 15 and the old address at 16.
    QStringList atamalar;
    for (const auto& [sutun, deger] : yeniSatir) {
        atamalar.append(sutun + QStringLiteral(" = ?"));
    }
    // The WHERE uses the old address while SET may carry a different one. This lets a favourite
    // matched by name move to its entry's current address.
    Komut komut(db, QStringLiteral("UPDATE favori SET ") + atamalar.join(QStringLiteral(", ")) +
                        QStringLiteral(", kayip = 0 WHERE liste_kimligi = ? AND adres = ?"));
    komut.baglaSatir(yeniSatir);
    komut.bagla(int(yeniSatir.size()) + 1, liste);
    komut.bagla(int(yeniSatir.size()) + 2, eskiAdres);
    komut.calistir();
}

void kayipIsaretle(sqlite3* db, const QString& liste, const QString& adres) {
    tekSatirCalistir(db, QStringLiteral("UPDATE favori SET kayip = 1 WHERE liste_kimligi = ? AND adres = ?"),
                     {liste, adres});
}

// Every pair named `sutun` gets the new value. If no pair has that name, the row is left as it is
// and no column is added.
void sutunuDegistir(Satir& satir, const QString& sutun, const QVariant& deger) {
    for (auto& [ad, eski] : satir) {
        if (ad == sutun) {
            eski = deger;
        }
    }
}

} // namespace

QCoro::Task<bool> YerelKatalog::favoriMi(QString liste, Kanal kanal) {
    // Only the address is captured. A favourite is keyed by playlist and address, so the entry's
    // other fields play no part in the check.
    auto is = _isci->yap([liste, adres = kanal.adres()](sqlite3* db) {
        return ilkSatir(db,
                        QStringLiteral("SELECT 1 FROM favori WHERE liste_kimligi = ? AND adres = ? LIMIT 1"),
                        {liste, adres})
            .has_value();
    });
    co_return co_await is;
}

QCoro::Task<bool> YerelKatalog::favoriDegistir(QString liste, Kanal kanal) {
    // One job: nothing can come between the look-up and the change.
    auto is = _isci->yap([liste, kanal](sqlite3* db) {
        // The same key serves the look-up and the delete. Both run in the worker job, so the
        // toggle reads and writes the same row.
        const QVariantList anahtar{liste, kanal.adres()};
        if (ilkSatir(db, QStringLiteral("SELECT 1 FROM favori WHERE liste_kimligi = ? AND adres = ? LIMIT 1"),
                     anahtar)) {
            tekSatirCalistir(db, QStringLiteral("DELETE FROM favori WHERE liste_kimligi = ? AND adres = ?"),
                             anahtar);
            // The result is the state after the toggle: false means it was removed, true means it
            // was added.
            return false;
        }
        // The new row is the entry's columns plus a cleared lost mark and the adding time in
        // milliseconds since the epoch. favoriler sorts by that time.
        Satir satir = kanalSatira(kanal, liste);
        satir.emplace_back(QStringLiteral("kayip"), 0);
        satir.emplace_back(QStringLiteral("eklenme"), QDateTime::currentMSecsSinceEpoch());
        Komut ekle(db, satirEkleme(QStringLiteral("INSERT OR REPLACE INTO favori"), satir));
        ekle.baglaSatir(satir);
        ekle.calistir();
        return true;
    });
    co_return co_await is;
}

QCoro::Task<QList<Kanal>> YerelKatalog::favoriler(QString liste, std::optional<Bolum> bolum,
                                                  std::optional<YetiskinKipi> kip) {
    // The section filter is optional, so without `bolum` favourites of every section come back.
    // The adult filter uses the given mode, or the store's `kip` when none is given.
    KosulListesi kosul({QStringLiteral("liste_kimligi = ?")}, {liste});
    if (bolum) {
        kosul.ekle(QStringLiteral("bolum = ?"), bolumAdi(*bolum));
    }
    kosul.ekle(bayrakKosulu(_kipi(kip)));
    return _girisleriOku(QStringLiteral("SELECT * FROM favori WHERE ") + kosul.metin() +
                             QStringLiteral(" ORDER BY eklenme DESC"),
                         kosul.degerler());
}

// Unlike favoriler, this count and favoriSayilari, izlemeler and izlemeSayisi always filter by the
// store's `kip`.
QCoro::Task<qint64> YerelKatalog::favoriSayisi(QString liste) {
    KosulListesi kosul({QStringLiteral("liste_kimligi = ?")}, {liste});
    kosul.ekle(bayrakKosulu(kip));
    auto is =
        _isci->yap([sql = QStringLiteral("SELECT COUNT(*) c FROM favori WHERE ") + kosul.metin(),
                    degerler = kosul.degerler()](sqlite3* db) { return sayiSorgula(db, sql, degerler); });
    co_return co_await is;
}

QCoro::Task<QMap<Bolum, qint64>> YerelKatalog::favoriSayilari(QString liste) {
    // The trailing spaces keep the parts apart. With a flag condition the text reads "...
    // liste_kimligi = ? AND <flag> GROUP BY bolum"; without one, "... liste_kimligi = ? GROUP BY
    // bolum".
    QString sql = QStringLiteral("SELECT bolum, COUNT(*) adet FROM favori WHERE liste_kimligi = ? ");
    if (const auto bayrak = bayrakKosulu(kip)) {
        sql += QStringLiteral("AND ") + *bayrak + QLatin1Char(' ');
    }
    sql += QStringLiteral("GROUP BY bolum");
    auto is = _isci->yap([sql, liste](sqlite3* db) {
        Komut komut(db, sql);
        komut.baglaHepsi(liste);
        QMap<Bolum, qint64> sayilar;
        while (komut.adim()) {
            // A row whose section name bolumCozumle cannot read is skipped, so the map holds only
            // known sections. A section with no favourites has no key.
            if (const auto bolum = bolumCozumle(komut.metin(0))) {
                sayilar.insert(*bolum, komut.sayi(1));
            }
        }
        return sayilar;
    });
    co_return co_await is;
}

// These are the addresses favorileriTazele marked lost: favourites it could not match to a current
// entry.
QCoro::Task<QSet<QString>> YerelKatalog::kayipFavoriler(QString liste) {
    auto is = _isci->yap([liste](sqlite3* db) {
        return metinKumesi(
            db, QStringLiteral("SELECT adres FROM favori WHERE liste_kimligi = ? AND kayip = 1"), {liste});
    });
    co_return co_await is;
}

// Matches each favourite of the playlist against the current entries. A match copies the entry's
// columns into the favourite and clears its lost mark; no match sets the mark.
QCoro::Task<> YerelKatalog::favorileriTazele(QString liste) {
    // The in-memory sections are immutable once built; their address and name indexes are read
    // on the worker, kept alive by these references.
    std::map<Bolum, std::shared_ptr<const BellekBolumu>> bellektekiler;
    // The references are taken on the user-interface thread, where `_bellek` may be touched. The
    // captured pointers keep the sections alive for the job even if `_bellek` drops them
    // meanwhile.
    for (Bolum bolum : bellektekiBolumler(liste)) {
        bellektekiler.emplace(bolum, _bellek.at(_bellekAnahtari(liste, bolum)));
    }
    auto is = _isci->yap([liste, bellektekiler](sqlite3* db) {
        // All favourites are read first, and their statement is finished at the closing brace,
        // before any UPDATE on favori runs. The loop below therefore never changes the table under
        // an open read.
        std::vector<Satir> favoriler;
        {
            Komut komut(db, QStringLiteral("SELECT * FROM favori WHERE liste_kimligi = ?"));
            komut.baglaHepsi(liste);
            while (komut.adim()) {
                favoriler.push_back(komut.satir());
            }
        }
        for (const Satir& favori : favoriler) {
            const QString adres = satirMetni(favori, QLatin1String("adres"));
            const QString ad = satirMetni(favori, QLatin1String("ad"));
            // A series favourite is matched by its series name against the stored series entries,
            // never against memory. Only its logo is refreshed.
            if (adres.startsWith(seriOneki)) {
                const auto bolum =
                    ilkSatir(db,
                             QStringLiteral("SELECT logo FROM kanal INDEXED BY i_kanal_seri WHERE "
                                            "liste_kimligi = ? AND bolum = ? "
                                            "AND seri_adi = ? LIMIT 1"),
                             {liste, bolumAdi(Bolum::dizi), satirMetni(favori, QLatin1String("seri_adi"))});
                if (bolum) {
                    tekSatirCalistir(
                        db,
                        QStringLiteral("UPDATE favori SET kayip = 0, logo = ? WHERE liste_kimligi = ? "
                                       "AND adres = ?"),
                        {satirMetni(*bolum, QLatin1String("logo")), liste, adres});
                } else {
                    kayipIsaretle(db, liste, adres);
                }
                continue;
            }
            const auto bolum = bolumCozumle(satirMetni(favori, QLatin1String("bolum")));
            // A section held in memory is searched there by address, then by name. The name
            // fallback is skipped for an empty name, so an unnamed favourite matches by address
            // alone.
            if (bolum && bellektekiler.contains(*bolum)) {
                const BellekBolumu& bellekte = *bellektekiler.at(*bolum);
                const Kanal* bulunan = bellekte.adresle(adres);
                if (!bulunan && !ad.isEmpty()) {
                    bulunan = bellekte.adla(ad);
                }
                if (bulunan) {
                    favoriyiBagla(db, liste, adres, kanalSatira(*bulunan, liste));
                } else {
                    kayipIsaretle(db, liste, adres);
                }
                continue;
            }
            // When some sections are in memory but not this one, the favourite is left untouched,
            // lost mark included. When no section is in memory, or the section name is unreadable,
            // it is looked up in the stored entries below.
            if (bolum && !bellektekiler.empty()) {
                // Its section has not been loaded in this run.
                continue;
            }
            auto satir = ilkSatir(db,
                                  QStringLiteral("SELECT * FROM kanal INDEXED BY i_kanal_adres WHERE "
                                                 "liste_kimligi = ? AND adres = ? LIMIT 1"),
                                  {liste, adres});
            if (!satir && !ad.isEmpty()) {
                // The name fallback is not limited to the favourite's section. The first stored
                // entry of the playlist with that name wins.
                satir = ilkSatir(db,
                                 QStringLiteral("SELECT * FROM kanal INDEXED BY i_kanal_ad WHERE "
                                                "liste_kimligi = ? AND ad = ? LIMIT 1"),
                                 {liste, ad});
            }
            if (!satir) {
                kayipIsaretle(db, liste, adres);
                continue;
            }
            QString yeniAdres = satirMetni(*satir, QLatin1String("adres"));
            // An empty address on the found row would lose the favourite's key, so the old address
            // is kept.
            if (yeniAdres.isEmpty()) {
                yeniAdres = adres;
            }
            // Passing the row through Kanal gives the same columns kanalSatira makes for
            // favourites. For example, a favourite at address A whose entry is found by name at
            // address B is rewritten with adres = B where adres = A.
            Satir yeniSatir = kanalSatira(kanalSatirdan(*satir), liste);
            sutunuDegistir(yeniSatir, QStringLiteral("adres"), yeniAdres);
            favoriyiBagla(db, liste, adres, yeniSatir);
        }
    });
    co_await is;
}

// Resume records.

QCoro::Task<std::optional<Izleme>> YerelKatalog::izlemeOku(QString liste, QString adres) {
    auto is = _isci->yap([liste, adres](sqlite3* db) -> std::optional<Izleme> {
        const auto satir =
            ilkSatir(db, QStringLiteral("SELECT * FROM izleme WHERE liste_kimligi = ? AND adres = ? LIMIT 1"),
                     {liste, adres});
        if (!satir) {
            return std::nullopt;
        }
        // A missing record yields nullopt, not a default position.
        return Izleme::satirdan(*satir);
    });
    co_return co_await is;
}

QCoro::Task<> YerelKatalog::izlemeYaz(QString liste, Izleme izleme) {
    auto is = _isci->yap([liste, izleme](sqlite3* db) {
        if (!Izleme::kaydedilirMi(izleme.bolum, izleme.konum, izleme.sure)) {
            // A finished or too short position removes an older record.
            tekSatirCalistir(db, QStringLiteral("DELETE FROM izleme WHERE liste_kimligi = ? AND adres = ?"),
                             {liste, izleme.adres});
            return;
        }
        // Under SQLite's INSERT OR REPLACE, a row that conflicts on a unique key is deleted before
        // the insert. A newer position can then take an older record's place.
        const Satir satir = izleme.satira(liste);
        Komut ekle(db, satirEkleme(QStringLiteral("INSERT OR REPLACE INTO izleme"), satir));
        ekle.baglaSatir(satir);
        ekle.calistir();
    });
    co_await is;
}

QCoro::Task<> YerelKatalog::izlemeSil(QString liste, QString adres) {
    auto is = _isci->yap([liste, adres](sqlite3* db) {
        tekSatirCalistir(db, QStringLiteral("DELETE FROM izleme WHERE liste_kimligi = ? AND adres = ?"),
                         {liste, adres});
    });
    co_await is;
}

QCoro::Task<QList<Izleme>> YerelKatalog::izlemeler(QString liste, int sinir) {
    KosulListesi kosul({QStringLiteral("liste_kimligi = ?")}, {liste});
    kosul.ekle(bayrakKosulu(kip));
    QVariantList degerler = kosul.degerler();
    // The limit is bound after the condition values because its placeholder comes last in the
    // statement. In SQLite a negative limit means no limit.
    degerler << sinir;
    auto is = _isci->yap([sql = QStringLiteral("SELECT * FROM izleme WHERE ") + kosul.metin() +
                                QStringLiteral(" ORDER BY guncelleme DESC LIMIT ?"),
                          degerler](sqlite3* db) {
        Komut komut(db, sql);
        komut.baglaListe(degerler);
        QList<Izleme> kayitlar;
        while (komut.adim()) {
            // Rows come most recently updated first, so a limit of n keeps the n latest positions.
            kayitlar.append(Izleme::satirdan(komut.satir()));
        }
        return kayitlar;
    });
    co_return co_await is;
}

// Counts with the same playlist and adult filter as izlemeler, but without a limit.
QCoro::Task<qint64> YerelKatalog::izlemeSayisi(QString liste) {
    KosulListesi kosul({QStringLiteral("liste_kimligi = ?")}, {liste});
    kosul.ekle(bayrakKosulu(kip));
    auto is =
        _isci->yap([sql = QStringLiteral("SELECT COUNT(*) c FROM izleme WHERE ") + kosul.metin(),
                    degerler = kosul.degerler()](sqlite3* db) { return sayiSorgula(db, sql, degerler); });
    co_return co_await is;
}

} // namespace zarvo
