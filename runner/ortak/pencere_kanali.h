#pragma once

#include "motor/metot_kanali.h"

namespace zarvo {

inline constexpr const char* pencereKanaliAdi = "zarvoapp/pencere";

// The main window as the window channel sees it.
class TamEkranPenceresi {
public:
    virtual ~TamEkranPenceresi() = default;
    virtual bool tamEkranMi() const = 0;
    // Whether there is a window to switch (none: calls change nothing).
    virtual bool pencereVar() const = 0;
    // Enters or leaves full screen and records the new state.
    virtual void tamEkranaGec(bool acik) = 0;
};

// The state "tamEkran" asks for: the argument's "acik" when it is a map holding a true/false
// value there, else the opposite of the current state.
bool tamEkranHedefi(bool tamEkranda, const KanalDegeri& arguman);

// Answers one call on the window channel: "tamEkran" switches and succeeds without a value in
// every case, "tamEkranMi" gives the state, any other method is not implemented.
void pencereCagrisiniYanitla(TamEkranPenceresi& pencere, const MetotCagrisi& cagri, MetotSonucu& sonuc);

} // namespace zarvo
