#pragma once

#include "motor/metot_kanali.h"
#include "runner/ortak/pencere_kanali.h"
#include "runner/windows/motor_arayuzu.h"
#include "runner/windows/win32_window.h"
#include "runner/windows/windows_ulagi.h"

#include <memory>
#include <string>
#include <vector>

namespace zarvo {

// The engine project as the runner builds it from the "data" folder.
struct WindowsProjesi {
    std::wstring varlikKlasoru;
    std::wstring icuVerisi;
    std::wstring uygulamaKodu;
    std::vector<std::string> argumanlar;

    static WindowsProjesi veriKlasorunden(std::vector<std::string> argumanlar);
};

// The main window: hosts the engine's view, owns its view controller and the window channel,
// and switches itself to and from full screen.
class EngineWindow : public Win32Window, public TamEkranPenceresi {
public:
    explicit EngineWindow(const WindowsProjesi& proje);
    ~EngineWindow() override;

    bool tamEkranMi() const override { return tamEkranda; }
    bool pencereVar() const override { return pencereTutamaci() != nullptr; }
    void tamEkranaGec(bool acik) override;

protected:
    LRESULT mesajIsle(HWND hwnd, UINT mesaj, WPARAM wparam, LPARAM lparam) override;
    bool olusturulunca() override;
    void yokEdilince() override;

private:
    void _kanaliKaldir();
    static WINDOWPLACEMENT _bosYerlesim() {
        WINDOWPLACEMENT yerlesim{};
        yerlesim.length = sizeof yerlesim;
        return yerlesim;
    }

    WindowsProjesi proje;
    ZmGorunumDenetleyici* denetleyici = nullptr;
    // The channel sits on this adapter of the engine's messenger; both go before the controller.
    std::unique_ptr<WindowsUlagi> ulak;
    std::unique_ptr<MetotKanali> kanal;
    bool tamEkranda = false;
    LONG eskiStil = 0;
    LONG eskiGenisStil = 0;
    WINDOWPLACEMENT eskiYerlesim = _bosYerlesim();
};

} // namespace zarvo
