/*
 * Exercises the download service, first through its static rules and then end to end. The static
 * rules are which channels may be downloaded, which extension a saved file gets, the address hash,
 * the error text and the free-space query. The fixture starts a loopback HTTP server whose routes
 * misbehave in chosen ways, then builds a catalog, a download manager and the service over one
 * temporary folder. Tests add downloads, poll the service's records until a state is reached, and
 * check files, catalog rows and manager tasks. Restarts are simulated with kapat() then ac().
 * Notification tests place a fake freedesktop notification service on the session bus and inspect
 * every call it received.
 */
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/icerik/indirme_servisi.h"
#include "tests/app/icerik/katalog_yardim.h"
#include "tests/ortak/kotu_sunucu.h"
#include "tests/ortak/test_verisi.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <mutex>
#include <vector>

namespace test_indirme_servisi {

using namespace zarvo;
using namespace zarvo::test;
using namespace std::chrono_literals;

namespace {

// Only the address and section vary between cases; the name is fixed to "Film" and the third field
// is left empty.
Kanal filmKanali(const QString& adres, Bolum bolum = Bolum::film) {
    return kanal({QStringLiteral("Film"), adres, {}, bolum});
}

} // namespace

// Pure rules.

TEST(IndirmeKurallari, IndirilebilirMi) {
    // One case: the channel's address and section, and whether indirilebilirMi should accept it.
    struct Durum {
        QString adres;
        Bolum bolum;
        bool beklenen;
    };
    // In these cases only http or https addresses, in any letter case, in the film or series
    // section are accepted. Live and radio sections, "seri:" addresses, an empty address, m3u8
    // playlists (even uppercase and with a query), and rtmp, rtsp, ftp and file schemes are all
    // refused.
    const Durum durumlar[] = {
        {QStringLiteral("http://h/film.mp4"), Bolum::film, true},
        {QStringLiteral("HTTPS://h/bolum.mkv"), Bolum::dizi, true},
        {QStringLiteral("http://h/kanal.ts"), Bolum::canli, false},
        {QStringLiteral("http://h/radyo.mp3"), Bolum::radyo, false},
        {QStringLiteral("seri:Dizi"), Bolum::dizi, false},
        {QString(), Bolum::film, false},
        {QStringLiteral("http://h/liste.M3U8?x=1"), Bolum::film, false},
        {QStringLiteral("RTMP://h/akis"), Bolum::film, false},
        {QStringLiteral("rtsp://h/akis"), Bolum::film, false},
        {QStringLiteral("ftp://h/film.mp4"), Bolum::film, false},
        {QStringLiteral("file:///etc/passwd"), Bolum::film, false},
    };
    // The address is streamed into the failure message so a failing case can be told apart.
    for (const Durum& d : durumlar) {
        EXPECT_EQ(IndirmeServisi::indirilebilirMi(filmKanali(d.adres, d.bolum)), d.beklenen)
            << d.adres.toStdString();
    }
}

// The extension comes from the last path segment, lowercased, with the query dropped. The cases
// that keep their own extension are mp4, ts, mkv, webm and m2ts; every other shape falls back to
// ".mp4".
TEST(IndirmeKurallari, DosyaUzantisi) {
    // Fallback cases include no extension, unknown ones such as mpegts or x, an extension only on
    // a folder name, a colon, space or percent-escape in it, and a trailing double dot.
    const std::pair<QString, QString> durumlar[] = {
        {QStringLiteral("http://h/a/Film.MP4?tok=1.abcdef"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.ts"), QStringLiteral(".ts")},
        {QStringLiteral("http://h/a/film.MKV"), QStringLiteral(".mkv")},
        {QStringLiteral("http://h/a/film.webm"), QStringLiteral(".webm")},
        {QStringLiteral("http://h/a/film"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.mpegts"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.x"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a.avi/film"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.a:b"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.."), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.%2E%2E"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.m%2Fk"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.av i"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.m2ts"), QStringLiteral(".m2ts")},
        // Shaped like an extension, but nothing a player opens.
        {QStringLiteral("http://h/a/film.exe"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.BAT"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.scr"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.lnk"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.ps1"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.msi"), QStringLiteral(".mp4")},
        {QStringLiteral("http://h/a/film.html"), QStringLiteral(".mp4")},
    };
    for (const auto& [adres, beklenen] : durumlar) {
        EXPECT_EQ(IndirmeServisi::_uzanti(adres), beklenen) << adres.toStdString();
    }
}

// ozet is the first 20 hex digits of SHA-1 over the address's UTF-8 bytes; "abc" gives the start
// of its well-known SHA-1 digest.
TEST(IndirmeKurallari, OzetAdresinUtf8BaytlariniSayar) {
    EXPECT_EQ(IndirmeServisi::ozet(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e"));
    // "š" (U+0161) and "a" once shared the low byte 0x61, and so a task and a file.
    EXPECT_NE(IndirmeServisi::ozet(QStringLiteral("http://h/\u0161.mp4")),
              IndirmeServisi::ozet(QStringLiteral("http://h/a.mp4")));
    // U+0161 encodes in UTF-8 as the two bytes C5 A1, so the expected value hashes exactly those
    // bytes.
    EXPECT_EQ(IndirmeServisi::ozet(QStringLiteral("http://h/\u0161")),
              QString::fromLatin1(
                  QCryptographicHash::hash("http://h/\xc5\xa1", QCryptographicHash::Sha1).toHex().left(20)));
}

// Error text is chosen in this order: "HTTP 404" for a not-found state even with no error object;
// "HTTP <code>" when a status code exists, ignoring the message; otherwise the message; otherwise
// "failed".
TEST(IndirmeKurallari, YoneticiHataMetni) {
    struct Durum {
        std::optional<GorevHatasi> hata;
        GorevDurumu durum;
        QString beklenen;
    };
    // Example: code 503 with message "x" and a failed state gives "HTTP 503", because the code
    // wins over the message.
    const Durum durumlar[] = {
        {GorevHatasi{404, QStringLiteral("HTTP 404")}, GorevDurumu::bulunamadi, QStringLiteral("HTTP 404")},
        {std::nullopt, GorevDurumu::bulunamadi, QStringLiteral("HTTP 404")},
        {GorevHatasi{503, QStringLiteral("x")}, GorevDurumu::basarisiz, QStringLiteral("HTTP 503")},
        {GorevHatasi{std::nullopt, QStringLiteral("response cut off")}, GorevDurumu::basarisiz,
         QStringLiteral("response cut off")},
        {GorevHatasi{std::nullopt, QString()}, GorevDurumu::basarisiz, QStringLiteral("failed")},
        {std::nullopt, GorevDurumu::basarisiz, QStringLiteral("failed")},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(IndirmeServisi::_hataMetni(d.hata, d.durum), d.beklenen);
    }
}

// With no free-space question set the answer is unknown; with one, its answer passes through
// unchanged.
TEST(IndirmeKurallari, BosAlanSorusuYoksaBilinmez) {
    EXPECT_EQ(tamamla(bosAlanOku(QStringLiteral("/tmp"), {})), std::nullopt);
    // Answers 42 only for "/tmp", so the 42 seen below proves bosAlanOku passed the path through
    // as given.
    const BosAlanSorusu soru = [](QString yol) -> QCoro::Task<std::optional<qint64>> {
        co_return yol == QStringLiteral("/tmp") ? std::optional<qint64>(42) : std::nullopt;
    };
    EXPECT_EQ(tamamla(bosAlanOku(QStringLiteral("/tmp"), soru)), 42);
}

// The service over a real manager, a loopback server and a catalog in a temporary folder.

namespace {

// A desktop's notification service on the test's session bus, with body markup: it records
// every call, and gives each new notification the next id.
class SahteBildirimServisi : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Whether it says it reads markup; while `bozuk` holds, every Notify fails.
    bool isaretli = true;
    // Only the next Notify fails, because Notify clears this flag as it sends the error.
    bool bozuk = false;

    // One Notify call's arguments as received, plus the id it was given and when it arrived.
    struct Cagri {
        QString uygulama;
        uint degisen;
        QString baslik, govde;
        QStringList eylemler;
        QVariantMap ipuclari;
        // Expiry timeout as sent: by the freedesktop spec 0 means never expire and -1 leaves it to
        // the server.
        int sure;
        uint kimlik;
        qint64 an; // ms since the service was made
    };
    // In arrival order. Tests read the last entry for a body as the notification's current state.
    std::vector<Cagri> cagrilar;
    // Ids passed to CloseNotification, in call order.
    std::vector<uint> kapatilanlar;

    // The calls whose body is `govde`: other test programs of the same session may notify too.
    std::vector<Cagri> govdesi(const QString& govde) const {
        std::vector<Cagri> bulunan;
        std::copy_if(cagrilar.begin(), cagrilar.end(), std::back_inserter(bulunan),
                     [&](const Cagri& c) { return c.govde == govde; });
        return bulunan;
    }

public slots:
    // "body-markup" is advertised only while isaretli holds, which decides whether the service
    // escapes bodies.
    QStringList GetCapabilities() {
        return isaretli ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                        : QStringList{QStringLiteral("body")};
    }
    // Arguments follow the freedesktop Notify signature. The unnamed third is the app icon, which
    // is ignored.
    uint Notify(const QString& uygulama, uint degisen, const QString&, const QString& baslik,
                const QString& govde, const QStringList& eylemler, const QVariantMap& ipuclari, int sure) {
        // The failing call is not recorded, and its return value is discarded because an error
        // reply was sent.
        if (bozuk) {
            bozuk = false;
            sendErrorReply(QDBusError::Failed, QStringLiteral("replaced"));
            return 0;
        }
        // A nonzero replaces-id is reused as the id. Otherwise ids count up from 1, so a new
        // notification never gets 0, which the spec reserves for "new".
        const uint kimlik = degisen != 0 ? degisen : ++_son;
        cagrilar.push_back(
            {uygulama, degisen, baslik, govde, eylemler, ipuclari, sure, kimlik, _saat.elapsed()});
        return kimlik;
    }
    void CloseNotification(uint kimlik) { kapatilanlar.push_back(kimlik); }

private:
    // Last id handed out; the first new notification gets 1.
    uint _son = 0;
    // Started when the object is made, so Cagri::an measures milliseconds since construction.
    QElapsedTimer _saat = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

} // namespace

// Fixture order: SetUp registers every route, starts the server, then opens catalog, manager and
// service. TearDown closes them without any shutdown call to the service.
class IndirmeServisiTest : public ::testing::Test {
protected:
    // Routes below capture `this` and read govde, takil and araliklar from the server's threads.
    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        auto& s = sunucu.sunucu();
        // Range requests are answered by the server library; while `takil` holds, a body stops
        // halfway and the connection then hangs.
        s.Get("/film.mp4", [this](const httplib::Request& istek, httplib::Response& yanit) {
            {
                // The handler runs on a server thread while the test thread reads araliklar, so
                // both sides take kilit.
                std::lock_guard k(kilit);
                araliklar.push_back(istek.get_header_value("Range"));
            }
            // Read once per request, so one response keeps one mode even if the test flips takil
            // mid-transfer.
            const bool dur = takil.load();
            yanit.set_content_provider(
                govde.size(), "video/mp4",
                [this, dur](size_t ofset, size_t uzunluk, httplib::DataSink& sink) {
                    // Example with a stall: govde is 300000 bytes, so the cap is 150000. A call at
                    // offset 0 writes up to 150000. The next call has offset 150000 >= son, so it
                    // waits 20s and returns false, which ends the response. Without a stall, the
                    // requested span is written as is.
                    const size_t son = dur ? std::min(ofset + uzunluk, govde.size() / 2) : ofset + uzunluk;
                    if (ofset >= son) {
                        sunucu.uyu(20s);
                        return false;
                    }
                    sink.write(govde.data() + ofset, son - ofset);
                    return true;
                });
        });
        // A playlist with a playlist content type at a path ending in .mp4; the service must still
        // refuse it, with the error "hls".
        s.Get("/liste.mp4", [](const httplib::Request&, httplib::Response& y) {
            y.set_content("#EXTM3U\n#EXT-X-VERSION:3\n", "application/x-mpegURL");
        });
        // Playlists and other text that call themselves films.
        s.Get(R"(/gizli-liste/(\d+)\.mp4)", [](const httplib::Request& istek, httplib::Response& y) {
            // Playlist and manifest texts in several forms, some with a byte-order mark or leading
            // padding, all sent as video/mp4. The number in the path picks one, and the tests use
            // indexes 0 to 8.
            static const std::string govdeler[] = {
                "#EXTM3U\n#EXTINF:-1,a\nfile:///etc/hostname\n",
                "\xEF\xBB\xBF  #extm3u\nhttp://127.0.0.1:1/a.ts\n",
                "[playlist]\nFile1=/etc/hostname\nNumberOfEntries=1\n",
                "# mpv EDL v0\n/etc/hostname,0,10\n",
                "<?xml version=\"1.0\"?><MPD></MPD>",
                "ffconcat version 1.0\nfile 0123456789abcdef0123.mkv\n",
                "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=a\nc=IN IP4 0.0.0.0\nt=0 0\nm=video 47000 RTP/AVP 96\n",
                "\xEF\xBB\xBF" + std::string(300, ' ') + "#EXTM3U\nhttp://127.0.0.1:1/a.ts\n",
                std::string("\xFF\xFE#\0E\0X\0T\0M\0003\0U\0\n\0", 18),
            };
            // The captured digits index govdeler directly.
            y.set_content(govdeler[std::stoi(istek.matches[1])], "video/mp4");
        });
        // A known length in ten pieces over a second: progress comes in many steps.
        s.Get("/yavas.mp4", [this](const httplib::Request&, httplib::Response& y) {
            // 10000 bytes in ten 1000-byte writes. Every write after the first waits 100ms, so the
            // body takes about 0.9s and progress arrives in steps, at offsets 0, 1000, …, 9000.
            y.set_content_provider(10000, "video/mp4", [this](size_t ofset, size_t, httplib::DataSink& sink) {
                // If the wait does not succeed, returning false ends the response.
                if (ofset > 0 && !sunucu.uyu(100ms)) {
                    return false;
                }
                sink.write(govde.data() + ofset, 1000);
                return true;
            });
        });
        // A successful but empty body, expected to fail with "empty response".
        s.Get("/bos.mp4",
              [](const httplib::Request&, httplib::Response& y) { y.set_content("", "video/mp4"); });
        // No HEAD; a ranged GET tells the total.
        s.Get("/aralik.mp4", [](const httplib::Request& istek, httplib::Response& y) {
            // cpp-httplib also answers HEAD through GET handlers; refusing it forces the size to
            // come from a GET.
            if (istek.method == "HEAD") {
                y.status = 405;
                return;
            }
            // A one-byte 206 answer whose Content-Range reports a total of 123456, which bilgiAl
            // must report as the size.
            y.status = 206;
            y.set_header("Content-Range", "bytes 0-0/123456");
            y.set_content("a", "video/mp4");
        });
        // No HEAD, and the range ignored: the whole of a very large file, with its length.
        s.Get("/tamami.mp4", [this](const httplib::Request& istek, httplib::Response& y) {
            if (istek.method == "HEAD") {
                y.status = 405;
                return;
            }
            // Clearing the parsed ranges makes the server send the whole body with its full
            // length. The request is const in the handler signature, hence the const_cast.
            const_cast<httplib::Request&>(istek).ranges.clear();
            // 10 GB advertised in 64 KiB chunks, each after a 10ms pause. Reading it through would
            // take hours, so only a size taken from the headers can pass the test.
            y.set_content_provider(10'000'000'000ULL, "video/mp4",
                                   [this](size_t, size_t, httplib::DataSink& sink) {
                                       static const std::string parca(64 * 1024, 'x');
                                       return sunucu.uyu(10ms) && sink.write(parca.data(), parca.size());
                                   });
        });
        // Adds the shared helper's routes, such as /durum/<code>, /html, /kesik-govde,
        // /duran-govde and /damla, that these tests also use.
        kotuYollariEkle(sunucu);
        sunucu.baslat();
        ac();
    }

    // Same teardown as a crash: nothing tells the service to stop first.
    void TearDown() override { kapat(); }

    // The network client outlives every ac()/kapat() cycle, since the service takes it by
    // reference.
    AgIstemcisi istemci;

    // A new catalog, manager and service over the same folders, as after a restart.
    void ac() {
        // Catalog, manager state and download folder sit under the same temporary folder each
        // time, so a second ac() finds what the first left behind.
        katalog = std::make_unique<YerelKatalog>(klasor.filePath(QStringLiteral("db")));
        yonetici = std::make_unique<IndirmeYoneticisi>(
            klasor.filePath(QStringLiteral("yonetici")),
            IndirmeServisi::klasoru(klasor.filePath(QStringLiteral("destek"))));
        // The second value acts as the inactivity timeout (see the stall test, which raises it to
        // 60s). Keeping it at 500ms makes a hung body such as /duran-govde?ms=20000 fail quickly.
        yonetici->sureleriAyarla(10ms, 500ms);
        // Records every manager status update, including ones a test emits itself, for counting
        // queued and completed events.
        QObject::connect(yonetici.get(), &IndirmeYoneticisi::durumGuncellendi,
                         [this](const DurumGuncellemesi& g) { durumlar.push_back(g.durum); });
        servis = std::make_unique<IndirmeServisi>(*katalog, *yonetici, istemci,
                                                  klasor.filePath(QStringLiteral("destek")));
        // Counts the service's change signals; the delete test checks the count grows.
        QObject::connect(servis.get(), &IndirmeServisi::degisti, [this] { ++bildirim; });
        // Startup runs to completion before any test code; reconciling stored records with files
        // and manager tasks happens here.
        bitir(servis->baslat());
    }

    // Ends everything without a word to the service, as a crash would.
    void kapat() {
        // The service is built with references to the catalog and manager, so it must go first,
        // then the manager, then the catalog.
        servis.reset();
        yonetici.reset();
        katalog.reset();
    }

    // Polls the service's in-memory record. Returns false if bekle gives up before the record
    // exists with that state.
    bool durumu(const QString& adres, IndirmeDurumu durum) {
        return bekle([&] {
            const auto k = servis->kayit(adres);
            return k && k->durum == durum;
        });
    }

    // Reads the catalog, not the service, to prove a state was persisted.
    std::optional<Indirme> tablodaki(const QString& adres) {
        for (const Indirme& k : bitir(katalog->indirmeler())) {
            if (k.adres == adres) {
                return k;
            }
        }
        return std::nullopt;
    }

    // An unopenable or missing file yields an empty array, which never equals the non-empty test
    // body.
    QByteArray dosya(const QString& yol) {
        QFile f(yol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir klasor;
    TestSunucusu sunucu;
    // 300000 bytes of sample content served by /film.mp4 and compared with saved files.
    const std::string govde = test::ornekIcerik(300000);
    // Atomic because the server threads read it while the test thread sets it.
    std::atomic<bool> takil{false};
    std::mutex kilit;
    std::vector<std::string> araliklar;
    std::unique_ptr<YerelKatalog> katalog;
    std::unique_ptr<IndirmeYoneticisi> yonetici;
    std::unique_ptr<IndirmeServisi> servis;
    // Status values from the manager's durumGuncellendi signal, in arrival order.
    std::vector<GorevDurumu> durumlar;
    int bildirim = 0;
};

// One full download: the file path, content, sizes, list id, counts and the persisted row.
TEST_F(IndirmeServisiTest, IndirirSaklarVeYerelDosyayiVerir) {
    const QString adres = sunucu.adres(QStringLiteral("/film.mp4"));
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::tamam));
    const Indirme k = *servis->kayit(adres);
    // Files are named by address hash plus extension inside the service's folder.
    EXPECT_EQ(k.dosyaYolu,
              servis->dizin() + QLatin1Char('/') + IndirmeServisi::ozet(adres) + QStringLiteral(".mp4"));
    EXPECT_EQ(dosya(k.dosyaYolu).toStdString(), govde);
    EXPECT_EQ(k.boyut, qint64(govde.size()));
    EXPECT_EQ(k.indirilen, k.boyut);
    EXPECT_EQ(k.listeKimligi, QStringLiteral("L1"));
    EXPECT_EQ(servis->yerelYol(adres), k.dosyaYolu);
    EXPECT_EQ(servis->tamamlananSayisi(), 1);
    EXPECT_EQ(servis->toplamBoyut(), k.boyut);
    EXPECT_FALSE(servis->calisiyor());
    ASSERT_TRUE(tablodaki(adres));
    EXPECT_EQ(tablodaki(adres)->durum, IndirmeDurumu::tamam);

    // A finished download is not queued again; a late progress report cannot reopen it, nor
    // a cancel remove it.
    const size_t durumSayisi = durumlar.size();
    // A second add with a different list id must queue nothing.
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L2")));
    IlerlemeGuncellemesi gec;
    gec.gorev.ustVeri = adres;
    gec.oran = 0.5;
    gec.beklenenBoyut = 10;
    emit yonetici->ilerlemeGuncellendi(gec);
    DurumGuncellemesi iptal;
    iptal.gorev.ustVeri = adres;
    iptal.durum = GorevDurumu::iptal;
    emit yonetici->durumGuncellendi(iptal);
    // Exactly one more entry: the hand-emitted cancel itself reaches this fixture's connection, so
    // a second kuyrukta or any reaction to the cancel would make it larger.
    EXPECT_EQ(durumlar.size(), durumSayisi + 1);
    // The record is unchanged: the fake 0.5 progress with a size of 10 and the cancel were both
    // ignored for a finished download.
    EXPECT_EQ(servis->kayit(adres), k);

    // yerelYol checks the file on disk, not just the record.
    QFile::remove(k.dosyaYolu);
    EXPECT_FALSE(servis->yerelYol(adres).has_value());
}

// Two adds started before either is awaited must still yield one task.
TEST_F(IndirmeServisiTest, IkiHizliDokunusTekIndirmeKuyruklar) {
    const QString adres = sunucu.adres(QStringLiteral("/film.mp4"));
    // Both tasks exist before either runs, so any duplicate check has to hold across concurrent
    // adds.
    auto ilk = servis->ekle(filmKanali(adres), QStringLiteral("L1"));
    auto ikinci = servis->ekle(filmKanali(adres), QStringLiteral("L1"));
    bitir(std::move(ilk));
    bitir(std::move(ikinci));
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::tamam));
    EXPECT_EQ(std::count(durumlar.begin(), durumlar.end(), GorevDurumu::kuyrukta), 1);
    EXPECT_EQ(std::count(durumlar.begin(), durumlar.end(), GorevDurumu::tamamlandi), 1);
    // One request reached the server, so only one transfer ran.
    EXPECT_EQ(araliklar.size(), 1u);
}

// Each failure kind must end in the error state, with a non-empty message, no file at the final
// path and the error persisted.
TEST_F(IndirmeServisiTest, BasarisizIndirmelerHataOlurVeDosyaBirakmaz) {
    struct Durum {
        QString yol;
        QString hata; // empty: any text
    };
    // The expected text is checked only when given; "hls" and "playlist" separate the two ways a
    // non-file body is refused.
    const Durum durumlar[] = {
        {QStringLiteral("/durum/404"), QStringLiteral("HTTP 404")},
        {QStringLiteral("/durum/500"), QStringLiteral("HTTP 500")},
        {QStringLiteral("/liste.mp4"), QStringLiteral("hls")},
        {QStringLiteral("/html"), QStringLiteral("hls")},
        {QStringLiteral("/gizli-liste/0.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/1.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/2.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/3.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/4.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/5.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/6.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/7.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/gizli-liste/8.mp4"), QStringLiteral("playlist")},
        {QStringLiteral("/bos.mp4"), QStringLiteral("empty response")},
        {QStringLiteral("/kesik-govde"), QString()},
        {QStringLiteral("/duran-govde?ms=20000"), QString()},
    };
    for (const Durum& d : durumlar) {
        const QString adres = sunucu.adres(d.yol);
        bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
        // ASSERT stops the loop at the first case that never reaches the error state.
        ASSERT_TRUE(durumu(adres, IndirmeDurumu::hata)) << d.yol.toStdString();
        const Indirme k = *servis->kayit(adres);
        if (!d.hata.isEmpty()) {
            EXPECT_EQ(k.hata, d.hata) << d.yol.toStdString();
        }
        EXPECT_FALSE(k.hata.isEmpty());
        // The path recorded for the download must not exist after a failure.
        EXPECT_FALSE(QFile::exists(k.dosyaYolu)) << d.yol.toStdString();
        EXPECT_FALSE(servis->yerelYol(adres).has_value());
        EXPECT_EQ(tablodaki(adres)->durum, IndirmeDurumu::hata);
    }
}

// A directory placed at the final file path makes writing fail. Removing it and adding again must
// retry the same address and clear the error.
TEST_F(IndirmeServisiTest, YazilamayanDosyaHataVerirVeYenidenDenenebilir) {
    const QString adres = sunucu.adres(QStringLiteral("/film.mp4"));
    const QString yol =
        servis->dizin() + QLatin1Char('/') + IndirmeServisi::ozet(adres) + QStringLiteral(".mp4");
    // A folder where the file should go: the disk refuses it as a full one would.
    ASSERT_TRUE(QDir().mkpath(yol));
    // The service computes the same path as yol above, so the write hits the directory.
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::hata));
    EXPECT_EQ(servis->kayit(adres)->hata, QStringLiteral("file cannot be written"));

    ASSERT_TRUE(QDir(yol).removeRecursively());
    // The same address is added again after an error; the stored error text must be cleared on
    // success.
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::tamam));
    EXPECT_EQ(servis->kayit(adres)->hata, QString());
    EXPECT_EQ(dosya(yol).toStdString(), govde);
}

// The manager already holds a task with the id the service would use, so the service's enqueue is
// refused.
TEST_F(IndirmeServisiTest, YoneticiReddederseEnqueueHatasi) {
    const QString adres = sunucu.adres(QStringLiteral("/damla?parca=100"));
    // The manager still runs a task of that id, whose record the service does not have.
    IndirmeGorevi kalan;
    // The id, file name and folder match what the service would pick for this address.
    kalan.gorevKimligi = IndirmeServisi::ozet(adres);
    kalan.adres = adres;
    kalan.dosyaAdi = kalan.gorevKimligi + QStringLiteral(".mp4");
    kalan.klasor = servis->dizin();
    // Must succeed; otherwise the service's later enqueue could not collide with it.
    ASSERT_TRUE(yonetici->kuyrugaEkle(kalan));
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::hata));
    EXPECT_EQ(servis->kayit(adres)->hata, QStringLiteral("enqueue"));
    EXPECT_EQ(tablodaki(adres)->hata, QStringLiteral("enqueue"));
    EXPECT_FALSE(servis->calisiyor());
}

// /damla with medya=1 streams without a known length; the record shows received bytes, with size 0
// and no ratio.
TEST_F(IndirmeServisiTest, BoyutuBilinmeyenIndirmeAlinanBaytlariGosterir) {
    const QString adres = sunucu.adres(QStringLiteral("/damla?parca=8&medya=1"));
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    ASSERT_TRUE(bekle([&] {
        const auto k = servis->kayit(adres);
        return k && k->durum == IndirmeDurumu::indiriliyor && k->indirilen > 0;
    }));
    // Size 0 means unknown here, and oran() is empty rather than a ratio of 0.
    EXPECT_EQ(servis->kayit(adres)->boyut, 0);
    EXPECT_FALSE(servis->kayit(adres)->oran().has_value());
    EXPECT_TRUE(servis->calisiyor());
    // A size known from an earlier answer does not stay: the next report without one counts
    // what arrived, with no size.
    IlerlemeGuncellemesi onceki;
    onceki.gorev.ustVeri = adres;
    onceki.oran = 0.5;
    onceki.beklenenBoyut = 1000;
    emit yonetici->ilerlemeGuncellendi(onceki);
    ASSERT_EQ(servis->kayit(adres)->boyut, 1000);
    // The bound on indirilen is 8 because parca=8 serves 8 bytes in all.
    ASSERT_TRUE(bekle([&] {
        const auto k = servis->kayit(adres);
        return k->boyut == 0 && k->indirilen > 0 && k->indirilen <= 8;
    })) << servis->kayit(adres)->boyut
        << " " << servis->kayit(adres)->indirilen;
    EXPECT_FALSE(servis->kayit(adres)->oran().has_value());
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::tamam));
    // After completion, the size becomes the bytes actually received.
    EXPECT_EQ(servis->kayit(adres)->boyut, 8);
}

// Deleting mid-transfer removes the in-memory record, the catalog row and the manager's task,
// signals a change, and empties the folder.
TEST_F(IndirmeServisiTest, SilmeAktarimiDurdururVeHerSeyiKaldirir) {
    const QString adres = sunucu.adres(QStringLiteral("/damla?parca=100"));
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::indiriliyor));
    const int once = bildirim;
    bitir(servis->sil(adres));
    EXPECT_FALSE(servis->kayit(adres).has_value());
    EXPECT_FALSE(tablodaki(adres).has_value());
    EXPECT_FALSE(yonetici->kayit(IndirmeServisi::ozet(adres)).has_value());
    EXPECT_GT(bildirim, once);
    // Polled, because file removal can finish after sil returns.
    EXPECT_TRUE(bekle([&] { return QDir(servis->dizin()).isEmpty(); }));
}

// With the body stuck at half, the last reported progress must equal the bytes that arrived, not
// an earlier figure.
TEST_F(IndirmeServisiTest, DuranAktarimdaSonBildirilenIlerlemeGelenBaytlardir) {
    takil = true;
    // A 60s inactivity timeout keeps the task running through the 20s hang, so the stall itself is
    // what is observed.
    yonetici->sureleriAyarla(10ms, 60s); // a stall, not an inactivity timeout
    const QString adres = sunucu.adres(QStringLiteral("/film.mp4"));
    // Context object: the connection below is dropped when baglam leaves scope, before the
    // captured locals die.
    QObject baglam;
    qint64 bildirilen = -1;
    QObject::connect(servis.get(), &IndirmeServisi::degisti, &baglam, [&] {
        if (const auto k = servis->kayit(adres)) {
            bildirilen = k->indirilen;
        }
    });
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    // Half the body arrives, then the connection hangs: the figure shown must not stay behind.
    EXPECT_TRUE(bekle([&] { return bildirilen == qint64(govde.size() / 2); }, 5s)) << bildirilen;
    // Still downloading: the hang has not ended the task.
    EXPECT_EQ(servis->kayit(adres)->durum, IndirmeDurumu::indiriliyor);
}

// A crash mid-transfer, then a restart, must resume with a range request and yield the full file.
TEST_F(IndirmeServisiTest, YarimKalanIndirmeYenidenBaslayincaDevamEder) {
    takil = true;
    const QString adres = sunucu.adres(QStringLiteral("/film.mp4"));
    bitir(servis->ekle(filmKanali(adres), QStringLiteral("L1")));
    ASSERT_TRUE(bekle([&] {
        const auto k = servis->kayit(adres);
        return k && k->indirilen >= qint64(govde.size() / 2);
    }));
    // The final path is taken while the record exists, because kapat() drops the service.
    const QString yol = servis->kayit(adres)->dosyaYolu;
    // Stopped while the stalled response is still held open by the server.
    kapat();
    // Nothing half-written stands where the finished file goes.
    EXPECT_FALSE(QFile::exists(yol));

    {
        // A separate catalog on the same database shows the persisted row without starting a
        // service.
        YerelKatalog bakilan(klasor.filePath(QStringLiteral("db")));
        const QList<Indirme> satirlar = bitir(bakilan.indirmeler());
        ASSERT_EQ(satirlar.size(), 1);
        EXPECT_NE(satirlar.front().durum, IndirmeDurumu::tamam);
    }
    // Cleared before reopening, so the resumed request gets the rest of the body instead of
    // hanging at half.
    takil = false;
    ac();
    ASSERT_TRUE(durumu(adres, IndirmeDurumu::tamam));
    EXPECT_EQ(dosya(yol).toStdString(), govde);
    std::lock_guard k(kilit);
    // At least the first request and the resumed one.
    ASSERT_GE(araliklar.size(), 2u);
    // rfind with position 0 tests a prefix: the last request asked for a byte range.
    EXPECT_EQ(araliklar.back().rfind("bytes=", 0), 0u);
}

// Rows are written straight into the catalog before any service starts; startup must fix each one.
TEST_F(IndirmeServisiTest, BaslangictaKayitlarUzlastirilir) {
    kapat();
    katalog = std::make_unique<YerelKatalog>(klasor.filePath(QStringLiteral("db")));
    const QString dizin = klasor.filePath(QStringLiteral("destek/indirilen"));
    QDir().mkpath(dizin);
    // Every row gets list "L1", "now" as creation time, and a path of the given folder plus the
    // address hash.
    const auto kayit = [&](const QString& yol, IndirmeDurumu durum, const QString& klasoru) {
        Indirme k;
        k.adres = sunucu.adres(yol);
        k.kimlik = k.ad = yol;
        k.listeKimligi = QStringLiteral("L1");
        k.dosyaYolu = klasoru + QLatin1Char('/') + IndirmeServisi::ozet(k.adres) + QStringLiteral(".mp4");
        k.durum = durum;
        k.olusturma = QDateTime::currentDateTime();
        bitir(katalog->indirmeYaz(k));
        return k;
    };
    const auto dosyaYaz = [&](const Indirme& k) {
        QFile f(dizin + QLatin1Char('/') + QFileInfo(k.dosyaYolu).fileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("veri");
    };
    // Finished and moved from another folder; finished but deleted by hand; running with no
    // task of the manager's; finished and watched long ago.
    const Indirme tasinan =
        kayit(QStringLiteral("/a.mp4"), IndirmeDurumu::tamam, QStringLiteral("/eski/indirilen"));
    // The file is written into the current folder, while the row names /eski/indirilen, so only
    // its file name matches.
    dosyaYaz(tasinan);
    // Finished, but its file is never written.
    const Indirme silinen = kayit(QStringLiteral("/b.mp4"), IndirmeDurumu::tamam, dizin);
    // Marked as downloading while the fresh manager has no task for it; /film.mp4 is served, so a
    // requeue can finish.
    const Indirme yarim = kayit(QStringLiteral("/film.mp4"), IndirmeDurumu::indiriliyor, dizin);
    // Written again below with a watch time eight days back.
    Indirme izlenen = kayit(QStringLiteral("/c.mp4"), IndirmeDurumu::tamam, dizin);
    // The second write overwrites the same row with the watch time.
    izlenen.izlenme = QDateTime::currentDateTime().addDays(-8);
    bitir(katalog->indirmeYaz(izlenen));
    dosyaYaz(izlenen);
    // Closed before ac() opens its own catalog on the same database.
    katalog.reset();

    ac();
    // The moved record is re-pointed at the same file name in the current folder, in memory and in
    // the catalog.
    EXPECT_EQ(servis->kayit(tasinan.adres)->dosyaYolu,
              dizin + QLatin1Char('/') + QFileInfo(tasinan.dosyaYolu).fileName());
    EXPECT_EQ(tablodaki(tasinan.adres)->dosyaYolu, servis->kayit(tasinan.adres)->dosyaYolu);
    EXPECT_TRUE(servis->yerelYol(tasinan.adres).has_value());
    // A finished record whose file is gone is dropped from both memory and the catalog.
    EXPECT_FALSE(servis->kayit(silinen.adres).has_value());
    EXPECT_FALSE(tablodaki(silinen.adres).has_value());
    // The orphaned running record is requeued at startup and completes.
    ASSERT_TRUE(durumu(yarim.adres, IndirmeDurumu::tamam));

    // Retention: 7 days remove what was watched 8 days ago, never what was not watched.
    bitir(servis->izlendi(tasinan.adres));
    EXPECT_TRUE(servis->kayit(tasinan.adres)->izlenme.has_value());
    // Seven days: izlenen (eight days ago) goes; tasinan (now) and yarim (never watched) stay.
    bitir(servis->izlenenSilGunAta(7));
    EXPECT_FALSE(servis->kayit(izlenen.adres).has_value());
    EXPECT_TRUE(servis->kayit(tasinan.adres).has_value());
    EXPECT_TRUE(servis->kayit(yarim.adres).has_value());
}

// Startup must delete files no record names, keep recorded files and a partial beside one, and
// order records of equal creation time by address.
TEST_F(IndirmeServisiTest, BaslangictaSahipsizDosyalarSilinirVeEsZamanlilarAdreseGoreSiralanir) {
    kapat();
    katalog = std::make_unique<YerelKatalog>(klasor.filePath(QStringLiteral("db")));
    const QString dizin = klasor.filePath(QStringLiteral("destek/indirilen"));
    QDir().mkpath(dizin);
    // All three share one creation time, so only a tie-break can order them.
    const QDateTime ayniAn = QDateTime::currentDateTime().addSecs(-60);
    QStringList adlar;
    // Written in an order that is neither the addresses' nor their reverse.
    for (const char* yol : {"/b.mp4", "/c.mp4", "/a.mp4"}) {
        // Written b, c, a, an order that is neither sorted nor reversed, so insertion order cannot
        // pass for address order.
        Indirme k;
        k.adres = sunucu.adres(QString::fromLatin1(yol));
        k.kimlik = k.ad = k.adres;
        k.listeKimligi = QStringLiteral("L1");
        k.dosyaYolu = dizin + QLatin1Char('/') + IndirmeServisi::ozet(k.adres) + QStringLiteral(".mp4");
        k.durum = IndirmeDurumu::tamam;
        k.olusturma = ayniAn;
        bitir(katalog->indirmeYaz(k));
        adlar << QFileInfo(k.dosyaYolu).fileName();
    }
    // Closed before ac() opens the database again.
    katalog.reset();
    // The records' files, a partial file beside one of them, and two files no record names: one
    // left by a delete that could not remove it, one partial.
    const QStringList kalanlar = {adlar[0], adlar[1], adlar[2], adlar[2] + QStringLiteral(".part")};
    // The files to keep, plus eski.mp4 and its partial, which no record names.
    for (const QString& ad :
         kalanlar + QStringList{QStringLiteral("eski.mp4"), QStringLiteral("eski.mp4.part")}) {
        QFile f(dizin + QLatin1Char('/') + ad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("veri");
    }

    // Orphan cleanup happens during this startup.
    ac();
    QStringList dosyalar = QDir(dizin).entryList(QDir::Files);
    dosyalar.sort();
    QStringList beklenen = kalanlar;
    beklenen.sort();
    // Only the two eski files were removed; the partial beside the third record stayed.
    EXPECT_EQ(dosyalar, beklenen);
    QStringList sira;
    // Paths are compared so the loopback host and port do not matter.
    for (const Indirme& k : servis->hepsi()) {
        sira << QUrl(k.adres).path();
    }
    EXPECT_EQ(sira, (QStringList{"/a.mp4", "/b.mp4", "/c.mp4"}));
}

// bilgiAl reports a size from the server, and free space only once a question is set. Non-files
// and refused channels throw and leave no record.
TEST_F(IndirmeServisiTest, YoklamaBoyutuVeBosAlaniVerir) {
    IndirmeBilgisi bilgi = bitir(servis->bilgiAl(filmKanali(sunucu.adres(QStringLiteral("/film.mp4")))));
    EXPECT_EQ(bilgi.boyut, qint64(govde.size()));
    // No free-space question is set yet, so free space is unknown.
    EXPECT_FALSE(bilgi.bosAlan.has_value());

    QString sorulan;
    // Records which folder was asked about and answers 5000.
    servis->bosAlanSorusunuAta([&sorulan](QString yol) -> QCoro::Task<std::optional<qint64>> {
        sorulan = yol;
        co_return qint64(5000);
    });
    // /aralik.mp4 refuses HEAD, so 123456 can only come from the ranged GET's Content-Range total.
    bilgi = bitir(servis->bilgiAl(filmKanali(sunucu.adres(QStringLiteral("/aralik.mp4")))));
    EXPECT_EQ(bilgi.boyut, 123456);
    EXPECT_EQ(bilgi.bosAlan, 5000);
    EXPECT_EQ(sorulan, servis->dizin());

    // The length of the whole answer, without reading it: 10 GB would not arrive in time.
    bilgi = bitir(servis->bilgiAl(filmKanali(sunucu.adres(QStringLiteral("/tamami.mp4")))));
    // Taken from the advertised length; reading the body would not finish in time.
    EXPECT_EQ(bilgi.boyut, 10'000'000'000LL);

    // A server error gives an unknown size, not an exception.
    bilgi = bitir(servis->bilgiAl(filmKanali(sunucu.adres(QStringLiteral("/durum/500")))));
    EXPECT_FALSE(bilgi.boyut.has_value());

    // A playlist or a web page in place of a file, with the type in any letter case.
    for (const QString& yol : {QStringLiteral("/liste.mp4"), QStringLiteral("/html")}) {
        // Both the playlist and the web page are refused with IndirilemezHatasi.
        EXPECT_THROW(bitir(servis->bilgiAl(filmKanali(sunucu.adres(yol)))), IndirilemezHatasi);
    }
    // A live-section channel and an ftp address are refused by both bilgiAl and ekle.
    for (const Kanal& k : {filmKanali(sunucu.adres(QStringLiteral("/film.mp4")), Bolum::canli),
                           filmKanali(QStringLiteral("ftp://127.0.0.1/film.mp4"))}) {
        EXPECT_THROW(bitir(servis->bilgiAl(k)), IndirilemezHatasi) << k.adres().toStdString();
        EXPECT_THROW(bitir(servis->ekle(k, QStringLiteral("L1"))), IndirilemezHatasi);
    }
    // None of the refused calls left a record behind.
    EXPECT_TRUE(servis->hepsi().isEmpty());
}

// One notification per task, replaced in place as progress arrives. Its body is the escaped name
// with season and episode; its final title gives the outcome.
TEST_F(IndirmeServisiTest, BildirimGorevinDurumunuVeIlerlemesiniGosterir) {
    auto oturum = QDBusConnection::sessionBus();
    // Skipped where no session bus exists, since the fake must be registered on one.
    if (!oturum.isConnected()) {
        GTEST_SKIP() << "no session bus";
    }
    SahteBildirimServisi masaustu;
    ASSERT_TRUE(oturum.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &masaustu,
                                      QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(oturum.registerService(QStringLiteral("org.freedesktop.Notifications")));
    // The current dictionary is saved so it can be restored after the English section.
    const auto onceki = Sozluk::su();
    // Series channel "B5", season 2, episode 5, so the body reads "<name> S2 E5".
    const auto dizi = [&](const QString& yol, const QString& ad) {
        return kanal({QStringLiteral("B5"), sunucu.adres(yol), {}, Bolum::dizi, ad, 2, 5});
    };
    // Waits until the latest call for a body carries the given title.
    const auto son = [&](const QString& govde, const QString& baslik) {
        return bekle([&] {
            const auto c = masaustu.govdesi(govde);
            return !c.empty() && c.back().baslik == baslik;
        });
    };

    // Runs and completes: one notification, replaced in place, the progress as its value, at
    // most four times a second; the body is the name as written, markup escaped.
    bitir(servis->ekle(dizi(QStringLiteral("/yavas.mp4"), QStringLiteral("Tom & Jerry")),
                       QStringLiteral("L1")));
    // The "&" is escaped because the fake advertises body markup.
    const QString tamamGovde = QStringLiteral("Tom &amp; Jerry S2 E5");
    ASSERT_TRUE(son(tamamGovde, QStringLiteral("İndirme tamamlandı")));
    auto cagrilar = masaustu.govdesi(tamamGovde);
    // At least three calls: the first, one or more progress updates, and the final one.
    ASSERT_GE(cagrilar.size(), 3u);
    // Only the first call creates a notification; every later one replaces its id.
    EXPECT_EQ(cagrilar.front().degisen, 0u);
    const uint kimlik = cagrilar.front().kimlik;
    int oncekiDeger = -1;
    for (size_t i = 0; i < cagrilar.size(); ++i) {
        const auto& c = cagrilar[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.uygulama, QStringLiteral("Zarvo"));
        EXPECT_TRUE(c.eylemler.isEmpty()); // a click opens nothing
        if (i > 0) {
            EXPECT_EQ(c.degisen, kimlik);
        }
        const bool sonuncu = i + 1 == cagrilar.size();
        EXPECT_EQ(c.baslik, sonuncu ? QStringLiteral("İndirme tamamlandı") : QStringLiteral("İndiriliyor"));
        // 0 keeps progress notifications from expiring; the final one sends -1 and leaves expiry
        // to the server.
        EXPECT_EQ(c.sure, sonuncu ? -1 : 0);
        // The "value" hint carries progress from 0 to 100 and must never go backwards; -1 stands
        // for an absent hint.
        const int deger = c.ipuclari.value(QStringLiteral("value"), -1).toInt();
        EXPECT_GE(deger, oncekiDeger);
        EXPECT_LE(deger, 100);
        oncekiDeger = deger;
        // From the third call on, updates before the final one must be at least 150ms apart. The
        // first update may follow the opening call at once, and the final call is exempt.
        if (i >= 2 && !sonuncu) {
            EXPECT_GE(c.an - cagrilar[i - 1].an, 150) << "progress more often than a few times a second";
        }
    }
    // The final call shows 100, and some call shows a value strictly between 0 and 100.
    EXPECT_EQ(cagrilar.back().ipuclari.value(QStringLiteral("value")).toInt(), 100);
    EXPECT_TRUE(std::any_of(cagrilar.begin(), cagrilar.end(), [](const auto& c) {
        const int deger = c.ipuclari.value(QStringLiteral("value"), -1).toInt();
        return deger > 0 && deger < 100;
    }));

    // Fails: its own notification turns into the failure, with the same body.
    bitir(servis->ekle(dizi(QStringLiteral("/durum/404"), QStringLiteral("Dizi Yok")), QStringLiteral("L1")));
    ASSERT_TRUE(son(QStringLiteral("Dizi Yok S2 E5"), QStringLiteral("İndirme başarısız")));
    cagrilar = masaustu.govdesi(QStringLiteral("Dizi Yok S2 E5"));
    EXPECT_EQ(cagrilar.front().baslik, QStringLiteral("İndiriliyor"));
    // A different id from the first task's, so tasks never share a notification.
    EXPECT_NE(cagrilar.front().kimlik, kimlik);
    EXPECT_EQ(cagrilar.back().degisen, cagrilar.front().kimlik);
    EXPECT_EQ(cagrilar.back().sure, -1);

    // After a switch of language, a new task's texts are the new language's; deleting a running
    // download closes its notification.
    Sozluk::ata(lookupMetin(u"en"));
    bitir(servis->ekle(dizi(QStringLiteral("/film.mp4"), QStringLiteral("Other")), QStringLiteral("L1")));
    // The result is stored and asserted after the dictionary is restored, so a failure cannot
    // leave English in place for later tests.
    const bool ingilizce = son(QStringLiteral("Other S2 E5"), QStringLiteral("Download complete"));
    const QString damla = sunucu.adres(QStringLiteral("/damla?parca=100"));
    // A long-running film of unknown size; a film's body is just its name.
    bitir(servis->ekle(kanal({QStringLiteral("Uzun"), damla, {}, Bolum::film}), QStringLiteral("L1")));
    // Restored after both tasks started; their titles were fixed in English when created.
    Sozluk::ata(onceki);
    ASSERT_TRUE(ingilizce);
    EXPECT_EQ(masaustu.govdesi(QStringLiteral("Other S2 E5")).front().baslik, QStringLiteral("Downloading"));
    // The running task still shows the English "Downloading" title after the switch back.
    ASSERT_TRUE(son(QStringLiteral("Uzun"), QStringLiteral("Downloading")));
    // Of unknown size: no value.
    EXPECT_FALSE(masaustu.govdesi(QStringLiteral("Uzun")).front().ipuclari.contains(QStringLiteral("value")));
    // Deleting the running download must close its notification by id.
    bitir(servis->sil(damla));
    const uint uzun = masaustu.govdesi(QStringLiteral("Uzun")).front().kimlik;
    EXPECT_TRUE(bekle([&] {
        return std::find(masaustu.kapatilanlar.begin(), masaustu.kapatilanlar.end(), uzun) !=
               masaustu.kapatilanlar.end();
    }));

    // Unregistered so the bus name and path are free for the next test.
    oturum.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    oturum.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

// With the adult lock on, an adult entry's notification names only its kind, never its title;
// with the lock off it names the title. A service that fails a call is asked again whether it
// reads markup, so the one that replaced it gets no raw text.
TEST_F(IndirmeServisiTest, BildirimYetiskinKilidindeAdVermezVeIsaretlemeYenidenSorulur) {
    auto oturum = QDBusConnection::sessionBus();
    if (!oturum.isConnected()) {
        GTEST_SKIP() << "no session bus";
    }
    SahteBildirimServisi masaustu;
    // Without markup, bodies must arrive unescaped.
    masaustu.isaretli = false;
    ASSERT_TRUE(oturum.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &masaustu,
                                      QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(oturum.registerService(QStringLiteral("org.freedesktop.Notifications")));
    // Waits for the final "İndirme tamamlandı" title on a body; texts are Turkish because the
    // dictionary is the default.
    const auto tamam = [&](const QString& govde) {
        return bekle([&] {
            const auto c = masaustu.govdesi(govde);
            return !c.empty() && c.back().baslik == QStringLiteral("İndirme tamamlandı");
        });
    };
    // Adult channel, season 1, episode 2; only a series gets a series name.
    const auto yetiskin = [&](const QString& ad, const QString& yol, Bolum bolum) {
        return Kanal({.kimlik = ad,
                      .ad = ad,
                      .bolum = bolum,
                      .adres = sunucu.adres(yol),
                      .seriAdi = bolum == Bolum::dizi ? ad : QString(),
                      .sezon = 1,
                      .bolumNo = 2,
                      .yetiskin = true});
    };
    // True when no recorded body or title contains the name anywhere.
    const auto hicAdYok = [&](const QString& ad) {
        return std::none_of(masaustu.cagrilar.begin(), masaustu.cagrilar.end(),
                            [&](const auto& c) { return c.govde.contains(ad) || c.baslik.contains(ad); });
    };

    // With adult entries hidden, the body is just the section's kind, "Filmler" or "Diziler".
    katalog->kip = YetiskinKipi::gizle;
    bitir(servis->ekle(yetiskin(QStringLiteral("Gizli Film"), QStringLiteral("/film.mp4"), Bolum::film),
                       QStringLiteral("L1")));
    ASSERT_TRUE(tamam(QStringLiteral("Filmler")));
    bitir(servis->ekle(yetiskin(QStringLiteral("Gizli Dizi"), QStringLiteral("/yavas.mp4"), Bolum::dizi),
                       QStringLiteral("L1")));
    ASSERT_TRUE(tamam(QStringLiteral("Diziler")));
    EXPECT_TRUE(hicAdYok(QStringLiteral("Gizli")));

    // The lock off: the title, as written, to a service that reads no markup.
    katalog->kip = YetiskinKipi::hepsi;
    // The query makes a new address and so a new task id; the finished /film.mp4 would not be
    // queued again.
    bitir(servis->ekle(yetiskin(QStringLiteral("Açık & Film"), QStringLiteral("/film.mp4?acik"), Bolum::film),
                       QStringLiteral("L1")));
    ASSERT_TRUE(tamam(QStringLiteral("Açık & Film")));

    // Replaced by a service that reads markup, whose first call fails.
    masaustu.isaretli = true;
    masaustu.bozuk = true;
    // "?ikinci" gives a fresh address, so /yavas.mp4 downloads again as a new task.
    bitir(servis->ekle(
        kanal({QStringLiteral("C & D"), sunucu.adres(QStringLiteral("/yavas.mp4?ikinci")), {}, Bolum::film}),
        QStringLiteral("L1")));
    EXPECT_TRUE(tamam(QStringLiteral("C &amp; D")));
    // No recorded call carries the raw "C & D", so nothing unescaped reached the markup-reading
    // service.
    EXPECT_TRUE(masaustu.govdesi(QStringLiteral("C & D")).empty());

    // Unregistered so the bus name and path are free for the next test.
    oturum.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    oturum.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

} // namespace test_indirme_servisi

#include "test_indirme_servisi.moc"
