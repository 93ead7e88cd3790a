// A loopback stand-in for the maker's backend: registration, the device status with two sample
// playlists (an M3U list it serves itself and an Xtream Codes panel stand-in), a guide, the
// report endpoints, and short media clips that ffmpeg makes at the first start. Each area adds
// its routes in its own function; later screens extend the one they need.

#include "app/veri/kayitlar.h"
#include "tests/ortak/sahte_panel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>
#include <httplib.h>
#include <mutex>
#include <set>
#include <string>

namespace {

using zarvo::Json;

const char* const apiKoku = "/api/zarvo/v1";
const char* const xtreamKullanici = "demo";
const char* const xtreamParola = "demo";

struct Klip {
    const char* dosya;
    std::vector<const char*> ffmpeg; // arguments between the input and the output
};

// Five-second clips: a test picture with a tone, as a transport stream and as an MP4 file.
const Klip klipler[] = {
    {"kanal.ts", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-f", "mpegts"}},
    {"film.mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-movflags", "+faststart"}},
};

bool medyaHazirla(const QString& klasor) {
    QDir().mkpath(klasor);
    for (const Klip& klip : klipler) {
        const QString hedef = QDir(klasor).filePath(QString::fromLatin1(klip.dosya));
        if (QFile::exists(hedef)) {
            continue;
        }
        QStringList argumanlar{"-loglevel",
                               "error",
                               "-y",
                               "-f",
                               "lavfi",
                               "-i",
                               "testsrc2=size=640x360:rate=25:duration=5",
                               "-f",
                               "lavfi",
                               "-i",
                               "sine=frequency=440:duration=5"};
        for (const char* a : klip.ffmpeg) {
            argumanlar << QString::fromLatin1(a);
        }
        argumanlar << hedef;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), argumanlar);
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", klip.dosya);
            return false;
        }
    }
    return true;
}

class DemoArkaUc {
public:
    DemoArkaUc(QString medyaKlasoru, int port)
        : _medya(std::move(medyaKlasoru)), _koken("http://127.0.0.1:" + std::to_string(port)),
          _panel(_sunucu, xtreamKullanici, xtreamParola) {
        arkaUcYollari();
        listeYollari();
        panelCevaplari();
        medyaYollari();
    }

    bool dinle(int port) { return _sunucu.listen("127.0.0.1", port); }

private:
    static void json(httplib::Response& cevap, const Json& deger, int durum = 200) {
        cevap.status = durum;
        cevap.set_content(deger.dump(), "application/json; charset=utf-8");
    }

    bool anahtarGecerli(const httplib::Request& istek) {
        const std::string yetki = istek.get_header_value("Authorization");
        std::lock_guard kilit(_kilit);
        return yetki.rfind("Bearer ", 0) == 0 && _anahtarlar.count(yetki.substr(7)) > 0;
    }

    zarvo::Durum durum() const {
        zarvo::Durum d;
        d.kimlik = QStringLiteral("demo-cihaz");
        zarvo::CalmaListesi m3u;
        m3u.kimlik = QStringLiteral("demo-m3u");
        m3u.ad = QStringLiteral("Demo M3U");
        m3u.adres = QString::fromStdString(_koken + "/liste.m3u");
        m3u.varsayilan = true;
        zarvo::CalmaListesi xtream;
        xtream.kimlik = QStringLiteral("demo-xtream");
        xtream.ad = QStringLiteral("Demo Xtream");
        xtream.tur = QStringLiteral("xtream");
        xtream.adres = QString::fromStdString(_koken);
        xtream.kullanici = QString::fromLatin1(xtreamKullanici);
        xtream.parola = QString::fromLatin1(xtreamParola);
        d.listeler = {m3u, xtream};
        return d;
    }

    // Registration hands out a fresh key; every other endpoint wants one of them.
    void arkaUcYollari() {
        _sunucu.Post(
            std::string(apiKoku) + "/kayit", [this](const httplib::Request&, httplib::Response& cevap) {
                const QByteArray anahtar = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
                {
                    std::lock_guard kilit(_kilit);
                    _anahtarlar.insert(anahtar.toStdString());
                }
                json(cevap, {{"kimlik", "demo-cihaz"}, {"anahtar", anahtar.toStdString()}});
            });
        _sunucu.Get(std::string(apiKoku) + "/durum",
                    [this](const httplib::Request& istek, httplib::Response& cevap) {
                        if (!anahtarGecerli(istek)) {
                            json(cevap, {{"hata", "Cihaz tanınmadı"}, {"kod", "anahtar_gecersiz"}}, 401);
                            return;
                        }
                        json(cevap, durum().jsona());
                    });
        _sunucu.Post(std::string(apiKoku) + "/devir-pini", [this](const httplib::Request& istek,
                                                                  httplib::Response& cevap) {
            if (!anahtarGecerli(istek)) {
                json(cevap, {{"hata", "Cihaz tanınmadı"}}, 401);
                return;
            }
            const QString bitis = QDateTime::currentDateTimeUtc().addSecs(600).toString(Qt::ISODate);
            json(cevap, {{"bitis", bitis.toStdString()}, {"pin", "482913"}});
        });
        for (const char* yol : {"/pin", "/yetiskin-pin-istek", "/yetiskin-pin-sifirlandi", "/oynatma-hatasi",
                                "/olcum", "/performans", "/istemci-hatasi", "/kunye"}) {
            _sunucu.Post(
                std::string(apiKoku) + yol, [this](const httplib::Request& istek, httplib::Response& cevap) {
                    json(cevap, anahtarGecerli(istek) ? Json::object() : Json{{"hata", "Cihaz tanınmadı"}},
                         anahtarGecerli(istek) ? 200 : 401);
                });
        }
    }

    std::string m3uMetni() const {
        const std::string medya = _koken + "/medya/";
        return "#EXTM3U url-tvg=\"" + _koken +
               "/rehber.xml\"\n"
               "#EXTINF:-1 tvg-id=\"demo1\" group-title=\"Haber\",Demo Haber\n" +
               medya +
               "kanal.ts\n"
               "#EXTINF:-1 tvg-id=\"demo2\" group-title=\"Belgesel\",Demo Belgesel\n" +
               medya +
               "kanal.ts\n"
               "#EXTINF:-1 group-title=\"Filmler\",Demo Film (2024)\n" +
               medya + "film.mp4\n";
    }

    std::string rehberMetni() const {
        const QDateTime saat = QDateTime::currentDateTimeUtc();
        const QDateTime baslangic = saat.addSecs(-(saat.toSecsSinceEpoch() % 3600) - 3 * 3600);
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
        for (const char* kanal : {"demo1", "demo2"}) {
            xml += std::string("<channel id=\"") + kanal + "\"><display-name>" + kanal +
                   "</display-name></channel>\n";
        }
        for (const char* kanal : {"demo1", "demo2"}) {
            for (int i = 0; i < 12; ++i) {
                const auto zaman = [&](int saatSonra) {
                    return baslangic.addSecs(qint64(saatSonra) * 3600)
                        .toString("yyyyMMddHHmmss +0000")
                        .toStdString();
                };
                xml += std::string("<programme start=\"") + zaman(i) + "\" stop=\"" + zaman(i + 1) +
                       "\" channel=\"" + kanal + "\"><title>Program " + std::to_string(i + 1) +
                       "</title></programme>\n";
            }
        }
        return xml + "</tv>\n";
    }

    // The M3U list with validators: HEAD gives its size, a matching If-None-Match gets 304.
    void listeYollari() {
        const auto liste = [this](const httplib::Request& istek, httplib::Response& cevap) {
            const std::string govde = m3uMetni();
            const std::string etiket = "\"" + std::to_string(std::hash<std::string>{}(govde)) + "\"";
            cevap.set_header("ETag", etiket);
            if (istek.get_header_value("If-None-Match") == etiket) {
                cevap.status = 304;
                return;
            }
            cevap.set_content(govde, "audio/x-mpegurl");
        };
        _sunucu.Get("/liste.m3u", liste);
        _sunucu.Get("/rehber.xml", [this](const httplib::Request&, httplib::Response& cevap) {
            cevap.set_content(rehberMetni(), "application/xml");
        });
    }

    void panelCevaplari() {
        _panel.cevapla("get_live_categories", R"([{"category_id":"1","category_name":"Haber"}])");
        _panel.cevapla("get_live_streams", R"([{"num":1,"name":"Demo Canlı","stream_id":1,"category_id":"1",
            "epg_channel_id":"demo1","tv_archive":0}])");
        _panel.cevapla("get_vod_categories", R"([{"category_id":"2","category_name":"Filmler"}])");
        _panel.cevapla("get_vod_streams", R"([{"num":1,"name":"Demo Film","stream_id":2,"category_id":"2",
            "container_extension":"mp4"}])");
        _panel.cevapla("get_series_categories", R"([{"category_id":"3","category_name":"Diziler"}])");
        _panel.cevapla("get_series", R"([{"num":1,"name":"Demo Dizi","series_id":3,"category_id":"3"}])");
        _panel.cevapla("get_vod_info", R"({"info":{"plot":"Beş saniyelik bir deneme filmi.","genre":"Deneme",
            "releasedate":"2024-01-01","rating":"7"},"movie_data":{"stream_id":2,"container_extension":"mp4"}})");
        _panel.cevapla("get_series_info", R"({"info":{"plot":"Deneme dizisi.","genre":"Deneme"},"episodes":{
            "1":[{"id":"31","episode_num":1,"title":"Birinci","container_extension":"mp4"},
                 {"id":"32","episode_num":2,"title":"İkinci","container_extension":"mp4"}]}})");
        _panel.cevapla("get_short_epg", R"({"epg_listings":[]})");
    }

    // The clips, under their own names and under the panel's stream addresses.
    void medyaYollari() {
        _sunucu.set_mount_point("/medya", _medya.toStdString());
        const auto klip = [this](const char* dosya) {
            return [this, dosya](const httplib::Request&, httplib::Response& cevap) {
                QFile f(QDir(_medya).filePath(QString::fromLatin1(dosya)));
                if (!f.open(QIODevice::ReadOnly)) {
                    cevap.status = 404;
                    return;
                }
                cevap.set_content(f.readAll().toStdString(), "video/mp2t");
            };
        };
        const std::string hesap = std::string(xtreamKullanici) + "/" + xtreamParola;
        _sunucu.Get("/live/" + hesap + R"(/\d+\.ts)", klip("kanal.ts"));
        _sunucu.Get("/movie/" + hesap + R"(/\d+\.\w+)", klip("film.mp4"));
        _sunucu.Get("/series/" + hesap + R"(/\d+\.\w+)", klip("film.mp4"));
    }

    QString _medya;
    std::string _koken;
    httplib::Server _sunucu;
    zarvo::test::SahtePanel _panel;
    std::mutex _kilit;
    std::set<std::string> _anahtarlar;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList argumanlar = uygulama.arguments();
    if (argumanlar.size() != 3) {
        std::fprintf(stderr, "usage: zarvo_demo_arka_uc <port> <media folder>\n");
        return 2;
    }
    bool sayi = false;
    const int port = argumanlar[1].toInt(&sayi);
    if (!sayi || port <= 0 || port > 65535) {
        std::fprintf(stderr, "port must be a number from 1 to 65535\n");
        return 2;
    }
    if (!medyaHazirla(argumanlar[2])) {
        return 1;
    }
    DemoArkaUc arkaUc(argumanlar[2], port);
    std::printf("demo backend on http://127.0.0.1:%d%s\n", port, apiKoku);
    std::fflush(stdout);
    return arkaUc.dinle(port) ? 0 : 1;
}
