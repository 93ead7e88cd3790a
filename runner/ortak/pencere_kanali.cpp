/*
 * Decodes window-channel calls into full-screen requests on any TamEkranPenceresi, so each
 * platform window only supplies its state and the switch.
 */
#include "runner/ortak/pencere_kanali.h"

namespace zarvo {

bool tamEkranHedefi(bool tamEkranda, const KanalDegeri& arguman) {
    if (auto* harita = arguman.al<KanalHaritasi>()) {
        auto acik = harita->find("acik");
        if (acik != harita->end()) {
            if (auto* istenen = acik->second.al<bool>()) {
                return *istenen;
            }
        }
    }
    return !tamEkranda;
}

void pencereCagrisiniYanitla(TamEkranPenceresi& pencere, const MetotCagrisi& cagri, MetotSonucu& sonuc) {
    if (cagri.metot == "tamEkran") {
        bool hedef = tamEkranHedefi(pencere.tamEkranMi(), cagri.arguman);
        // Switches only when a window exists and the target differs, so asking for the current
        // state, such as {"acik": true} while in full screen, changes nothing yet still succeeds.
        if (pencere.pencereVar() && hedef != pencere.tamEkranMi()) {
            pencere.tamEkranaGec(hedef);
        }
        sonuc.basari();
    } else if (cagri.metot == "tamEkranMi") {
        sonuc.basari(pencere.tamEkranMi());
    } else {
        sonuc.uygulanmadi();
    }
}

} // namespace zarvo
