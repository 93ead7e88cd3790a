/*
 * Builds the engine project from the data folder and runs the engine inside the main window. After
 * the base class creates the hidden window, olusturulunca creates the engine and its view
 * controller, registers plug-ins, opens the window channel on an adapter of the engine's
 * messenger, makes the engine's view the child and shows the window after the first frame.
 * Top-level messages go to the controller first. Teardown drops the channel and messenger before
 * the controller, and entering full screen saves the style and placement that leaving restores.
 */
#include "runner/windows/engine_window.h"

#include "motor/veri_klasoru.h"
#include "runner/ortak/tam_ekran_stili.h"
#include "runner/windows/eklentiler_windows.h"

#include <cstdio>
#include <utility>

namespace zarvo {

namespace {

std::wstring veriYolu(const char* ad) {
    std::string yol = std::string(veri_klasoru::ad) + "\\" + ad;
    return std::wstring(yol.begin(), yol.end()); // the names are ASCII
}

} // namespace

WindowsProjesi WindowsProjesi::veriKlasorunden(std::vector<std::string> argumanlar) {
    return {veriYolu(veri_klasoru::varlikKlasoru), veriYolu(veri_klasoru::icuVerisi),
            veriYolu(veri_klasoru::uygulamaKodu), std::move(argumanlar)};
}

EngineWindow::EngineWindow(const WindowsProjesi& p) : proje(p) {}

// The channel and messenger go first because deleting the controller frees the engine they use;
// exchange leaves the pointer null so a later yokEdilince does not delete it again.
EngineWindow::~EngineWindow() {
    _kanaliKaldir();
    if (denetleyici) {
        ZmGorunumDenetleyicisiSil(std::exchange(denetleyici, nullptr));
    }
}

bool EngineWindow::olusturulunca() {
    if (!Win32Window::olusturulunca()) {
        return false;
    }
    RECT alan = istemciAlani();
    std::vector<const char*> argumanlar;
    for (const auto& a : proje.argumanlar) {
        argumanlar.push_back(a.c_str());
    }
    ZmProjeTanimi tanim{
        sizeof(ZmProjeTanimi),      proje.varlikKlasoru.c_str(),         proje.icuVerisi.c_str(),
        proje.uygulamaKodu.c_str(), static_cast<int>(argumanlar.size()), argumanlar.data()};
    // A null engine skips the controller, so both failures end in the same message and false.
    ZmMotor* yeniMotor = ZmMotorOlustur(&tanim);
    denetleyici =
        yeniMotor ? ZmGorunumDenetleyicisiOlustur(alan.right - alan.left, alan.bottom - alan.top, yeniMotor)
                  : nullptr;
    if (!denetleyici) {
        std::fputs("Failed to create view controller.\n", stderr);
        return false;
    }
    ZmMotor* motor = ZmDenetleyicininMotoru(denetleyici);
    ZmGorunum* gorunum = ZmDenetleyicininGorunumu(denetleyici);
    // Returns false with the controller still set; yokEdilince or the destructor frees it.
    if (!motor || !gorunum) {
        return false;
    }
    eklentileriKaydet(motor);
    ulak = std::make_unique<WindowsUlagi>(ZmMotorUlagi(motor));
    kanal = std::make_unique<MetotKanali>(*ulak, pencereKanaliAdi);
    // The handler captures this; _kanaliKaldir removes the channel before the window object goes.
    kanal->isleyiciAta([this](const MetotCagrisi& cagri, MetotSonucu& sonuc) {
        pencereCagrisiniYanitla(*this, cagri, sonuc);
    });

    icerikAta(ZmGorunumPencereTutamaci(gorunum));
    // The window was created without WS_VISIBLE; the callback gets this back as its user data and
    // shows the window once the first frame is drawn.
    ZmMotorSonrakiKareyiBildir(
        motor,
        [](void* kullanici) {
            ShowWindow(static_cast<EngineWindow*>(kullanici)->pencereTutamaci(), SW_SHOWNORMAL);
        },
        this);
    ZmDenetleyiciYenidenCiz(denetleyici);
    return true;
}

// The engine sees each message first; when it handles one, its result is returned and the base
// class never gets it. An unhandled WM_FONTCHANGE refreshes the engine's fonts and still reaches
// the base.
LRESULT EngineWindow::mesajIsle(HWND hwnd, UINT mesaj, WPARAM wparam, LPARAM lparam) {
    if (denetleyici) {
        LRESULT sonuc = 0;
        if (ZmDenetleyiciMesajSun(denetleyici, hwnd, mesaj, wparam, lparam, &sonuc)) {
            return sonuc;
        }
        if (mesaj == WM_FONTCHANGE) {
            ZmMotorSistemYazitipleriniYenile(ZmDenetleyicininMotoru(denetleyici));
        }
    }
    return Win32Window::mesajIsle(hwnd, mesaj, wparam, lparam);
}

// Runs from the base's _yokEt both on WM_DESTROY and on destruction; the null check makes the
// second call do nothing.
void EngineWindow::yokEdilince() {
    if (denetleyici) {
        _kanaliKaldir();
        ZmGorunumDenetleyicisiSil(std::exchange(denetleyici, nullptr));
    }
    Win32Window::yokEdilince();
}

void EngineWindow::_kanaliKaldir() {
    kanal.reset();
    ulak.reset();
}

void EngineWindow::tamEkranaGec(bool acik) {
    HWND hwnd = pencereTutamaci();
    if (acik) {
        // The placement is saved before a maximised window is restored, so leaving brings the
        // maximised state back; the window then covers the whole monitor rectangle, not the work
        // area.
        eskiYerlesim.length = sizeof(WINDOWPLACEMENT);
        GetWindowPlacement(hwnd, &eskiYerlesim);
        if (IsZoomed(hwnd)) {
            ShowWindow(hwnd, SW_RESTORE);
        }
        eskiStil = GetWindowLongW(hwnd, GWL_STYLE);
        eskiGenisStil = GetWindowLongW(hwnd, GWL_EXSTYLE);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
        SetWindowLongW(hwnd, GWL_STYLE,
                       static_cast<LONG>(tamEkranStili(static_cast<std::uint32_t>(eskiStil))));
        SetWindowLongW(hwnd, GWL_EXSTYLE,
                       static_cast<LONG>(tamEkranGenisStili(static_cast<std::uint32_t>(eskiGenisStil))));
        const RECT& alan = monitor.rcMonitor;
        SetWindowPos(hwnd, HWND_TOP, alan.left, alan.top, alan.right - alan.left, alan.bottom - alan.top,
                     pencere_stili::girisKonumBayraklari);
        SetForegroundWindow(hwnd);
    } else {
        // Styles go back before the placement, and the final SetWindowPos only applies the frame
        // change without moving, sizing or reordering.
        SetWindowLongW(hwnd, GWL_STYLE, eskiStil);
        SetWindowLongW(hwnd, GWL_EXSTYLE, eskiGenisStil);
        SetWindowPlacement(hwnd, &eskiYerlesim);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, pencere_stili::cikisKonumBayraklari);
    }
    tamEkranda = acik;
}

} // namespace zarvo
