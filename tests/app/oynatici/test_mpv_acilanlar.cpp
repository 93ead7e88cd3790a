// What the real player library is handed and what it then opens: downloaded files, stream
// addresses, the buffer from the status record and a file that claims an absurd duration.
#include "app/oynatici/mpv_oynatici.h"
#include "app/veri/kayitlar.h"
#include "platform/gorev.h"
#include "tests/app/oynatici/medya_yardim.h"
#include "tests/ortak/qt_yazdir.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_mpv_acilanlar {

using namespace std::chrono_literals;

// A clip of 4 s and a 2 s Matroska clip whose header says it lasts 1e300 ms.
class Klipler {
public:
    static Klipler& su() {
        static Klipler klipler;
        return klipler;
    }
    bool hazir = false;
    QString yol(const QString& ad) const { return QDir(_klasor.path()).filePath(ad); }

private:
    Klipler() {
        const QStringList video{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        hazir = ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=4:duration=4"} + video +
                       QStringList{yol("film.mp4")}) &&
                ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=4:duration=2"} + video +
                       QStringList{yol("uzun.mkv")}) &&
                _sureyiBoz(yol("uzun.mkv"));
    }
    // The segment's Duration element: its id, an 8-byte float, big-endian.
    static bool _sureyiBoz(const QString& yol) {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadWrite)) {
            return false;
        }
        QByteArray icerik = dosya.readAll();
        const qsizetype yer = icerik.indexOf(QByteArray("\x44\x89\x88", 3));
        if (yer < 0) {
            return false;
        }
        const double sure = 1e300;
        quint64 bitler = 0;
        std::memcpy(&bitler, &sure, sizeof bitler);
        for (int i = 0; i < 8; ++i) {
            icerik[yer + 3 + i] = char(bitler >> (56 - 8 * i));
        }
        dosya.seek(0);
        return dosya.write(icerik) == icerik.size();
    }
    QTemporaryDir _klasor;
};

class MpvAcilanlar : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Klipler::su().hazir) {
            GTEST_SKIP() << "ffmpeg could not make the clips";
        }
        arkaPlanHavuzu().waitForDone();
        auto& s = sunucu.sunucu();
        s.set_pre_routing_handler([this](const httplib::Request& istek, httplib::Response&) {
            std::lock_guard kilit(_kilit);
            _istekler.push_back(istek.target);
            return httplib::Server::HandlerResponse::Unhandled;
        });
        s.Get("/film.mp4", [](const httplib::Request&, httplib::Response& y) { dosyaSun(y, "film.mp4"); });
        s.Get("/uzun.mkv", [](const httplib::Request&, httplib::Response& y) { dosyaSun(y, "uzun.mkv"); });
        sunucu.baslat();
        pencere.resize(160, 90);
        pencere.show();
    }
    // A closed player goes down on a worker and may still fetch: its requests end before the
    // list and the lock the handler writes to go.
    void TearDown() override { sunucu.durdur(); }

    static void dosyaSun(httplib::Response& y, const QString& ad) {
        QFile dosya(Klipler::su().yol(ad));
        dosya.open(QIODevice::ReadOnly);
        y.set_content(dosya.readAll().toStdString(), "video/mp4");
    }

    std::unique_ptr<MpvOynatici> oynatici(int arabellekMiB = 16) {
        auto o = std::make_unique<MpvOynatici>(arabellekMiB, SiraliMetinHaritasi{{"ao", "null"}});
        QWidget* gorunum = o->goruntuOlustur(&pencere);
        gorunum->setGeometry(0, 0, 160, 90);
        gorunum->show();
        return o;
    }

    std::vector<std::string> istekler() {
        std::lock_guard kilit(_kilit);
        return _istekler;
    }

    TestSunucusu sunucu;
    QWidget pencere;

private:
    std::mutex _kilit;
    std::vector<std::string> _istekler;
};

// Files in the downloads folder, as a server could have sent them: playlists (M3U, HLS, PLS,
// mpv's EDL, a DASH manifest) naming a local clip and an address of the test server. Opened as
// downloads, only the media plays; none of them fetches the address or plays the clip.
TEST_F(MpvAcilanlar, IndirilenDosyalardanYalnizcaMedyaOynar) {
    QTemporaryDir indirilen;
    const QString yerel = Klipler::su().yol("film.mp4");
    const auto adres = [&](const char* ad) {
        return sunucu.adres(QStringLiteral("/film.mp4?liste=%1").arg(QLatin1String(ad)));
    };
    struct Satir {
        QString ad;
        QByteArray icerik;
        bool oynar;
    };
    QFile film(yerel);
    ASSERT_TRUE(film.open(QIODevice::ReadOnly));
    const std::vector<Satir> satirlar{
        {"film.mp4", film.readAll(), true},
        {"m3u.mp4", ("#EXTM3U\n#EXTINF:-1,a\n" + adres("m3u") + "\n" + yerel + "\n").toUtf8(), false},
        {"hls.mp4",
         ("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\n" + adres("hls") +
          "\n#EXTINF:4,\nfile://" + yerel + "\n#EXT-X-ENDLIST\n")
             .toUtf8(),
         false},
        {"pls.mp4",
         ("[playlist]\nFile1=" + adres("pls") + "\nFile2=" + yerel + "\nNumberOfEntries=2\n").toUtf8(),
         false},
        {"edl.mp4", ("# mpv EDL v0\n" + adres("edl") + ",0,1\n" + yerel + ",0,1\n").toUtf8(), false},
        {"mpd.mp4",
         ("<?xml version=\"1.0\"?><MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
          "mediaPresentationDuration=\"PT4S\"><Period><AdaptationSet><Representation id=\"1\" "
          "bandwidth=\"1000\" mimeType=\"video/mp4\"><BaseURL>" +
          adres("mpd") + "</BaseURL></Representation></AdaptationSet></Period></MPD>")
             .toUtf8(),
         false},
    };
    QStringList dosyalar;
    for (const Satir& s : satirlar) {
        QFile f(indirilen.filePath(s.ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(s.icerik);
        dosyalar.append(f.fileName());
    }
    auto o = oynatici();
    o->yerelDosyaOnayiAta([&](const QString& yol) { return dosyalar.contains(yol); });
    for (const Satir& s : satirlar) {
        QSignalSpy yuklenen(o.get(), &Oynatici::dosyaYuklendi);
        QSignalSpy hatalar(o.get(), &Oynatici::hataIletisi);
        ASSERT_TRUE(tamamla(o->ac(indirilen.filePath(s.ad)))) << s.ad.toStdString();
        // Either the file loads or its open ends in an error; a playlist that was followed
        // would do neither for its own entry, and fetch the address at once.
        const bool bitti = bekle([&] { return !yuklenen.isEmpty() || !hatalar.isEmpty(); }, 20s);
        EXPECT_TRUE(bitti) << s.ad.toStdString();
        EXPECT_EQ(!yuklenen.isEmpty(), s.oynar) << s.ad.toStdString();
        EXPECT_EQ(tamamla(o->oku("playlist-count")), "1") << s.ad.toStdString();
        if (s.oynar) {
            EXPECT_NEAR(o->sure().value_or(0), 4.0, 0.5);
        }
    }
    tamamla(o->durdur());
    EXPECT_TRUE(istekler().empty()) << istekler().front();
}

// The library is handed exactly the address that was checked: trimmed, and of a udp, rtp or
// srt address only the socket options that choose what is received.
TEST_F(MpvAcilanlar, KutuphaneyeDenetlenenAdresGider) {
    const QString film = sunucu.adres("/film.mp4");
    const std::pair<QString, QString> satirlar[] = {
        {" " + film + " \n", film},
        {film + "?a=1&mode=listener", film + "?a=1&mode=listener"},
        {"srt://0.0.0.0:9000?mode=listener", "srt://0.0.0.0:9000"},
        {"srt://127.0.0.1:9?streamid=canli&mode=listener&passphrase=abcdefghij#&mode=listener",
         "srt://127.0.0.1:9?streamid=canli&passphrase=abcdefghij"},
        {"udp://127.0.0.1:9?localport=5000&overrun_nonfatal=1&reuse=1",
         "udp://127.0.0.1:9?overrun_nonfatal=1"},
        {"udp://@239.0.0.1:1234#?localaddr=10.0.0.1", "udp://@239.0.0.1:1234"},
        {"RTP://127.0.0.1:9?localrtpport=5000", "RTP://127.0.0.1:9"},
    };
    auto o = oynatici();
    for (const auto& [verilen, acilan] : satirlar) {
        ASSERT_TRUE(tamamla(o->ac(verilen))) << verilen.toStdString();
        EXPECT_EQ(tamamla(o->oku("playlist/0/filename")), acilan) << verilen.toStdString();
        EXPECT_EQ(tamamla(o->oku("playlist-count")), "1") << verilen.toStdString();
    }
    tamamla(o->durdur());
}

// The status record's buffer setting, in MiB, as the bytes the library applies ahead and behind.
TEST_F(MpvAcilanlar, ArabellekKayittaSinirlanir) {
    const std::pair<qint64, qint64> satirlar[] = {
        {-5, 1},
        {0, 1},
        {1, 1},
        {16, 16},
        {1024, 1024},
        {1025, 1024},
        {qint64(1) << 31, 1024},
        {(qint64(1) << 32) + 1, 1024},
    };
    for (const auto& [kayittaki, mib] : satirlar) {
        const Json ayarlar{{"arabellekSaniye", kayittaki}};
        const Ayarlar a = Ayarlar::jsondan(&ayarlar);
        MpvOynatici o(int(a.arabellekSaniye), SiraliMetinHaritasi{{"ao", "null"}});
        ASSERT_TRUE(o.hazir());
        const QString bayt = QString::number(mib * 1024 * 1024);
        EXPECT_EQ(tamamla(o.oku("demuxer-max-bytes")), bayt) << kayittaki;
        EXPECT_EQ(tamamla(o.oku("demuxer-max-back-bytes")), bayt) << kayittaki;
    }
}

// libmpv reports the 1e297 s the file claims; the player takes its duration as unknown and its
// position as it runs.
TEST_F(MpvAcilanlar, SacmaSureBilinmezSayilir) {
    auto o = oynatici();
    QSignalSpy sureler(o.get(), &Oynatici::sureDegisti);
    ASSERT_TRUE(tamamla(o->ac(sunucu.adres("/uzun.mkv"))));
    ASSERT_TRUE(bekle([&] { return o->konum().value_or(0) > 0.2; }, 20s));
    const auto bildirilen = tamamla(o->oku("duration"));
    ASSERT_TRUE(bildirilen);
    EXPECT_GT(bildirilen->toDouble(), 1e290);
    EXPECT_FALSE(o->sure());
    EXPECT_TRUE(sureler.isEmpty());
    tamamla(o->durdur());
}

} // namespace test_mpv_acilanlar
} // namespace zarvo::test
