/*
 * Builds the services a player panel needs on a loopback backend: a status service with its own
 * network client, a catalog in a temporary folder, and preferences that share the secure store and
 * preference file with the status service. girdiler bundles them into player inputs.
 * olcumPaketleri and bekleyenOlcumleriGonder let a test flush and count performance uploads, and
 * the destructor disposes the status service and waits for its last requests.
 */
#include "tests/app/oynatici/panel_ortami.h"

#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/test_yardim.h"

#include <QNetworkReply>

namespace zarvo::test {

using namespace std::chrono_literals;

PanelOrtami::PanelOrtami() {
    guvenli->degerler.insert("zarvo_cihaz_anahtari", "k1");
    // Registers a reply for each endpoint the player posts to.
    for (const char* yol : {"/performans", "/olcum", "/oynatma-hatasi"}) {
        arkaUc.cevapla("POST", yol, {});
    }
    durum = denemeDurumServisi(arkaUc.taban(), 2s, guvenli, depo, 1s, durumIstemcisi);
    katalog = std::make_unique<DenemeKatalogServisi>(klasor.path());
    // Hands out the same depo the status service uses, so both read one preference file.
    tercihler = std::make_unique<Tercihler>(guvenli, [this] { return depo; });
    tamamla(tercihler->yukle());
}

PanelOrtami::~PanelOrtami() {
    durum->dispose();
    // What the dispose sent is answered, so the backend has no connection left to wait for.
    bekle([this] { return durumIstemcisi->findChildren<QNetworkReply*>().isEmpty(); });
}

OynaticiGirdileri PanelOrtami::girdiler() const {
    OynaticiGirdileri g;
    g.ortam.liste.kimlik = "liste-1";
    g.ortam.katalog = katalog.get();
    g.ortam.durum = durum.get();
    g.ortam.tercihler = tercihler.get();
    return g;
}

std::vector<GelenIstek> PanelOrtami::olcumPaketleri() const {
    std::vector<GelenIstek> bulunan;
    for (const auto& istek : arkaUc.istekler()) {
        // Matched as a substring, so a target with a query string still counts.
        if (istek.hedef.find("/performans") != std::string::npos) {
            bulunan.push_back(istek);
        }
    }
    return bulunan;
}

bool PanelOrtami::bekleyenOlcumleriGonder() {
    // The service's timer runs while it holds measurements.
    const bool kuyrukta = durum->olcumZamanlayicisiCalisiyor();
    const auto once = olcumPaketleri().size();
    durum->performansHemenGonder();
    // Nothing queued means nothing to send, so true at once; otherwise true only when a new
    // /performans request reaches the backend, counted against the size taken before the send.
    return !kuyrukta || bekle([&] { return olcumPaketleri().size() > once; });
}

} // namespace zarvo::test
