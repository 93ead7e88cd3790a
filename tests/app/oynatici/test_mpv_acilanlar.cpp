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
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zarvo::test {
namespace test_mpv_acilanlar {

using namespace std::chrono_literals;

// Clips of 4 s in three containers and a 2 s Matroska clip whose header says it lasts 1e300 ms.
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
                ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=4:duration=4"} + video +
                       QStringList{yol("film.mkv")}) &&
                ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=4:duration=4"} + video +
                       QStringList{yol("film.ts")}) &&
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

// A UDP port that was free a moment ago, and whether anything of this machine has bound it since.
quint16 bosUdpKapisi() {
    const int soket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    socklen_t boy = sizeof adres;
    ::bind(soket, reinterpret_cast<sockaddr*>(&adres), boy);
    ::getsockname(soket, reinterpret_cast<sockaddr*>(&adres), &boy);
    ::close(soket);
    return ntohs(adres.sin_port);
}

bool udpKapisiBagli(quint16 kapi) {
    const QString aranan = QStringLiteral(":%1 ").arg(kapi, 4, 16, QLatin1Char('0')).toUpper();
    for (const char* tablo : {"/proc/net/udp", "/proc/net/udp6"}) {
        QFile f(QString::fromLatin1(tablo));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            continue;
        }
        const QList<QByteArray> satirlar = f.readAll().split('\n');
        for (const QByteArray& satir : satirlar) {
            // "  sl  local_address rem_address ...": the local address is the second field.
            const QList<QByteArray> alanlar = satir.simplified().split(' ');
            if (alanlar.size() > 1 && (alanlar[1] + ' ').endsWith(aranan.toLatin1())) {
                return true;
            }
        }
    }
    return false;
}

// The names of the files of a folder that were opened since the last call.
class AcilanDosyalar {
public:
    explicit AcilanDosyalar(const QString& klasor) : _fd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(_fd, QFile::encodeName(klasor).constData(), IN_OPEN);
    }
    ~AcilanDosyalar() { ::close(_fd); }
    QSet<QString> al() {
        QSet<QString> adlar;
        alignas(inotify_event) char tampon[64 * 1024];
        for (ssize_t n; (n = ::read(_fd, tampon, sizeof tampon)) > 0;) {
            for (char* p = tampon; p < tampon + n;) {
                const auto* olay = reinterpret_cast<const inotify_event*>(p);
                if (olay->len > 0) {
                    adlar.insert(QFile::decodeName(olay->name));
                }
                p += sizeof(inotify_event) + olay->len;
            }
        }
        return adlar;
    }

private:
    int _fd;
};

// Files in the downloads folder, as a server could have sent them: playlists (M3U, HLS, PLS,
// mpv's EDL, a DASH manifest, an M3U behind a byte-order mark and spaces or in UTF-16), FFmpeg's
// own concat list naming a clip beside it, a session description and one behind the header of an
// audio frame, naming a local clip, an address of the test server or a UDP port. Opened as
// downloads, only the media plays; none of them fetches the address, opens another file of the
// folder or binds the port.
TEST_F(MpvAcilanlar, IndirilenDosyalardanYalnizcaMedyaOynar) {
    QTemporaryDir indirilen;
    const QString yerel = Klipler::su().yol("film.mp4");
    const auto adres = [&](const char* ad) {
        return sunucu.adres(QStringLiteral("/film.mp4?liste=%1").arg(QLatin1String(ad)));
    };
    const quint16 kapi = bosUdpKapisi();
    const QByteArray oturum = QStringLiteral("v=0\no=- 0 0 IN IP4 127.0.0.1\ns=a\nc=IN IP4 0.0.0.0\nt=0 0\n"
                                             "m=video %1 RTP/AVP 96\na=rtpmap:96 H264/90000\n")
                                  .arg(kapi)
                                  .toUtf8();
    const QString m3u = "#EXTM3U\n#EXTINF:-1,a\n" + adres("m3u") + "\nfilm.mp4\n";
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(m3u.utf16()), m3u.size() * 2);
    struct Satir {
        QString ad;
        QByteArray icerik;
        bool oynar;
    };
    const auto klip = [](const char* ad) {
        QFile f(Klipler::su().yol(QLatin1String(ad)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const std::vector<Satir> satirlar{
        {"film.mp4", klip("film.mp4"), true},
        {"film.mkv", klip("film.mkv"), true},
        {"film.ts", klip("film.ts"), true},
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
        {"bom.mp4", "\xEF\xBB\xBF" + QByteArray(300, ' ') + m3u.toUtf8(), false},
        {"utf16.mp4", utf16, false},
        {"concat.mp4", "ffconcat version 1.0\nfile film.mp4\n", false},
        {"sdp.mp4", oturum, false},
        // An AAC frame header: the file is kept as audio and read only as that.
        {"aac.mp4", QByteArray("\xFF\xF1\x50\x80\x02\x1F\xFC\n", 8) + oturum, false},
    };
    QStringList dosyalar;
    for (const Satir& s : satirlar) {
        ASSERT_FALSE(s.icerik.isEmpty()) << s.ad.toStdString();
        QFile f(indirilen.filePath(s.ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(s.icerik);
        dosyalar.append(f.fileName());
    }
    AcilanDosyalar acilanlar(indirilen.path());
    auto o = oynatici();
    o->yerelDosyaOnayiAta([&](const QString& yol) { return dosyalar.contains(yol); });
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.ad.toStdString());
        acilanlar.al();
        QSignalSpy yuklenen(o.get(), &Oynatici::dosyaYuklendi);
        QSignalSpy hatalar(o.get(), &Oynatici::hataIletisi);
        const bool acildi = tamamla(o->ac(indirilen.filePath(s.ad)));
        // Either the file loads or its open ends in an error; a playlist that was followed
        // would do neither for its own entry, and fetch the address at once.
        EXPECT_TRUE(bekle([&] { return !yuklenen.isEmpty() || !hatalar.isEmpty(); }, 20s));
        const auto sure = tamamla(o->oku("duration"));
        const bool oynadi = acildi && !yuklenen.isEmpty() && sure && std::abs(sure->toDouble() - 4.0) < 0.5;
        EXPECT_EQ(oynadi, s.oynar) << sure.value_or("-").toStdString();
        EXPECT_LE(tamamla(o->oku("playlist-count")).value_or(QString()).toInt(), 1);
        EXPECT_FALSE(udpKapisiBagli(kapi));
        EXPECT_FALSE(udpKapisiBagli(kapi + 1));
        const QSet<QString> acilan = acilanlar.al();
        EXPECT_TRUE(acilan.isEmpty() || acilan == QSet<QString>{s.ad})
            << QStringList(acilan.values()).join(' ').toStdString();
        tamamla(o->durdur());
    }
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
