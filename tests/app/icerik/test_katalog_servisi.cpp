/*
 * Drives KatalogServisi against a local HTTP server whose playlist body, status codes, ETag and
 * Last-Modified headers can be changed between syncs. The server counts every HEAD and GET. The
 * tests check what each sync writes into YerelKatalog, the stamps it stores (size, SHA-256 digest,
 * ETag, change time), and when a request is skipped or made conditional. They also check how
 * failures are classed and reported while the last good data is kept, and that two syncs of one
 * playlist do not download at the same time. The last tests cover the Xtream login derived from an
 * M3U address and syncing against a fake Xtream panel.
 */
#include "app/dil/sozluk.h"
#include "app/icerik/katalog_servisi.h"
#include "platform/kirpma.h"
#include "tests/ortak/qt_yazdir.h"
#include "tests/ortak/sahte_panel.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace test_katalog_servisi {

using namespace zarvo;
using test::tamamla;

namespace {

// The header carries a guide address. Two entries are in the Haber group and one has a /movie/
// .mp4 address; syncs of this body end with 2 live rows and 1 film row.
const std::string listeA = "#EXTM3U url-tvg=\"http://rehber.example/a.xml\"\n"
                           "#EXTINF:-1 group-title=\"Haber\",Bir\nhttp://k.example/bir.ts\n"
                           "#EXTINF:-1 group-title=\"Haber\",Iki\nhttp://k.example/iki.ts\n"
                           "#EXTINF:-1 group-title=\"Film\",Uc\nhttp://k.example/movie/uc.mp4\n";
// A single entry with no group, used as the changed body in later syncs.
const std::string listeB = "#EXTM3U\n#EXTINF:-1,Dort\nhttp://k.example/dort.ts\n";

// The hex SHA-256 of a body, in the same form as the stored govdeOzeti it is compared with.
QString ozet(const std::string& govde) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(govde), QCryptographicHash::Sha256).toHex());
}

// A provider's playlist on "/liste.m3u": what it answers can be changed between syncs, and
// every request is counted.
struct SahteListe {
    // Guards every field. The route handler runs on the server's threads while the test reads the
    // counters.
    std::mutex kilit;
    // Indexed by the GET count and clamped to the last element. For example, {listeA, listeB}
    // serves listeA and then listeB for every later download.
    std::vector<std::string> govdeler{listeA}; // one per GET in turn, the last one repeats
    // When set, it is sent as ETag, and a GET whose If-None-Match equals it gets 304 with no body.
    std::string etiket;
    // When set, it is sent as Last-Modified, and a matching If-Modified-Since gets 304. This is
    // checked after the ETag.
    std::string degisim; // Last-Modified
    std::string icerikTuru = "audio/x-mpegurl";
    int getDurumu = 200;
    // The status for HEAD only; the HEAD answer still carries the size of the next body.
    int headDurumu = 200;
    // Only the first GET waits this long, with the lock released, so other requests and the
    // counters are not blocked meanwhile.
    std::chrono::milliseconds ilkGetGecikmesi{0};
    int headSayisi = 0;
    int getSayisi = 0;
    // Raised before the optional delay and lowered after it, so two overlapping downloads would
    // show 2 in enCokSuren.
    int suren = 0;      // downloads being answered now
    int enCokSuren = 0; // the most at any one time
    // One entry per GET: If-None-Match followed by If-Modified-Since. An empty string means the
    // request was unconditional.
    std::vector<std::string> kosulluBasliklar;
};

// Members are built in declaration order. klasor must exist before katalog opens in it, and
// katalog and istemci before servis, which refers to both; servis is destroyed first.
class KatalogServisiTesti : public ::testing::Test {
protected:
    KatalogServisiTesti() {
        // cpp-httplib sends HEAD requests to this GET handler too, so both methods are told apart
        // by istek.method inside it.
        sunucu.sunucu().Get("/liste.m3u", [this](const httplib::Request& istek, httplib::Response& cevap) {
            std::unique_lock kilit(sahte.kilit);
            if (istek.method == "HEAD") {
                ++sahte.headSayisi;
                cevap.status = sahte.headDurumu;
                // The size of the body the next download gets.
                const size_t sira = std::min<size_t>(sahte.getSayisi, sahte.govdeler.size() - 1);
                cevap.set_content(sahte.govdeler[sira], sahte.icerikTuru);
                return;
            }
            // The request's position is taken and the counter advanced under the lock, so
            // concurrent GETs get distinct positions.
            const int sira = sahte.getSayisi++;
            sahte.enCokSuren = std::max(sahte.enCokSuren, ++sahte.suren);
            sahte.kosulluBasliklar.push_back(istek.get_header_value("If-None-Match") +
                                             istek.get_header_value("If-Modified-Since"));
            const std::string govde = sahte.govdeler[std::min<size_t>(sira, sahte.govdeler.size() - 1)];
            // Only the first download is slowed. The sleep happens without the lock so a second
            // request can reach the server and be counted.
            if (sira == 0 && sahte.ilkGetGecikmesi.count() > 0) {
                const auto gecikme = sahte.ilkGetGecikmesi;
                kilit.unlock();
                sunucu.uyu(gecikme);
                kilit.lock();
            }
            --sahte.suren;
            // Both headers are set even when a 304 is returned, as a real server's answer would
            // carry them.
            if (!sahte.etiket.empty()) {
                cevap.set_header("ETag", sahte.etiket);
                if (istek.get_header_value("If-None-Match") == sahte.etiket) {
                    cevap.status = 304;
                    return;
                }
            }
            if (!sahte.degisim.empty()) {
                cevap.set_header("Last-Modified", sahte.degisim);
                if (istek.get_header_value("If-Modified-Since") == sahte.degisim) {
                    cevap.status = 304;
                    return;
                }
            }
            cevap.status = sahte.getDurumu;
            cevap.set_content(govde, sahte.icerikTuru);
        });
        sunucu.baslat();
        // Every sync reports exactly one measurement of kind katalog_ms. Its text, such as
        // "m3u/canli/3", is collected in order to check what each sync did.
        servis.performansBildir = [this](const QString& tur, int, const QString& metin) {
            EXPECT_EQ(tur, "katalog_ms");
            olcumler.append(metin);
        };
    }

    // Playlist "p" pointing at this fixture's server; the helpers below read the same list id from
    // the catalog.
    CalmaListesi liste() const {
        CalmaListesi l;
        l.kimlik = QStringLiteral("p");
        l.adres = sunucu.adres(QStringLiteral("/liste.m3u"));
        return l;
    }
    qint64 adet(Bolum bolum) { return tamamla(servis.yerelKatalog().adet(QStringLiteral("p"), bolum)); }
    DegisimDamgasi damga() { return tamamla(servis.yerelKatalog().damgaOku(QStringLiteral("p"))); }
    int getSayisi() {
        std::lock_guard kilit(sahte.kilit);
        return sahte.getSayisi;
    }
    int headSayisi() {
        std::lock_guard kilit(sahte.kilit);
        return sahte.headSayisi;
    }

    test::TestSunucusu sunucu;
    SahteListe sahte;
    QTemporaryDir klasor;
    YerelKatalog katalog{klasor.path()};
    AgIstemcisi istemci;
    KatalogServisi servis{katalog, istemci};
    QStringList olcumler;
};

// Stamps that match listeA exactly in size, ETag and digest still do not make the first sync of a
// service conditional: it sends one unconditional GET. All sections are written even though film
// was the one asked for.
TEST_F(KatalogServisiTesti, IlkEsitlemeKosulsuzDortBolumuYazar) {
    // Stamps of an earlier run stop nothing before the first sync.
    tamamla(servis.yerelKatalog().damgaYaz(QStringLiteral("p"), qint64(std::ssize(listeA)), "eski", "\"e\"",
                                           ozet(listeA)));
    tamamla(servis.esitle(liste(), Bolum::film));
    // No error is left behind from this sync.
    EXPECT_FALSE(servis.sonHata().has_value());
    EXPECT_EQ(olcumler, QStringList{"m3u/film/3"});
    EXPECT_EQ(adet(Bolum::canli), 2);
    EXPECT_EQ(adet(Bolum::film), 1);
    EXPECT_EQ(getSayisi(), 1);
    EXPECT_EQ(sahte.kosulluBasliklar, std::vector<std::string>{""});
    const DegisimDamgasi d = damga();
    EXPECT_EQ(d.govdeOzeti, ozet(listeA));
    EXPECT_EQ(d.boyut, std::ssize(listeA));
    // The guide address comes from the header's url-tvg.
    EXPECT_EQ(tamamla(servis.yerelKatalog().akisAdresiOku(QStringLiteral("p"))),
              "http://rehber.example/a.xml");
    // The service is no longer busy once the sync has finished.
    EXPECT_FALSE(servis.mesgul());
}

// The second sync sends the stored ETag. The 304 keeps the earlier rows even though the server's
// body has changed to listeB.
TEST_F(KatalogServisiTesti, EtiketliSunucu304Verir) {
    sahte.etiket = "\"v1\"";
    tamamla(servis.esitle(liste(), Bolum::canli));
    sahte.govdeler = {listeB};
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_EQ(olcumler, (QStringList{"m3u/canli/3", "m3u/degismedi/0"}));
    EXPECT_EQ(sahte.kosulluBasliklar.back(), "\"v1\"");
    EXPECT_EQ(headSayisi(), 1); // only before the first download
    EXPECT_EQ(adet(Bolum::canli), 2);
    // Even a 304 marks sections as synced, including radyo, which listeA has no entries for.
    EXPECT_TRUE(tamamla(servis.yerelKatalog().sonEsitleme(QStringLiteral("p"), Bolum::radyo)).has_value());
}

// The same unchanged path through Last-Modified. The stamp stores the header text exactly as the
// server sent it.
TEST_F(KatalogServisiTesti, DegisimZamanliSunucu304Verir) {
    sahte.degisim = "Tue, 15 Dec 2026 10:00:00 GMT";
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_EQ(damga().degisim, "Tue, 15 Dec 2026 10:00:00 GMT");
    sahte.govdeler = {listeB};
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_EQ(sahte.kosulluBasliklar.back(), sahte.degisim);
    EXPECT_EQ(olcumler, (QStringList{"m3u/canli/3", "m3u/degismedi/0"}));
    EXPECT_EQ(adet(Bolum::canli), 2);
}

// The guide is loaded only by manual refreshes, once for each, including the second one, when the
// playlist is unchanged.
TEST_F(KatalogServisiTesti, ElleTazelemeRehberiYenidenYukler) {
    std::atomic<int> rehberIstekleri = 0;
    sunucu.sunucu().Get("/rehber.xml", [&](const httplib::Request&, httplib::Response& cevap) {
        ++rehberIstekleri;
        cevap.set_content("<tv></tv>", "application/xml");
    });
    // The body's url-tvg points at the counting /rehber.xml route on the same server.
    sahte.govdeler = {"#EXTM3U url-tvg=\"" + sunucu.adres(QStringLiteral("/rehber.xml")).toStdString() +
                      "\"\n#EXTINF:-1,Bir\nhttp://k.example/bir.ts\n"};
    tamamla(servis.acilistaTazele(liste()));
    EXPECT_EQ(rehberIstekleri, 0);
    tamamla(servis.elleTazele(liste()));
    tamamla(servis.elleTazele(liste()));
    EXPECT_EQ(rehberIstekleri, 2);
}

// At start-up (true), a HEAD size equal to the stored one, together with a stored digest, skips
// the download. A manual sync (false) downloads anyway; the new ETag avoids a 304, the digest is
// unchanged, so the sync ends as unchanged but stores the new ETag.
TEST_F(KatalogServisiTesti, BoyutSinamasiVeAyniOzet) {
    tamamla(servis.esitle(liste(), Bolum::canli));
    // Start-up: the same size and a stored digest need no download.
    tamamla(servis.esitle(liste(), Bolum::canli, true));
    EXPECT_EQ(getSayisi(), 1);
    // Manual: the download happens, the same digest ends as unchanged.
    sahte.etiket = "\"yeni\"";
    tamamla(servis.esitle(liste(), Bolum::canli, false));
    EXPECT_EQ(getSayisi(), 2);
    EXPECT_EQ(olcumler, (QStringList{"m3u/canli/3", "m3u/degismedi/0", "m3u/degismedi/0"}));
    EXPECT_EQ(damga().etiket, "\"yeni\"");
    EXPECT_EQ(damga().govdeOzeti, ozet(listeA));
}

// A server answering 405 to HEAD gets size -1 stored. Later start-up syncs skip HEAD entirely and
// download directly.
TEST_F(KatalogServisiTesti, BoyutVermeyenSunucununHeadiAtlanir) {
    sahte.headDurumu = 405;
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_EQ(damga().boyut, -1);
    EXPECT_EQ(headSayisi(), 1);
    tamamla(servis.esitle(liste(), Bolum::canli, true));
    EXPECT_EQ(headSayisi(), 1);
    EXPECT_EQ(getSayisi(), 2);
}

// The temporary files of this process go to a folder of their own while it lives.
class GeciciKlasor {
public:
    // qgetenv returns a null array when the variable is unset, which the destructor uses to choose
    // between unsetting and restoring.
    GeciciKlasor() : _eski(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(_klasor.path())); }
    ~GeciciKlasor() {
        if (_eski.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", _eski);
        }
    }
    // Files are removed on a worker thread: this waits a while for them to go.
    QStringList dosyalar() const {
        const QDir klasor(_klasor.path());
        test::bekle([&] { return klasor.entryList(QDir::Files | QDir::Hidden).isEmpty(); });
        // The folder is listed again after waiting, so a file that never went away shows up in the
        // failure message.
        return klasor.entryList(QDir::Files | QDir::Hidden);
    }

private:
    QTemporaryDir _klasor;
    QByteArray _eski;
};

// Every failure leaves the catalog and the stamps of the last good sync, a write that fails
// half way too, and the downloaded body's temporary file is gone whatever the end.
TEST_F(KatalogServisiTesti, HatalarMetinliVeKatalogKorunur) {
    // Created before any sync so that every temporary file of this test lands in the watched
    // folder.
    const GeciciKlasor gecici;
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_EQ(gecici.dosyalar(), QStringList{});
    const auto metin = Sozluk::su();
    // One failure case: ad names the trace, durum and govde are what the server answers, and adres
    // replaces the playlist address when set. cevrimici is what the service is told about
    // connectivity. The remaining fields are the expected source, code, user text and detail, and
    // whether a write failure is forced.
    struct Durum {
        const char* ad;
        int durum;
        std::string govde;
        QString adres; // empty: the playlist's own
        bool cevrimici;
        HataKaynagi kaynak;
        std::optional<int> kod;
        QString kullaniciMetni;
        QString ayrinti;
        bool yazimBozuk = false;
    };
    // The html case's detail names the body size: "<html>hata</html>" is 17 bytes. Port 1 on
    // localhost refuses connections, so the same address is blamed on the network when offline and
    // on the provider's server when online. An ftp address is an application error.
    const Durum durumlar[] = {
        {"html",
         200,
         "<html>hata</html>",
         {},
         true,
         HataKaynagi::saglayici,
         std::nullopt,
         metin->hataSaglayiciRed(),
         "Liste M3U değil (17 bayt, text/html)"},
        {"404",
         404,
         "",
         {},
         true,
         HataKaynagi::saglayici,
         404,
         metin->hataSaglayiciAdres(),
         metin->listeDurumKodu(404)},
        {"500", 500, "", {}, true, HataKaynagi::saglayici, 500, metin->hataSaglayiciSunucu(), {}},
        {"cevrimdisi",
         200,
         listeB,
         "http://127.0.0.1:1/liste.m3u",
         false,
         HataKaynagi::ag,
         std::nullopt,
         metin->hataInternetYok(),
         {}},
        {"cevrimici",
         200,
         listeB,
         "http://127.0.0.1:1/liste.m3u",
         true,
         HataKaynagi::saglayici,
         std::nullopt,
         metin->hataSaglayiciSunucu(),
         {}},
        {"adres",
         200,
         listeB,
         "ftp://127.0.0.1/x",
         true,
         HataKaynagi::uygulama,
         std::nullopt,
         metin->hataUygulama(),
         {}},
        // Last: from here on every new movie row fails, after the live rows have been written.
        {"yazim",
         200,
         "#EXTM3U\n#EXTINF:-1,Dort\nhttp://k.example/dort.ts\n#EXTINF:-1,Bes\nhttp://k.example/movie/"
         "bes.mp4\n",
         {},
         true,
         HataKaynagi::uygulama,
         std::nullopt,
         metin->hataUygulama(),
         {},
         true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        {
            std::lock_guard kilit(sahte.kilit);
            sahte.govdeler = {d.govde};
            sahte.getDurumu = d.durum;
            // 200 cases are served as text/html, so the rejected non-playlist body reports that
            // type in its detail; error statuses use text/plain.
            sahte.icerikTuru = d.durum == 200 ? "text/html" : "text/plain";
        }
        // Opens the catalog file directly and adds a trigger that aborts every film insert. This
        // case comes last because the trigger stays in the file afterwards.
        if (d.yazimBozuk) {
            sqlite3* db = nullptr;
            ASSERT_EQ(
                sqlite3_open(QFile::encodeName(QDir(klasor.path()).filePath(YerelKatalog::dosyaAdi)), &db),
                SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db,
                                   "CREATE TRIGGER dolu BEFORE INSERT ON kanal WHEN NEW.bolum = 'film' "
                                   "BEGIN SELECT RAISE(ABORT, 'dolu'); END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        QStringList alanlar;
        // Application-side failures are reported with an area name; only uygulama cases may
        // report, and then as "katalog".
        servis.uygulamaHatasiBildir = [&](const IcerikHatasi&, const QString& alan) {
            alanlar.append(alan);
        };
        // Consulted when the server cannot be reached, to decide between a network fault and a
        // provider fault.
        servis.cevrimiciMi = [&] {
            return d.cevrimici;
        };
        CalmaListesi l = liste();
        if (!d.adres.isEmpty()) {
            l.adres = d.adres;
        }
        // Manual sync, so no size shortcut can skip the download in any case.
        tamamla(servis.esitle(l, Bolum::canli, false));
        ASSERT_TRUE(servis.sonHata().has_value());
        EXPECT_EQ(servis.sonHata()->kaynak(), d.kaynak);
        EXPECT_EQ(servis.sonHata()->kod(), d.kod);
        EXPECT_EQ(servis.hataMetni(), d.kullaniciMetni);
        if (!d.ayrinti.isEmpty()) {
            EXPECT_EQ(servis.sonHata()->ayrinti(), d.ayrinti);
        }
        EXPECT_EQ(alanlar, d.kaynak == HataKaynagi::uygulama ? QStringList{"katalog"} : QStringList{});
        // Still the first sync's 2 live and 1 film rows, even in the yazim case where the live row
        // is written before the film insert fails. The partial write is therefore not kept.
        EXPECT_EQ(adet(Bolum::canli), 2);
        EXPECT_EQ(adet(Bolum::film), 1);
        EXPECT_EQ(damga().govdeOzeti, ozet(listeA));
        // The downloaded body's temporary file is gone after every failure kind.
        EXPECT_EQ(gecici.dosyalar(), QStringList{});
    }
}

TEST_F(KatalogServisiTesti, UstUsteEsitlemelerIcerikleOzetiEslestirir) {
    // Two syncs of one playlist, the first download slow: the second waits for the first to be
    // written, so each body is stored with its own digest.
    sahte.govdeler = {listeA, listeB};
    sahte.ilkGetGecikmesi = std::chrono::milliseconds(300);
    int biten = 0;
    auto birinci = [&]() -> QCoro::Task<> {
        co_await servis.esitle(liste(), Bolum::canli);
        ++biten;
    };
    auto ikinci = [&]() -> QCoro::Task<> {
        co_await servis.esitle(liste(), Bolum::film);
        ++biten;
    };
    // Both syncs are started before waiting, so the second esitle call is made while the first
    // download is still delayed.
    QCoro::Task<> g1 = birinci();
    QCoro::Task<> g2 = ikinci();
    ASSERT_TRUE(test::bekle([&] { return biten == 2; }));
    EXPECT_FALSE(servis.sonHata().has_value());
    // At no moment were two downloads being answered at once.
    EXPECT_EQ(sahte.enCokSuren, 1);
    EXPECT_EQ(getSayisi(), 2);
    const qint64 canli = adet(Bolum::canli);
    // Which sync finishes last is not fixed, so the expected digest follows the body the catalog
    // holds: 2 live rows can only come from listeA.
    const QString beklenen = canli == 2 ? ozet(listeA) : ozet(listeB);
    EXPECT_EQ(damga().govdeOzeti, beklenen);
    EXPECT_EQ(adet(Bolum::film), canli == 2 ? 1 : 0);
}

// A body of several read pieces whose only marker lies across the border of the first two: it
// counts as a playlist, its digest covers every piece and every entry is written.
TEST_F(KatalogServisiTesti, ParcalarArasindakiIsaretVeOzet) {
    // The body spans three such pieces. The marker's "#EX" ends the first piece and its "T" starts
    // the second.
    constexpr std::size_t parca = 256 * 1024; // the service's read piece
    std::string govde;
    int adres = 0;
    // Address-only lines of 29 bytes each, stopping while at least 40 bytes remain before the
    // marker's spot so the filler line below has room.
    while (govde.size() + 40 < parca - 3) {
        govde += "http://k.example/p/" + std::to_string(100000 + adres++) + ".ts\n";
    }
    // A line of a's that ends exactly at parca - 3, putting the "#" of the only marker there. The
    // following increment counts this line as an entry, as the test expects.
    govde += std::string(parca - 3 - govde.size() - 1, 'a') + "\n";
    ++adres;
    govde += "#EXTINF:-1,Son\nhttp://k.example/son.ts\n";
    // More address-only lines until the body reaches three pieces, so the digest must take in the
    // third piece as well.
    while (govde.size() < 3 * parca) {
        govde += "http://k.example/q/" + std::to_string(100000 + adres++) + ".ts\n";
    }
    // No header line exists, so the first "#EXT" anywhere is the one across the border.
    ASSERT_EQ(govde.find("#EXT"), parca - 3);
    sahte.govdeler = {govde};
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_FALSE(servis.sonHata().has_value());
    // Total entries: every address-only line, the filler line and the Son entry, which is adres
    // plus one.
    EXPECT_EQ(olcumler, QStringList{QStringLiteral("m3u/canli/%1").arg(adres + 1)});
    // Summed over all four sections, because which section these bare addresses fall into is not
    // what is checked.
    EXPECT_EQ(adet(Bolum::canli) + adet(Bolum::film) + adet(Bolum::dizi) + adet(Bolum::radyo), adres + 1);
    EXPECT_EQ(damga().govdeOzeti, ozet(govde));
}

// Entries no rule places take the section their address prefix has in the rest of the list;
// the moved row keeps its place in the playlist's order.
TEST_F(KatalogServisiTesti, OnektenOgrenilenBolumSirasindaYazilir) {
    // 21 entries under the same /vod/katalog/2024/ prefix. Twenty look like films by their year;
    // entry 10, "Yeni", has no year.
    std::string govde = "#EXTM3U\n";
    for (int i = 0; i < 21; ++i) {
        govde += i == 10 ? "#EXTINF:-1,Yeni\nhttp://k.example/vod/katalog/2024/yeni.mp4\n"
                         : "#EXTINF:-1,Film " + std::to_string(i) +
                               " (2020)\nhttp://k.example/vod/katalog/2024/" + std::to_string(i) + ".mp4\n";
    }
    sahte.govdeler = {govde};
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_FALSE(servis.sonHata().has_value());
    EXPECT_EQ(olcumler, QStringList{"m3u/canli/21"});
    // Nothing stays live, even though the sync was asked for the live section; the measurement
    // still names canli with all 21 entries.
    EXPECT_EQ(adet(Bolum::canli), 0);
    const QList<Kanal> filmler =
        tamamla(servis.yerelKatalog().kanallar(QStringLiteral("p"), Bolum::film, {}, 0));
    ASSERT_EQ(filmler.size(), 21);
    // Yeni sits at index 10 and Film 11 right after it, so the learned section did not move the
    // entry to the end.
    EXPECT_EQ(filmler[10].ad(), "Yeni");
    EXPECT_EQ(filmler[11].ad(), "Film 11 (2020)");
    EXPECT_EQ(tamamla(servis.yerelKatalog().sonEsitleme(QStringLiteral("p"), Bolum::film)).has_value(), true);
}

// The account that a provider playlist's addresses carry is cut from report texts that name it
// without its address; 19 entries do not teach it, 20 do.
TEST_F(KatalogServisiTesti, GirislerinHesabiRaporlardanKesilir) {
    // The report names the account, password and token with no address around them, so only
    // learned values can cut them.
    const QString rapor = QStringLiteral("giris reddedildi: hesap7 / sifre9x (ID 3) ve belirt0k");
    // The same service syncs the 19-entry body first and then the 20-entry one. Each round writes
    // that many entries of both address forms, the second form adding the token before the
    // account.
    for (const int adet : {19, 20}) {
        std::string govde = "#EXTM3U\n";
        for (int i = 0; i < adet; ++i) {
            const std::string n = std::to_string(i);
            govde += "#EXTINF:-1,Kanal " + n + "\nhttp://k.example/hesap7/sifre9x/" + n + "\n";
            govde += "#EXTINF:-1,Yayin " + n + "\nhttp://k.example/hlsr/belirt0k/hesap7/sifre9x/" + n +
                     "/170000/1.ts\n";
        }
        sahte.govdeler = {govde};
        tamamla(servis.esitle(liste(), Bolum::canli, true));
        EXPECT_FALSE(servis.sonHata().has_value());
        EXPECT_EQ(gizliBilgiyiKirp(rapor),
                  adet < 20 ? rapor : QStringLiteral("giris reddedildi: *** / *** (ID 3) ve ***"))
            << adet;
    }
}

// acilistaTazele downloads once per playlist per service. For "q", the manual refresh counts as
// that once, so the start-up call after it makes no request.
TEST_F(KatalogServisiTesti, AcilisTazelemesiBirKez) {
    tamamla(servis.acilistaTazele(liste()));
    tamamla(servis.acilistaTazele(liste()));
    EXPECT_EQ(getSayisi(), 1);
    CalmaListesi ikinci = liste();
    ikinci.kimlik = QStringLiteral("q");
    tamamla(servis.elleTazele(ikinci));
    tamamla(servis.acilistaTazele(ikinci));
    EXPECT_EQ(getSayisi(), 2);
    // The next run: a live sync less than a day old costs no request at all.
    YerelKatalog sonrakiKatalog(klasor.path());
    KatalogServisi sonrakiCalisma(sonrakiKatalog, istemci);
    tamamla(sonrakiCalisma.acilistaTazele(liste()));
    EXPECT_EQ(getSayisi(), 2);
    // No HEAD either, beyond the ones already made in this run.
    EXPECT_EQ(headSayisi(), 2);
}

// A service deleted while its download is under way: the sync ends when the answer comes, and
// nothing of it reaches the catalog.
TEST_F(KatalogServisiTesti, SilinenServisinEsitlemesiDurur) {
    sahte.ilkGetGecikmesi = std::chrono::milliseconds(300);
    auto silinecek = std::make_unique<KatalogServisi>(katalog, istemci);
    bool bitti = false;
    auto esitleme = [&]() -> QCoro::Task<> {
        co_await silinecek->esitle(liste(), Bolum::canli);
        bitti = true;
    };
    QCoro::Task<> gorev = esitleme();
    // Waits until the GET has reached the server, so the deletion happens mid-download.
    ASSERT_TRUE(test::bekle([&] { return getSayisi() == 1; }));
    silinecek.reset();
    ASSERT_TRUE(test::bekle([&] { return bitti; }));
    EXPECT_EQ(adet(Bolum::canli), 0);
    // Neither rows nor a sync mark were written for "p".
    EXPECT_FALSE(tamamla(katalog.esitlendiMi(QStringLiteral("p"))));
}

// An M3U address of the get.php form with both username and password yields an Xtream login. The
// address is cut to scheme, host and port, and the password comes from the query. The list's own
// kullanici, when set, wins over the query's username. A missing password or an address with no
// host gives no login.
TEST(KatalogServisiXtream, M3udenGiris) {
    struct Durum {
        const char* adres;
        const char* kullanici;
        const char* beklenenAdres; // nullptr: no login
        const char* beklenenKullanici;
    };
    const Durum durumlar[] = {
        {"http://p.example:8080/get.php?username=ad&password=gz&type=m3u", "", "http://p.example:8080", "ad"},
        {"https://p.example/get.php?username=ad&password=gz", "ben", "https://p.example", "ben"},
        {"http://p.example/get.php?username=ad", "", nullptr, nullptr},
        {"yol/liste.m3u?username=ad&password=gz", "", nullptr, nullptr},
    };
    for (const Durum& d : durumlar) {
        CalmaListesi l;
        l.kimlik = QStringLiteral("k");
        l.adres = QString::fromLatin1(d.adres);
        l.kullanici = QString::fromLatin1(d.kullanici);
        const auto giris = KatalogServisi::m3udenXtream(l);
        ASSERT_EQ(giris.has_value(), d.beklenenAdres != nullptr) << d.adres;
        if (giris) {
            EXPECT_EQ(giris->tur, ListeTuru::xtream);
            EXPECT_EQ(giris->kimlik, "k");
            EXPECT_EQ(giris->adres, QString::fromLatin1(d.beklenenAdres));
            EXPECT_EQ(giris->kullanici, QString::fromLatin1(d.beklenenKullanici));
            EXPECT_EQ(giris->parola, "gz");
        }
    }
}

// A fake Xtream panel on the test server, accepting user "ad" with password "gz"; the playlist "x"
// below logs in with them.
class XtreamEsitlemeTesti : public ::testing::Test {
protected:
    XtreamEsitlemeTesti() : panel(sunucu.sunucu(), "ad", "gz") { sunucu.baslat(); }
    CalmaListesi liste() const {
        CalmaListesi l;
        l.kimlik = QStringLiteral("x");
        l.tur = ListeTuru::xtream;
        l.adres = sunucu.adres();
        l.kullanici = QStringLiteral("ad");
        l.parola = QStringLiteral("gz");
        return l;
    }
    test::TestSunucusu sunucu;
    test::SahtePanel panel;
    QTemporaryDir klasor;
    YerelKatalog katalog{klasor.path()};
    AgIstemcisi istemci;
    KatalogServisi servis{katalog, istemci};
};

// A live sync of two streams keeps the section in memory and counts 2 rows. A later 404 from the
// same call is a provider address error, and the 2 rows stay.
TEST_F(XtreamEsitlemeTesti, BolumBellegeOkunurHatalarSiniflanir) {
    QStringList olcumler;
    servis.performansBildir = [&](const QString&, int, const QString& metin) {
        olcumler.append(metin);
    };
    panel.cevapla("get_live_streams", R"([{"stream_id":5,"name":"Bir"},{"stream_id":6,"name":"Iki"}])");
    tamamla(servis.esitle(liste(), Bolum::canli));
    EXPECT_FALSE(servis.sonHata().has_value());
    EXPECT_EQ(olcumler, QStringList{"xtream/canli/2"});
    EXPECT_EQ(servis.yerelKatalog().bellektekiBolumler(QStringLiteral("x")), QList<Bolum>{Bolum::canli});
    EXPECT_EQ(tamamla(servis.yerelKatalog().adet(QStringLiteral("x"), Bolum::canli)), 2);

    panel.cevapla("get_live_streams", "yok", 404);
    tamamla(servis.esitle(liste(), Bolum::canli));
    ASSERT_TRUE(servis.sonHata().has_value());
    EXPECT_EQ(servis.sonHata()->kod(), 404);
    EXPECT_EQ(servis.sonHata()->kaynak(), HataKaynagi::saglayici);
    EXPECT_EQ(servis.hataMetni(), Sozluk::su()->hataSaglayiciAdres());
    EXPECT_EQ(tamamla(servis.yerelKatalog().adet(QStringLiteral("x"), Bolum::canli)), 2);
}

// The expiry comes from the panel's user_info for an M3U get.php address; exp_date is a string of
// epoch seconds.
TEST_F(XtreamEsitlemeTesti, HesapBitisiSaklanirHataYenidenSorulur) {
    CalmaListesi m3u;
    m3u.kimlik = QStringLiteral("m");
    m3u.adres = sunucu.adres(QStringLiteral("/get.php?username=ad&password=gz"));
    panel.cevapla("", R"({"user_info":{"auth":1,"exp_date":"1900000000"}})");
    const auto bitis = tamamla(servis.saglayiciBitisi(m3u));
    ASSERT_TRUE(bitis.has_value());
    EXPECT_EQ(bitis->toSecsSinceEpoch(), 1900000000);

    // A request that fails is asked again next time.
    CalmaListesi ulasilamaz = m3u;
    // A different kimlik, so the answer stored for "m" cannot be what this lookup returns.
    ulasilamaz.kimlik = QStringLiteral("b");
    // Port 1 refuses connections, so this lookup fails and gives no expiry.
    ulasilamaz.adres = QStringLiteral("http://127.0.0.1:1/get.php?username=ad&password=gz");
    EXPECT_EQ(tamamla(servis.saglayiciBitisi(ulasilamaz)), std::nullopt);
    ulasilamaz.adres = m3u.adres;
    EXPECT_TRUE(tamamla(servis.saglayiciBitisi(ulasilamaz)).has_value());
}

} // namespace

} // namespace test_katalog_servisi
