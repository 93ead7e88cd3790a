/*
 * Builds a demo backend on a cpp-httplib server, along with the ffmpeg step that makes the media
 * it serves. `medyaHazirla` writes the live loops, clips, logos and posters into a folder, and the
 * routes read those files on each request, so a missing file turns into a 404 rather than an error
 * at startup. The constructor registers every route, and each API route goes through `apiYolu`.
 * `apiYolu` checks the content type, the device key and the body's shape under `_kilit`, then runs
 * the handler and records the accepted body in `_alinanlar`. Device records live in `_cihazlar`
 * and are keyed by their secret key. The M3U list, the guide and the live HLS windows are rebuilt
 * from the request's origin and the clock on every request.
 */
#include "tools/demo_arka_uc.h"

#include "app/veri/kayitlar.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <qrencode.h>

namespace zarvo::demo {

namespace {

// Prefix shared by every route that `apiYolu` registers and by the QR route, so a handler's `yol`
// such as "/olcum" is served at "/api/zarvo/v1/olcum".
const std::string apiKoku = "/api/zarvo/v1";
// The same account appears in three places: the Xtream playlist in the status answer, the
// `SahtePanel` and the panel's media paths ("/movie/demo/demo/..."). All of them read these two
// constants, so they stay in step.
const char* const xtreamKullanici = "demo";
const char* const xtreamParola = "demo";
// `apiYolu` compares the request's Content-Type to this exact string, so a plain
// "application/json" without the charset gets 400; every API answer is sent with it too.
const char* const jsonTuru = "application/json; charset=utf-8";

// The error body shape of every failing API answer; `apiYolu` adds "ayrinti" for shape errors.
Json hata(const char* metin, const char* kod) {
    return {{"hata", metin}, {"kod", kod}};
}

// "http://<address>:<port>" of the socket the request came in on.
std::string koken(const httplib::Request& istek) {
    return "http://" + istek.local_addr + ":" + std::to_string(istek.local_port);
}

// Each digit is drawn uniformly from 0 to 9 and kept as a character, so leading zeros survive,
// e.g. "042917" for six digits.
std::string rakamlar(int adet) {
    std::string sonuc;
    for (int i = 0; i < adet; ++i) {
        sonuc += char('0' + QRandomGenerator::system()->bounded(10));
    }
    return sonuc;
}

struct CanliKanal {
    const char* kimlik; // file names and the guide's channel id
    const char* ad;
    const char* grup;
    const char* resim; // the test picture's lavfi source
    int ton;           // Hz of its tone
};
// One table drives the M3U entries, the guide, the media made by `medyaHazirla` and the `/canli`
// route; its first entry is also the panel's only live stream.
const CanliKanal canliKanallar[] = {
    {"demo1", "Demo Haber", "Haber", "testsrc2", 440},
    {"demo2", "Demo Belgesel", "Belgesel", "smptehdbars", 550},
    {"demo3", "Demo Spor", "Spor", "rgbtestsrc", 660},
};
// A live channel loops over this many segments of this many seconds.
constexpr int segmentAdedi = 6;
// Together with 25 fps and a key frame every 50 frames this gives two-second segments, so one loop
// of six segments lasts 12 seconds.
constexpr int segmentSaniye = 2;

// A film or episode: one short MP4 clip plus its poster.
struct Dosya {
    const char* ad;     // file name in the media folder
    const char* baslik; // the playlist entry's name
    const char* resim;  // the test picture's lavfi source
    const char* afis;   // the poster's file name
};
// The M3U tells films apart from episodes by which of these two arrays an entry sits in, not by
// any field.
const Dosya filmler[] = {
    {"film1.mp4", "Demo Film (2024)", "testsrc2", "afis-film1.png"},
    {"film2.mp4", "Demo Belgesel Filmi (2023)", "smptebars", "afis-film2.png"},
};
const Dosya bolumler[] = {
    {"bolum1.mp4", "Demo Dizi S01E01", "testsrc", "afis-dizi.png"},
    {"bolum2.mp4", "Demo Dizi S01E02", "testsrc2", "afis-dizi.png"},
};

// E.g. "demo1" gives "logo-demo1.png", the name used both when the file is made and in the M3U's
// tvg-logo.
QString logoAdi(const CanliKanal& kanal) {
    return QStringLiteral("logo-%1.png").arg(QString::fromLatin1(kanal.kimlik));
}

// E.g. ("demo1", 3) gives "demo1-3.ts", the same name ffmpeg writes through its "-%d.ts" segment
// pattern, so the made files and the served names agree.
QString segmentAdi(const char* kanal, qint64 sira) {
    return QStringLiteral("%1-%2.ts").arg(QString::fromLatin1(kanal)).arg(sira);
}

// Runs ffmpeg from PATH, with -y so it overwrites, and waits up to 180 seconds. A start failure, a
// timeout, a crash or a nonzero exit all count as failure, which is reported with ffmpeg's stderr
// and the target's name.
bool ffmpeg(QStringList argumanlar, const QString& hedef) {
    QProcess surec;
    surec.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + argumanlar);
    if (!surec.waitForFinished(180000) || surec.exitStatus() != QProcess::NormalExit ||
        surec.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make %s: %s\n", qUtf8Printable(hedef),
                     surec.readAllStandardError().constData());
        return false;
    }
    return true;
}

// An ffmpeg input taken from a lavfi filter source instead of a file, e.g.
// "testsrc2=size=256x256".
QStringList lavfi(const QString& kaynak) {
    return {"-f", "lavfi", "-i", kaynak};
}

// H.264 in yuv420p with AAC audio, shared by the live loops and the clips.
const QStringList videoSes{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"};

// The header's url-tvg points at "/rehber.xml". Each live entry's tvg-id equals the guide's
// channel id, so players can pair them. Channels point at "/canli/<id>.m3u8", while films and
// episodes point straight at their files under "/medya/".
std::string m3uMetni(const std::string& koken) {
    const std::string medya = koken + "/medya/";
    std::string m3u = "#EXTM3U url-tvg=\"" + koken + "/rehber.xml\"\n";
    for (const CanliKanal& k : canliKanallar) {
        m3u += std::string("#EXTINF:-1 tvg-id=\"") + k.kimlik + "\" tvg-logo=\"" + medya +
               logoAdi(k).toStdString() + "\" group-title=\"" + k.grup + "\"," + k.ad + "\n" + koken +
               "/canli/" + k.kimlik + ".m3u8\n";
    }
    // The loop walks pointers to both arrays; comparing the pointer with `&filmler` picks the
    // group title.
    for (const auto* liste : {&filmler, &bolumler}) {
        for (const Dosya& d : *liste) {
            const char* grup = liste == &filmler ? "Filmler" : "Diziler";
            m3u += std::string("#EXTINF:-1 tvg-logo=\"") + medya + d.afis + "\" group-title=\"" + grup +
                   "\"," + d.baslik + "\n" + medya + d.ad + "\n";
        }
    }
    return m3u;
}

// An XMLTV guide: a channel element per live channel, then twelve one-hour programmes each.
std::string rehberMetni() {
    static const char* const basliklar[] = {"Sabah Haberleri", "Belgesel Kuşağı", "Canlı Maç",
                                            "Akşam Bülteni",   "Gece Sineması",   "Müzik Saati"};
    const QDateTime saat = QDateTime::currentDateTimeUtc();
    // Truncates the current UTC time to the hour and steps back six hours, e.g. 14:37:10 becomes
    // 08:00:00. Twelve programmes then cover six hours back and six hours ahead.
    const QDateTime baslangic = saat.addSecs(-(saat.toSecsSinceEpoch() % 3600) - 6 * 3600);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (const CanliKanal& k : canliKanallar) {
        xml += std::string("<channel id=\"") + k.kimlik + "\"><display-name>" + k.ad +
               "</display-name></channel>\n";
    }
    // `sira` keeps counting across channels. Because twelve is a multiple of the six titles, every
    // channel still starts at "Sabah Haberleri" (12 % 6 == 0).
    int sira = 0;
    for (const CanliKanal& k : canliKanallar) {
        for (int i = 0; i < 12; ++i, ++sira) {
            // The offset can be written as a fixed "+0000" because `baslangic` is UTC.
            const auto zaman = [&](int saatSonra) {
                return baslangic.addSecs(qint64(saatSonra) * 3600)
                    .toString("yyyyMMddHHmmss +0000")
                    .toStdString();
            };
            xml += std::string("<programme start=\"") + zaman(i) + "\" stop=\"" + zaman(i + 1) +
                   "\" channel=\"" + k.kimlik + "\"><title>" + basliklar[sira % std::size(basliklar)] +
                   "</title></programme>\n";
        }
    }
    return xml + "</tv>\n";
}

// The sliding window of a live channel: the last four segments of the loop by the clock, a
// discontinuity where the loop starts again.
std::string canliListe(const char* kanal) {
    // `son` is the index of the current two-second period since the epoch. At epoch second 1000,
    // `son`=500 and `ilk`=497, so the media sequence is 497 and the discontinuity sequence is
    // 497/6=82. The window then lists segments 5, 0, 1, 2, with a discontinuity tag before 0 (sira
    // 498).
    const qint64 son = QDateTime::currentSecsSinceEpoch() / segmentSaniye;
    const qint64 ilk = son - 3;
    std::string liste = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + std::to_string(segmentSaniye) +
                        "\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(ilk) +
                        "\n#EXT-X-DISCONTINUITY-SEQUENCE:" + std::to_string(ilk / segmentAdedi) + "\n";
    for (qint64 sira = ilk; sira <= son; ++sira) {
        // No tag before the window's first segment, even when it starts a loop; that case is
        // counted in the discontinuity sequence instead.
        if (sira % segmentAdedi == 0 && sira != ilk) {
            liste += "#EXT-X-DISCONTINUITY\n";
        }
        liste += "#EXTINF:" + std::to_string(segmentSaniye) + ".0,\n/medya/" +
                 segmentAdi(kanal, sira % segmentAdedi).toStdString() + "\n";
    }
    return liste;
}

// A PNG of the QR code of `metin`: 8 pixels per module, four modules of white around it.
QByteArray qrPng(const std::string& metin) {
    // Version 0 lets libqrencode pick the smallest version that fits; level M, 8-bit mode,
    // case-sensitive. A null result gives an empty array, which the QR route answers with 500.
    QRcode* kod = QRcode_encodeString(metin.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!kod) {
        return {};
    }
    constexpr int olcek = 8;
    constexpr int kenar = 4;
    // E.g. a 25-module code gives (25 + 2·4)·8 = 264 pixels per side.
    const int boy = (kod->width + 2 * kenar) * olcek;
    QImage resim(boy, boy, QImage::Format_Grayscale8);
    resim.fill(255);
    for (int y = 0; y < kod->width; ++y) {
        for (int x = 0; x < kod->width; ++x) {
            // In libqrencode's output the lowest bit of each module byte marks a dark module; the
            // other bits are ignored here.
            if (kod->data[y * kod->width + x] & 1) {
                for (int dy = 0; dy < olcek; ++dy) {
                    // Each dark module becomes an `olcek`×`olcek` black square, shifted by the
                    // quiet zone in both directions.
                    uchar* satir = resim.scanLine((y + kenar) * olcek + dy);
                    std::fill_n(satir + (x + kenar) * olcek, olcek, uchar(0));
                }
            }
        }
    }
    // Freed once drawing is done; nothing reads `kod` after this.
    QRcode_free(kod);
    QByteArray png;
    // The PNG is encoded into memory through a QBuffer over `png`, never touching disk.
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return png;
}

// Used for both the page text and the hidden field's value; toHtmlEscaped also escapes double
// quotes, so the value cannot close the attribute.
std::string htmlKacis(const std::string& metin) {
    return QString::fromStdString(metin).toHtmlEscaped().toStdString();
}

} // namespace

// Each file is made only when missing, and the run stops at the first ffmpeg failure. Earlier
// files stay, so a rerun continues from there.
bool medyaHazirla(const QString& klasor) {
    QDir().mkpath(klasor);
    const QDir dizin(klasor);
    const auto var = [&](const QString& ad) {
        return QFile::exists(dizin.filePath(ad));
    };
    for (const CanliKanal& k : canliKanallar) {
        const QString kimlik = QString::fromLatin1(k.kimlik);
        // A 12-second source cut every two seconds yields exactly six segments, numbered 0 to 5.
        // The presence of the last one, "-5.ts", is taken as a sign that the whole loop exists.
        const int saniye = segmentAdedi * segmentSaniye;
        // A key frame every segment, so each segment is exactly `segmentSaniye` long.
        if (!var(segmentAdi(k.kimlik, segmentAdedi - 1)) &&
            !ffmpeg(lavfi(QStringLiteral("%1=size=640x360:rate=25:duration=%2").arg(k.resim).arg(saniye)) +
                        lavfi(QStringLiteral("sine=frequency=%1:duration=%2").arg(k.ton).arg(saniye)) +
                        videoSes +
                        QStringList{"-g", "50", "-keyint_min", "50", "-sc_threshold", "0", "-f", "hls",
                                    "-hls_time", QString::number(segmentSaniye), "-hls_list_size", "0",
                                    "-hls_segment_filename", dizin.filePath(kimlik + "-%d.ts"),
                                    dizin.filePath(kimlik + "-dosya.m3u8")},
                    kimlik)) {
            return false;
        }
        // A logo is a single frame of the channel's test source at 256×256.
        if (!var(logoAdi(k)) && !ffmpeg(lavfi(QStringLiteral("%1=size=256x256").arg(k.resim)) +
                                            QStringList{"-frames:v", "1", dizin.filePath(logoAdi(k))},
                                        logoAdi(k))) {
            return false;
        }
    }
    for (const auto* liste : {&filmler, &bolumler}) {
        for (const Dosya& d : *liste) {
            const QString ad = QString::fromLatin1(d.ad);
            // Every clip is six seconds of its test source with a 330 Hz tone; +faststart moves
            // the MP4 index to the file's start.
            if (!var(ad) && !ffmpeg(lavfi(QStringLiteral("%1=size=640x360:rate=25:duration=6").arg(d.resim)) +
                                        lavfi(QStringLiteral("sine=frequency=330:duration=6")) + videoSes +
                                        QStringList{"-movflags", "+faststart", dizin.filePath(ad)},
                                    ad)) {
                return false;
            }
            const QString afis = QString::fromLatin1(d.afis);
            // Posters are single 300×450 frames, so both episodes share "afis-dizi.png" and the
            // second check finds it already made.
            if (!var(afis) && !ffmpeg(lavfi(QStringLiteral("%1=size=300x450").arg(d.resim)) +
                                          QStringList{"-frames:v", "1", dizin.filePath(afis)},
                                      afis)) {
                return false;
            }
        }
    }
    return true;
}

// The route handlers capture `this` and `_sunucu` is a reference, so this object must outlive the
// server's serving. The panel is given the same account as the status and media routes.
DemoArkaUc::DemoArkaUc(httplib::Server& sunucu, QString medyaKlasoru, qint64 yoklamaAraligi,
                       bool listelerBastan)
    : _sunucu(sunucu), _medya(std::move(medyaKlasoru)), _yoklamaAraligi(yoklamaAraligi),
      _listelerBastan(listelerBastan), _panel(_sunucu, xtreamKullanici, xtreamParola) {
    kayitVeDurumYollari();
    pinYollari();
    raporYollari();
    listeYollari();
    panelCevaplari();
    medyaYollari();
    listeSayfasiYollari();
}

// Returns a copy taken under the lock, so a test may call it while requests arrive. `yol` is given
// without the API prefix, and an endpoint nothing reached gives an empty vector.
std::vector<Json> DemoArkaUc::alinanlar(const std::string& yol) const {
    std::lock_guard kilit(_kilit);
    const auto yer = _alinanlar.find(yol);
    return yer == _alinanlar.end() ? std::vector<Json>{} : yer->second;
}

// Checks every key present against `alanlar` (known name, right type), then checks that every
// required key exists, and returns the first problem found. E.g. {"pin":123} against {"pin",
// metin} gives "wrong type for pin", and {} gives "missing pin".
std::optional<std::string> DemoArkaUc::bicimHatasi(const Json& nesne, const std::vector<Alan>& alanlar) {
    if (!nesne.is_object()) {
        return "not a JSON object";
    }
    for (const auto& [ad, deger] : nesne.items()) {
        const auto alan =
            std::find_if(alanlar.begin(), alanlar.end(), [&](const Alan& a) { return ad == a.ad; });
        if (alan == alanlar.end()) {
            return "unexpected key " + ad;
        }
        // `tamsayi` accepts only JSON integers (signed or unsigned), so 1.0 fails; `dizi` does not
        // look inside the array.
        const bool uygun = (alan->tur == Tur::metin && deger.is_string()) ||
                           (alan->tur == Tur::tamsayi && deger.is_number_integer()) ||
                           (alan->tur == Tur::mantik && deger.is_boolean()) ||
                           (alan->tur == Tur::dizi && deger.is_array());
        if (!uygun) {
            return "wrong type for " + ad;
        }
    }
    for (const Alan& alan : alanlar) {
        if (alan.zorunlu && !nesne.contains(alan.ad)) {
            return std::string("missing ") + alan.ad;
        }
    }
    return std::nullopt;
}

void DemoArkaUc::apiYolu(const std::string& yontem, const std::string& yol, Bicim bicim, Isleyici isle,
                         bool anahtarli) {
    // Whether the method is GET is decided once here; the shape and the handler are moved into the
    // lambda.
    const auto isleyici = [this, yol, get = yontem == "GET", bicim = std::move(bicim), isle = std::move(isle),
                           anahtarli](const httplib::Request& istek, httplib::Response& cevap) {
        Cevap sonuc;
        {
            // The key lookup, the checks, the handler and the recording all run under `_kilit`, so
            // handlers change `_cihazlar` without locking and API requests run one at a time.
            std::lock_guard kilit(_kilit);
            Cihaz* cihaz = nullptr;
            if (anahtarli) {
                const std::string yetki = istek.get_header_value("Authorization");
                // Only a header starting with "Bearer " is looked up, with the key being
                // everything after those seven characters; any other header, or none, leaves
                // `cihaz` null.
                const auto yer =
                    yetki.rfind("Bearer ", 0) == 0 ? _cihazlar.find(yetki.substr(7)) : _cihazlar.end();
                cihaz = yer == _cihazlar.end() ? nullptr : &yer->second;
            }
            // A GET carries its values in the query, which is checked and kept like a body.
            Json govde = Json::object();
            std::optional<std::string> yanlis;
            // The exact content type is required on GETs too, even though they carry no body.
            if (istek.get_header_value("Content-Type") != jsonTuru) {
                yanlis = "wrong content type";
            } else if (get || !bicim) {
                for (const auto& [ad, deger] : istek.params) {
                    govde[ad] = deger;
                }
                if (!istek.body.empty() || govde.size() != istek.params.size()) {
                    yanlis = "unexpected body or repeated query key";
                } else {
                    yanlis = bicimHatasi(govde, bicim.value_or(std::vector<Alan>{}));
                }
            } else {
                // Parsing does not throw: a malformed body becomes a discarded value, which
                // `bicimHatasi` reports as "not a JSON object".
                govde = Json::parse(istek.body, nullptr, false);
                yanlis = bicimHatasi(govde, *bicim);
            }
            // A bad key is reported before a bad shape: 401 wins over 400.
            if (anahtarli && !cihaz) {
                sonuc = {401, hata("Cihaz tanınmadı", "anahtar_gecersiz")};
            } else if (yanlis) {
                sonuc = {400, hata("Geçersiz istek", "gecersiz_istek")};
                sonuc.govde["ayrinti"] = *yanlis;
            } else {
                sonuc = isle(istek, govde, cihaz);
                // Only answers below 400 are recorded, so a test sees just what the backend
                // accepted; for a GET the recorded object is the query.
                if (sonuc.durum < 400) {
                    _alinanlar[yol].push_back(std::move(govde));
                }
            }
        }
        // The answer is written after the lock is released; `replace` keeps `dump` from throwing
        // on invalid UTF-8 in a string.
        cevap.status = sonuc.durum;
        cevap.set_content(sonuc.govde.dump(-1, ' ', false, Json::error_handler_t::replace), jsonTuru);
    };
    // Any method other than "GET" is registered as POST.
    if (yontem == "GET") {
        _sunucu.Get(apiKoku + yol, isleyici);
    } else {
        _sunucu.Post(apiKoku + yol, isleyici);
    }
}

// Builds the status from the device record. The M3U playlist is the default and the Xtream one
// points at the same origin with the demo account. Both appear only while `cihaz.listeler` is set.
Json DemoArkaUc::durum(const Cihaz& cihaz, const std::string& koken) const {
    Durum d;
    d.kimlik = QString::fromStdString(cihaz.kimlik);
    CalmaListesi m3u;
    m3u.kimlik = QStringLiteral("demo-m3u");
    m3u.ad = QStringLiteral("Demo M3U");
    m3u.adres = QString::fromStdString(koken + "/liste.m3u");
    m3u.varsayilan = true;
    CalmaListesi xtream;
    xtream.kimlik = QStringLiteral("demo-xtream");
    xtream.ad = QStringLiteral("Demo Xtream");
    xtream.tur = ListeTuru::xtream;
    xtream.adres = QString::fromStdString(koken);
    xtream.kullanici = QString::fromLatin1(xtreamKullanici);
    xtream.parola = QString::fromLatin1(xtreamParola);
    if (cihaz.listeler) {
        d.listeler = {m3u, xtream};
    }
    d.ayarlar.yoklamaAraligi = _yoklamaAraligi;
    // The demo lets the device PIN be shown.
    d.pin = QString::fromStdString(cihaz.pin);
    // `pinVar` follows the record: false until a valid PIN has been posted.
    d.pinVar = !cihaz.pin.empty();
    Json json = d.jsona();
    // The cached form never carries the reset request, so the answer adds it itself.
    if (cihaz.yetiskinPinSifirla) {
        json["yetiskinPinSifirla"] = true;
    }
    return json;
}

// Registration hands out a fresh device id and key; the status (401 for an unknown key) lists
// the two sample playlists.
void DemoArkaUc::kayitVeDurumYollari() {
    // Registration is the only unkeyed route (the trailing false). The key is a random 64-bit
    // number in hex, and the id counts devices, e.g. the third registration gets "demo-3".
    apiYolu(
        "POST", "/kayit",
        std::vector<Alan>{{"platform", Tur::metin},
                          {"surum", Tur::metin},
                          {"cihazModeli", Tur::metin},
                          {"dil", Tur::metin},
                          {"parmakIzi", Tur::metin, false}},
        [this](const httplib::Request&, const Json& govde, Cihaz*) -> Cevap {
            // The platform is checked after the shape check, so a non-string platform gets the
            // shape error instead.
            if (govde.at("platform") != "windows") {
                return {400, hata("Desteklenmeyen platform", "platform")};
            }
            const std::string anahtar =
                QByteArray::number(QRandomGenerator::system()->generate64(), 16).toStdString();
            Cihaz cihaz;
            cihaz.kimlik = "demo-" + std::to_string(_cihazlar.size() + 1);
            cihaz.listeler = _listelerBastan;
            _cihazlar[anahtar] = cihaz;
            return {200, {{"kimlik", cihaz.kimlik}, {"anahtar", anahtar}}};
        },
        false);
    // Keyed, so `apiYolu` has already answered 401 for an unknown key and `cihaz` is non-null
    // here.
    apiYolu("GET", "/durum",
            std::vector<Alan>{
                {"dil", Tur::metin, false}, {"platform", Tur::metin}, {"kurulum", Tur::metin, false}},
            [this](const httplib::Request& istek, const Json& sorgu, Cihaz* cihaz) -> Cevap {
                if (sorgu.at("platform") != "windows") {
                    return {400, hata("Desteklenmeyen platform", "platform")};
                }
                return {200, durum(*cihaz, koken(istek))};
            });
}

// The device PIN is kept and shown in the status; a parental-PIN reset request is approved at
// once, so every status carries it until the device confirms that it applied it.
void DemoArkaUc::pinYollari() {
    // Accepts exactly six ASCII digits; "12345a" or a five-digit PIN gets 400 and leaves the
    // stored PIN unchanged. Success answers 200 with {}.
    apiYolu("POST", "/pin", std::vector<Alan>{{"pin", Tur::metin}},
            [](const httplib::Request&, const Json& govde, Cihaz* cihaz) -> Cevap {
                const std::string pin = govde.at("pin");
                if (pin.size() != 6 ||
                    !std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    return {400, hata("PIN altı rakamdan oluşmalı", "pin_gecersiz")};
                }
                cihaz->pin = pin;
                return {};
            });
    // A fresh transfer PIN with an expiry ten minutes ahead is made on each call and is not stored
    // anywhere.
    apiYolu("POST", "/devir-pini", std::nullopt, [](const httplib::Request&, const Json&, Cihaz*) -> Cevap {
        const QString bitis = QDateTime::currentDateTimeUtc().addSecs(600).toString(Qt::ISODate);
        return {200, {{"bitis", bitis.toStdString()}, {"pin", rakamlar(6)}}};
    });
    apiYolu("POST", "/yetiskin-pin-istek", std::nullopt,
            [](const httplib::Request&, const Json&, Cihaz* cihaz) {
                cihaz->yetiskinPinSifirla = true;
                return Cevap{};
            });
    apiYolu("POST", "/yetiskin-pin-sifirlandi", std::nullopt,
            [](const httplib::Request&, const Json&, Cihaz* cihaz) {
                cihaz->yetiskinPinSifirla = false;
                return Cevap{};
            });
}

// Measurements, reports, the device profile and the playback probe: checked, kept, answered {}.
void DemoArkaUc::raporYollari() {
    // Accepts whatever passed the shape check and answers 200 with {}.
    const auto kabul = [](const httplib::Request&, const Json&, Cihaz*) {
        return Cevap{};
    };
    // With no shape given, this report must arrive without a body.
    apiYolu("POST", "/oynatma-hatasi", std::nullopt, kabul);
    apiYolu("POST", "/olcum",
            std::vector<Alan>{{"listeKayit", Tur::tamsayi, false},
                              {"listeHata", Tur::metin, false},
                              {"listeHataKaynak", Tur::metin, false},
                              {"listeHataKod", Tur::tamsayi, false},
                              {"oynatma", Tur::mantik, false},
                              {"gecikmeMs", Tur::tamsayi, false},
                              {"surum", Tur::metin, false}},
            [](const httplib::Request&, const Json& govde, Cihaz*) -> Cevap {
                // Rejects a measurement that holds nothing besides "surum": {} gives 0 == 0 and
                // {"surum":"1"} gives 1 == 1, both 400.
                if (govde.size() == govde.count("surum")) {
                    return {400, hata("Boş ölçüm", "gecersiz_istek")};
                }
                return {};
            });
    // Every element must be an event object of the inner shape, with an "ek" of at most 255 UTF-16
    // units; an empty list also gets 400.
    apiYolu("POST", "/performans", std::vector<Alan>{{"olcumler", Tur::dizi}},
            [](const httplib::Request&, const Json& govde, Cihaz*) -> Cevap {
                const std::vector<Alan> olay{
                    {"tur", Tur::metin}, {"deger", Tur::tamsayi}, {"ek", Tur::metin, false}};
                const Json& olcumler = govde.at("olcumler");
                const bool uygun =
                    !olcumler.empty() && std::all_of(olcumler.begin(), olcumler.end(), [&](const Json& o) {
                        return !bicimHatasi(o, olay) &&
                               QString::fromStdString(o.value("ek", std::string())).size() <= 255;
                    });
                return uygun ? Cevap{} : Cevap{400, hata("Geçersiz ölçüm", "gecersiz_istek")};
            });
    apiYolu("POST", "/istemci-hatasi",
            std::vector<Alan>{{"mesaj", Tur::metin},
                              {"platform", Tur::metin},
                              {"surum", Tur::metin},
                              {"ekran", Tur::metin},
                              {"dosya", Tur::metin}},
            kabul);
    apiYolu("POST", "/kunye",
            std::vector<Alan>{{"sistem", Tur::metin},
                              {"cekirdek", Tur::tamsayi, false},
                              {"ramMb", Tur::tamsayi, false},
                              {"ekran", Tur::metin, false}},
            kabul);
}

// The M3U list with validators: HEAD gives its size, a matching If-None-Match gets 304.
void DemoArkaUc::listeYollari() {
    // The ETag hashes the body, so it changes with the origin the request came in on. A matching
    // If-None-Match gets 304 with no body.
    _sunucu.Get("/liste.m3u", [](const httplib::Request& istek, httplib::Response& cevap) {
        const std::string govde = m3uMetni(koken(istek));
        const std::string etiket = "\"" + std::to_string(std::hash<std::string>{}(govde)) + "\"";
        cevap.set_header("ETag", etiket);
        if (istek.get_header_value("If-None-Match") == etiket) {
            cevap.status = 304;
            return;
        }
        cevap.set_content(govde, "audio/x-mpegurl");
    });
    // Rebuilt on each request, so the six-hours-around window follows the clock.
    _sunucu.Get("/rehber.xml", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content(rehberMetni(), "application/xml");
    });
}

// Canned panel answers whose ids agree with each other: live stream 1 in category 1, film 2 in
// category 2, series 3 in category 3 with episodes 31 and 32. The live stream's epg_channel_id
// matches the guide's "demo1".
void DemoArkaUc::panelCevaplari() {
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

// The media under their own names and under the panel's stream addresses.
void DemoArkaUc::medyaYollari() {
    // Files made by `medyaHazirla` are served as static files under "/medya".
    _sunucu.set_mount_point("/medya", _medya.toStdString());
    // Makes a handler that reads the whole named file into memory on each request and answers 404
    // when it cannot be opened.
    const auto klip = [this](const char* dosya) {
        return [this, dosya](const httplib::Request&, httplib::Response& cevap) {
            QFile f(QDir(_medya).filePath(QString::fromLatin1(dosya)));
            if (!f.open(QIODevice::ReadOnly)) {
                cevap.status = 404;
                return;
            }
            cevap.set_content(f.readAll().toStdString(), "video/mp4");
        };
    };
    const std::string hesap = std::string(xtreamKullanici) + "/" + xtreamParola;
    // Any stream id and extension, e.g. "/movie/demo/demo/2.mp4", gets the first film, and any
    // series path gets the first episode.
    _sunucu.Get("/movie/" + hesap + R"(/\d+\.\w+)", klip("film1.mp4"));
    _sunucu.Get("/series/" + hesap + R"(/\d+\.\w+)", klip("bolum1.mp4"));
    // The panel's live stream: one pass of the first channel's loop as one transport stream.
    _sunucu.Get("/live/" + hesap + R"(/\d+\.ts)", [this](const httplib::Request&, httplib::Response& cevap) {
        std::string akis;
        for (int i = 0; i < segmentAdedi; ++i) {
            QFile f(QDir(_medya).filePath(segmentAdi(canliKanallar[0].kimlik, i)));
            if (!f.open(QIODevice::ReadOnly)) {
                cevap.status = 404;
                return;
            }
            akis += f.readAll().toStdString();
        }
        cevap.set_content(akis, "video/mp2t");
    });
    // The playlist's channels: endless HLS over the loops.
    _sunucu.Get(R"(/canli/(\w+)\.m3u8)", [](const httplib::Request& istek, httplib::Response& cevap) {
        const std::string kimlik = istek.matches[1];
        const auto kanal = std::find_if(std::begin(canliKanallar), std::end(canliKanallar),
                                        [&](const CanliKanal& k) { return kimlik == k.kimlik; });
        if (kanal == std::end(canliKanallar)) {
            cevap.status = 404;
            return;
        }
        cevap.set_content(canliListe(kanal->kimlik), "application/vnd.apple.mpegurl");
    });
}

// The playlist page of a device and its QR image: the page adds the sample playlists to the
// device, which gets them with its next status answer.
void DemoArkaUc::listeSayfasiYollari() {
    // The id is percent-encoded so that it fits the query of the page address that the QR code
    // carries, which points at the same origin.
    _sunucu.Get(apiKoku + "/liste-qr/(.+)", [](const httplib::Request& istek, httplib::Response& cevap) {
        const QByteArray kimlik = QUrl::toPercentEncoding(QString::fromStdString(istek.matches[1]));
        const QByteArray png = qrPng(koken(istek) + "/playlist?cihaz=" + kimlik.toStdString());
        if (png.isEmpty()) {
            cevap.status = 500;
            return;
        }
        cevap.set_content(png.toStdString(), "image/png");
    });
    // The page shows the escaped id and posts it back to the same address in its hidden "cihaz"
    // field.
    _sunucu.Get("/playlist", [](const httplib::Request& istek, httplib::Response& cevap) {
        const std::string kimlik = htmlKacis(istek.get_param_value("cihaz"));
        cevap.set_content("<!doctype html><meta charset=\"utf-8\"><title>Zarvo demo</title>"
                          "<h1>Zarvo demo</h1><p>Device " +
                              kimlik +
                              "</p><form method=\"post\"><input type=\"hidden\" name=\"cihaz\" value=\"" +
                              kimlik + "\"><button>Add the demo playlists</button></form>",
                          "text/html; charset=utf-8");
    });
    // Finds the device by its id, not its key, with a linear search under the lock. Setting
    // `listeler` makes the device's next status list the sample playlists.
    _sunucu.Post("/playlist", [this](const httplib::Request& istek, httplib::Response& cevap) {
        const std::string kimlik = istek.get_param_value("cihaz");
        std::lock_guard kilit(_kilit);
        const auto cihaz = std::find_if(_cihazlar.begin(), _cihazlar.end(),
                                        [&](const auto& c) { return c.second.kimlik == kimlik; });
        if (cihaz == _cihazlar.end()) {
            cevap.status = 404;
            cevap.set_content("No such device", "text/plain; charset=utf-8");
            return;
        }
        cihaz->second.listeler = true;
        cevap.set_content(
            "<!doctype html><meta charset=\"utf-8\"><p>The demo playlists were added to device " +
                htmlKacis(kimlik) + ".</p>",
            "text/html; charset=utf-8");
    });
}

} // namespace zarvo::demo
