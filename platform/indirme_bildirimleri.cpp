/*
 * Each entry in _gorevler pairs the content shown with an AralikliBildirici that pushes it to
 * _masaustu. durumDegisti creates the entry at the first shown state and shows it at once;
 * ilerledi only changes the percent and leaves the timing to the interval. Entries leave the map
 * only through kaldir, which cancellation calls too.
 */
#include "platform/indirme_bildirimleri.h"

#include "platform/indirme_gorevi.h"

namespace zarvo {

namespace {

using namespace std::chrono_literals;

constexpr auto ilerlemeAraligi = 250ms;

} // namespace

IndirmeBildirimleri::~IndirmeBildirimleri() {
    for (const auto& [kimlik, gorev] : _gorevler) {
        // Only running ones are withdrawn; finished or failed ones stay shown.
        if (gorev.icerik.suruyor) {
            _masaustu.kaldir(kimlik);
        }
    }
}

void IndirmeBildirimleri::kaldir(const QString& gorevKimligi) {
    // Nothing is removed from the desktop for a task never shown.
    if (_gorevler.erase(gorevKimligi) > 0) {
        _masaustu.kaldir(gorevKimligi);
    }
}

void IndirmeBildirimleri::durumDegisti(const IndirmeGorevi& gorev, GorevDurumu durum) {
    const BildirimMetinleri& metinler = gorev.bildirim;
    if (metinler.indiriliyor.isEmpty()) {
        return; // a task without texts shows nothing
    }
    const QString kimlik = gorev.gorevKimligi;
    QString baslik;
    switch (durum) {
    case GorevDurumu::calisiyor:
        baslik = metinler.indiriliyor;
        break;
    case GorevDurumu::tamamlandi:
        baslik = metinler.indirildi;
        break;
    case GorevDurumu::bulunamadi:
    case GorevDurumu::basarisiz:
        baslik = metinler.hata;
        break;
    case GorevDurumu::iptal:
        kaldir(kimlik);
        return;
    case GorevDurumu::kuyrukta:
    case GorevDurumu::denemeBekliyor:
    case GorevDurumu::duraklatildi:
        return; // what shows stays until the task runs again or ends
    }
    auto [it, yeni] = _gorevler.try_emplace(kimlik);
    Gorev& g = it->second;
    if (yeni) {
        // Looks the task up when it fires, so it shows the content held then.
        g.siklik = std::make_unique<AralikliBildirici>(ilerlemeAraligi, [this, kimlik] {
            if (const auto it = _gorevler.find(kimlik); it != _gorevler.end()) {
                _masaustu.goster(kimlik, it->second.icerik);
            }
        });
    }
    g.icerik.baslik = baslik;
    g.icerik.govde = gorev.gorunenAd;
    // Once a task is not running, ilerledi ignores it, so a late progress report leaves it
    // unchanged.
    g.icerik.suruyor = durum == GorevDurumu::calisiyor;
    if (durum == GorevDurumu::tamamlandi) {
        g.icerik.yuzde = 100;
    }
    // A state change does not wait for the 250 ms interval.
    g.siklik->hemenBildir();
}

void IndirmeBildirimleri::ilerledi(const IndirmeGorevi& gorev, std::optional<int> yuzde) {
    const auto it = _gorevler.find(gorev.gorevKimligi);
    if (it == _gorevler.end() || !it->second.icerik.suruyor || it->second.icerik.yuzde == yuzde) {
        return;
    }
    it->second.icerik.yuzde = yuzde;
    it->second.siklik->degisti();
}

} // namespace zarvo
