#pragma once

#include "app/veri/json_alan.h"
#include "tests/ortak/sahte_panel.h"

#include <QString>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zarvo::demo {

// Makes the demo media in `klasor` with ffmpeg, once: each live channel as a loop of two-second
// transport-stream segments, the films and episodes as short MP4 files, channel logos and
// posters as PNG images. Files already there are kept. False (and the reason on standard error)
// when ffmpeg fails.
bool medyaHazirla(const QString& klasor);

// The demo backend's routes on a server that listens on 127.0.0.1: the backend API under
// "/api/zarvo/v1" with one record per registered device (its key, id, device PIN, whether it has
// the sample playlists and a pending parental-PIN reset), the two sample playlists with a guide,
// an Xtream Codes panel stand-in, the playlist page with its QR image and the media of
// `medyaKlasoru` (made by `medyaHazirla`), the live channels as endless HLS streams. The
// addresses it hands out name the address and port the request came in on, so the routes serve
// from a fixed port as well as from an ephemeral one.
//
// Every API request is checked the way the app sends it (the JSON content type, the key, the
// body's keys and their types); one that differs gets 400 with "hata" and "kod". The bodies of
// the accepted requests are kept so that a test can see what reached the backend.
class DemoArkaUc {
public:
    // `yoklamaAraligi`: the status poll period, in seconds, that every device is given.
    // `listelerBastan`: a new device has the sample playlists at once; otherwise it gets them
    // when they are added on its playlist page ("/playlist?cihaz=<id>").
    DemoArkaUc(httplib::Server& sunucu, QString medyaKlasoru, qint64 yoklamaAraligi = 60,
               bool listelerBastan = true);

    // The accepted requests to one endpoint of the API ("/olcum"), oldest first: the JSON body,
    // the empty object for a request without one, the query's values for the status request.
    std::vector<Json> alinanlar(const std::string& yol) const;

private:
    struct Cihaz {
        std::string kimlik;
        std::string pin;                 // the device PIN last set, empty while none
        bool listeler = true;            // the status lists the sample playlists
        bool yetiskinPinSifirla = false; // a parental-PIN reset approved, not yet confirmed
    };
    struct Cevap {
        int durum = 200;
        Json govde = Json::object();
    };
    enum class Tur { metin, tamsayi, mantik, dizi };
    struct Alan {
        const char* ad;
        Tur tur;
        bool zorunlu = true;
    };
    // The keys that the JSON body (a GET: the query) may hold; none: a POST without a body.
    using Bicim = std::optional<std::vector<Alan>>;
    // Runs under the lock; `cihaz` is none only for the registration.
    using Isleyici = std::function<Cevap(const httplib::Request&, const Json& govde, Cihaz* cihaz)>;

    static std::optional<std::string> bicimHatasi(const Json& nesne, const std::vector<Alan>& alanlar);
    void apiYolu(const std::string& yontem, const std::string& yol, Bicim bicim, Isleyici isle,
                 bool anahtarli = true);

    void kayitVeDurumYollari();
    void pinYollari();
    void raporYollari();
    void listeYollari();
    void panelCevaplari();
    void medyaYollari();
    void listeSayfasiYollari();

    Json durum(const Cihaz& cihaz, const std::string& koken) const;

    httplib::Server& _sunucu;
    QString _medya;
    qint64 _yoklamaAraligi;
    bool _listelerBastan;
    test::SahtePanel _panel;
    mutable std::mutex _kilit;
    std::map<std::string, Cihaz> _cihazlar; // by device key
    std::map<std::string, std::vector<Json>> _alinanlar;
};

} // namespace zarvo::demo
