#pragma once

#include "app/icerik/katalog_servisi.h"
#include "app/oynatici/oynatici_paneli.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/tercihler.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/sahte_arka_uc.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace zarvo::test {

// What a player panel reports to and reads from, for the player's tests and its benchmark, in a
// temporary folder: a loopback backend that takes its measurements and playback errors, a status
// service over it on a device with a key, a catalog and the preferences.
class PanelOrtami {
public:
    PanelOrtami();
    // Disposes of the status service and waits for its last requests' answers, so the loopback
    // backend stops without waiting.
    ~PanelOrtami();

    // The panel's inputs for the playlist "liste-1" over these services.
    OynaticiGirdileri girdiler() const;

    // The measurement packets the backend has received.
    std::vector<GelenIstek> olcumPaketleri() const;
    // Sends what the status service still holds and waits for its packet; false when it did not come.
    bool bekleyenOlcumleriGonder();

    SahteArkaUc arkaUc;
    QTemporaryDir klasor;
    std::shared_ptr<BellekGuvenliDepo> guvenli = std::make_shared<BellekGuvenliDepo>();
    std::shared_ptr<TercihDeposu> depo = std::make_shared<TercihDeposu>(klasor.filePath("tercihler.ini"));
    std::shared_ptr<AgIstemcisi> durumIstemcisi = std::make_shared<AgIstemcisi>();
    std::unique_ptr<DurumServisi> durum;
    std::unique_ptr<KatalogServisi> katalog;
    std::unique_ptr<Tercihler> tercihler;
};

} // namespace zarvo::test
