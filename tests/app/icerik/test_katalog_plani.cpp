// Every read of the entries walks the index that bounds it, whatever the statistics say: the
// plans of the statements the reads run are checked on a playlist whose categories are
// contiguous, as real playlists list them, with the statistics the writes leave, with none, and
// with statistics that make the wrong index look best. A file that lacks an index the reads walk,
// or holds it on other columns, gets it back when it opens.

#include "tests/app/icerik/katalog_yardim.h"

#include <functional>
#include <mutex>

namespace test_katalog_plani {

using namespace zarvo;
using namespace zarvo::test;

namespace {

const QString l1 = QStringLiteral("L1");

// The statements on the table kanal that connections opened while it lives run, with their
// values in place; the EXPLAIN statements of the test's own connection are left out.
class KomutKaydi {
public:
    KomutKaydi() {
        _etkin = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&KomutKaydi::_kur));
    }
    ~KomutKaydi() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&KomutKaydi::_kur));
        _etkin = nullptr;
    }
    QStringList al() {
        std::lock_guard kilit(_kilit);
        return std::exchange(_komutlar, {});
    }

private:
    static int _kur(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &KomutKaydi::_izle, nullptr);
        return SQLITE_OK;
    }
    static int _izle(unsigned, void*, void* komut, void*) {
        char* metin = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(komut));
        const QString sql = QString::fromUtf8(metin);
        sqlite3_free(metin);
        if (sql.startsWith(QLatin1String("SELECT")) && sql.contains(QLatin1String(" FROM kanal "))) {
            std::lock_guard kilit(_etkin->_kilit);
            _etkin->_komutlar.append(sql);
        }
        return 0;
    }

    static inline KomutKaydi* _etkin = nullptr;
    std::mutex _kilit;
    QStringList _komutlar;
};

Kanal girdi(int sira, const QString& kategori, Bolum bolum = Bolum::canli, const QString& seri = {}) {
    return kanal({QStringLiteral("Kanal %1").arg(sira),
                  QStringLiteral("http://h/%1/%2").arg(bolumAdi(bolum)).arg(sira), kategori, bolum, seri,
                  1 + sira % 3, 1 + sira % 20});
}

// Three categories of 1,500 live channels one after the other, the last one adult, and 30
// series of 100 episodes in two categories.
void grupluListeyiYaz(YerelKatalog& katalog) {
    QList<Kanal> canli;
    for (const char* kategori : {"TR | Ulusal", "TR | Spor", "XXX | Gece"}) {
        for (int i = 0; i < 1500; ++i) {
            canli.append(girdi(int(canli.size()), QString::fromUtf8(kategori)));
        }
    }
    QList<Kanal> dizi;
    for (int seri = 0; seri < 30; ++seri) {
        for (int i = 0; i < 100; ++i) {
            dizi.append(girdi(int(dizi.size()),
                              seri < 15 ? QStringLiteral("Yerli") : QStringLiteral("Yabancı"), Bolum::dizi,
                              QStringLiteral("Dizi %1").arg(seri)));
        }
    }
    bitir(katalog.bolumuYaz(l1, Bolum::canli, canli));
    bitir(katalog.bolumuYaz(l1, Bolum::dizi, dizi));
}

struct Okuma {
    const char* ad;
    std::function<void(YerelKatalog&)> oku;
    // The plan of each statement on kanal the read runs, its lines joined by " | ".
    QStringList planlar;
};

} // namespace

class KatalogPlani : public KatalogTesti {
protected:
    QString plan(const QString& sql) {
        Komut komut(gozcu(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        QStringList satirlar;
        while (komut.adim()) {
            satirlar.append(komut.metin(3));
        }
        return satirlar.join(QLatin1String(" | "));
    }
};

TEST_F(KatalogPlani, HerOkumaKendiDiziniyle) {
    KomutKaydi kayit;
    grupluListeyiYaz(*katalog);
    bitir(katalog->favoriDegistir(l1, girdi(10, QStringLiteral("TR | Ulusal"))));
    bitir(katalog->favoriDegistir(l1, kanal({QStringLiteral("Dizi 3"),
                                             QStringLiteral("seri:Dizi 3"),
                                             {},
                                             Bolum::dizi,
                                             QStringLiteral("Dizi 3")})));
    // A favourite whose address is gone, found again by its name (and moved to its new address).
    const Kanal yeni = girdi(20, QStringLiteral("TR | Ulusal"));
    const Kanal eski = kanal({yeni.ad(), QStringLiteral("http://eski/20")});
    bitir(katalog->favoriDegistir(l1, eski));

    const QString sira =
        QStringLiteral("SEARCH kanal USING INDEX i_kanal_sira (liste_kimligi=? AND bolum=?)");
    const QString yetiskin = QStringLiteral(
        "SEARCH kanal USING INDEX i_kanal_yetiskin (liste_kimligi=? AND bolum=? AND yetiskin=?)");
    const QString kategori =
        QStringLiteral("SEARCH kanal USING INDEX i_kanal_bolum (liste_kimligi=? AND bolum=? AND kategori=?)");
    const auto sonra = [](QString p) {
        return p.replace(QLatin1String("=?)"), QLatin1String("=? AND rowid>?)"));
    };
    const QString spor = QStringLiteral("TR | Spor");
    const std::vector<Okuma> okumalar = {
        {"first page, adult hidden",
         [](YerelKatalog& k) { bitir(k.kanallar(l1, Bolum::canli, {}, 0, {}, YetiskinKipi::gizle)); },
         {yetiskin}},
        {"first page, all",
         [](YerelKatalog& k) { bitir(k.kanallar(l1, Bolum::canli, {}, 0, {}, YetiskinKipi::hepsi)); },
         {sira}},
        {"page by offset, adult only",
         [](YerelKatalog& k) { bitir(k.kanallar(l1, Bolum::canli, {}, 200, {}, YetiskinKipi::yalniz)); },
         {yetiskin}},
        {"category page, adult hidden",
         [&](YerelKatalog& k) { bitir(k.kanallar(l1, Bolum::canli, {}, 0, spor, YetiskinKipi::gizle)); },
         {kategori}},
        {"category page, all",
         [&](YerelKatalog& k) { bitir(k.kanallar(l1, Bolum::canli, {}, 0, spor, YetiskinKipi::hepsi)); },
         {kategori}},
        {"next category page, adult hidden",
         [&](YerelKatalog& k) {
             bitir(k.kanalSayfasi(l1, Bolum::canli, {}, 100, qint64(1600), spor, YetiskinKipi::gizle));
         },
         {sonra(kategori)}},
        {"next page, all",
         [](YerelKatalog& k) {
             bitir(k.kanalSayfasi(l1, Bolum::canli, {}, 100, qint64(100), {}, YetiskinKipi::hepsi));
         },
         {sonra(sira)}},
        {"search, adult hidden",
         [](YerelKatalog& k) {
             bitir(k.kanallar(l1, Bolum::canli, QStringLiteral("12"), 0, {}, YetiskinKipi::gizle));
         },
         {yetiskin}},
        {"search in a category, all",
         [&](YerelKatalog& k) {
             bitir(k.kanallar(l1, Bolum::canli, QStringLiteral("12"), 0, spor, YetiskinKipi::hepsi));
         },
         {kategori}},
        {"episodes of a series",
         [](YerelKatalog& k) { bitir(k.diziBolumleri(l1, QStringLiteral("Dizi 7"))); },
         {QStringLiteral("SEARCH kanal USING INDEX i_kanal_seri (liste_kimligi=? AND seri_adi=?)")}},
        {"channel ids",
         [](YerelKatalog& k) { bitir(k.kanalKimlikleri(l1)); },
         {QStringLiteral(
             "SEARCH kanal USING INDEX i_kanal_sira (liste_kimligi=?) | USE TEMP B-TREE FOR DISTINCT")}},
        {"favourites linked again",
         [&](YerelKatalog& k) {
             if (bitir(k.favoriMi(l1, yeni))) {
                 bitir(k.favoriDegistir(l1, yeni));
                 bitir(k.favoriDegistir(l1, eski));
             }
             bitir(k.favorileriTazele(l1));
         },
         {QStringLiteral("SEARCH kanal USING INDEX i_kanal_adres (liste_kimligi=? AND adres=?)"),
          QStringLiteral("SEARCH kanal USING INDEX i_kanal_ad (liste_kimligi=? AND ad=?)"),
          QStringLiteral("SEARCH kanal USING INDEX i_kanal_adres (liste_kimligi=? AND adres=?)"),
          QStringLiteral("SEARCH kanal USING INDEX i_kanal_seri (liste_kimligi=? AND seri_adi=?)")}},
    };

    struct Istatistik {
        const char* ad;
        QString betik;
    };
    // Each index claimed to single out rows by its first columns only, or at once.
    const QString yaniltici =
        QStringLiteral("DELETE FROM sqlite_stat1;"
                       "INSERT INTO sqlite_stat1 VALUES ('kanal', 'i_kanal_yetiskin', '1000000 1 1 1'),"
                       "('kanal', 'i_kanal_sira', '1000000 1 1'), ('kanal', 'i_kanal_bolum', '1000000 "
                       "1000000 1000000 1000000'),"
                       "('kanal', 'i_kanal_seri', '1000000 1000000 1000000 1000000 1000000'),"
                       "('kanal', 'i_kanal_adres', '1000000 1000000 1000000'), ('kanal', 'i_kanal_ad', "
                       "'1000000 1000000 1000000')");
    std::vector<Istatistik> istatistikler = {
        {"as the writes left them", {}},
        {"a sampled analysis", QStringLiteral("PRAGMA analysis_limit = 1000; ANALYZE kanal")},
        {"none", QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1")},
        {"misleading", QStringLiteral("ANALYZE kanal;") + yaniltici},
        // A file another build wrote: an index on other columns, or none.
        {"an index on other columns",
         QStringLiteral(
             "DROP INDEX i_kanal_bolum; CREATE INDEX i_kanal_bolum ON kanal (liste_kimligi, kategori)")},
    };
    for (const char* dizin : {"i_kanal_seri", "i_kanal_bolum", "i_kanal_yetiskin", "i_kanal_sira",
                              "i_kanal_adres", "i_kanal_ad"}) {
        istatistikler.push_back({dizin, QStringLiteral("DROP INDEX %1").arg(QLatin1String(dizin))});
    }
    for (const Istatistik& istatistik : istatistikler) {
        SCOPED_TRACE(istatistik.ad);
        if (!istatistik.betik.isEmpty()) {
            // The catalog's connection reads the statistics when it opens.
            katalog.reset();
            dosyayiKur(istatistik.betik);
            katalog = std::make_unique<YerelKatalog>(klasor.path());
        }
        for (const Okuma& okuma : okumalar) {
            SCOPED_TRACE(okuma.ad);
            kayit.al();
            okuma.oku(*katalog);
            QStringList planlar;
            for (const QString& sql : kayit.al()) {
                planlar.append(plan(sql));
            }
            EXPECT_EQ(planlar.join(QLatin1Char('\n')).toStdString(),
                      okuma.planlar.join(QLatin1Char('\n')).toStdString());
        }
    }
}

} // namespace test_katalog_plani
