#include "tests/app/oynatici/panel_ortami.h"

#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/test_yardim.h"

namespace zarvo::test {

using namespace std::chrono_literals;

PanelOrtami::PanelOrtami() {
    guvenli->degerler.insert("zarvo_cihaz_anahtari", "k1");
    for (const char* yol : {"/performans", "/olcum", "/oynatma-hatasi"}) {
        arkaUc.cevapla("POST", yol, {});
    }
    durum = denemeDurumServisi(arkaUc.taban(), 2s, guvenli, depo);
    katalog = std::make_unique<DenemeKatalogServisi>(klasor.path());
    tercihler = std::make_unique<Tercihler>(guvenli, [this] { return depo; });
    tamamla(tercihler->yukle());
}

PanelOrtami::~PanelOrtami() {
    durum->dispose();
    bekle([] { return false; }, 20ms);
}

OynaticiGirdileri PanelOrtami::girdiler() const {
    OynaticiGirdileri g;
    g.liste.kimlik = "liste-1";
    g.katalog = katalog.get();
    g.durum = durum.get();
    g.tercihler = tercihler.get();
    return g;
}

} // namespace zarvo::test
