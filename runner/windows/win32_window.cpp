/*
 * Provides the top-level window base: all instances share one window class, registered on demand
 * and released when no instance remains. olustur scales the logical rectangle by the monitor's
 * DPI, fits it into the work area and passes this through creation, after which the static
 * procedure routes messages to the virtual mesajIsle. Subclasses hook olusturulunca and
 * yokEdilince, and one child is kept filling the client area.
 */
#include "runner/windows/win32_window.h"

#include "runner/ortak/baslik_temasi.h"
#include "runner/ortak/olcekleme.h"
#include "runner/windows/motor_arayuzu.h"

#include <dwmapi.h>

namespace zarvo {

namespace {

constexpr const wchar_t* pencereSinifi = L"ZARVO_ANA_PENCERE";
constexpr int pencereSimgesi = 101;
constexpr DWORD koyuModOzniteligi = 20; // DWMWA_USE_IMMERSIVE_DARK_MODE

// Instances constructed and not yet destroyed; _yokEt unregisters the class only when this is
// zero.
int canliPencereSayisi = 0;
bool sinifKayitli = false;

void sinifiKaydet(WNDPROC yordam) {
    if (sinifKayitli) {
        return;
    }
    WNDCLASSW sinif{};
    sinif.style = CS_HREDRAW | CS_VREDRAW;
    sinif.lpfnWndProc = yordam;
    sinif.hInstance = GetModuleHandleW(nullptr);
    sinif.hIcon = LoadIconW(sinif.hInstance, MAKEINTRESOURCEW(pencereSimgesi));
    sinif.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    sinif.lpszClassName = pencereSinifi;
    RegisterClassW(&sinif);
    sinifKayitli = true;
}

void sinifiBirak() {
    UnregisterClassW(pencereSinifi, GetModuleHandleW(nullptr));
    sinifKayitli = false;
}

// Title bar and borders follow the DPI where the system offers it.
void istemciDisiOlceklemeyiAc(HWND hwnd) {
    // Looked up at run time so the program still runs where User32 lacks the function; the library
    // is freed after the call.
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32) {
        return;
    }
    using Islev = BOOL(WINAPI*)(HWND);
    if (auto islev = reinterpret_cast<Islev>(
            reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")))) {
        islev(hwnd);
    }
    FreeLibrary(user32);
}

} // namespace

void baslikTemasiniUygula(HWND pencere) {
    DWORD deger = 0;
    DWORD boyut = sizeof deger;
    // Any failure, such as a missing value or one that is not a DWORD, gives nullopt and the title
    // bar is left as it is; 0 sets dark, any other value light.
    LSTATUS sonuc =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &deger, &boyut);
    auto koyu = koyuBaslik(sonuc == ERROR_SUCCESS ? std::optional<std::uint32_t>(deger) : std::nullopt);
    if (koyu) {
        BOOL ac = *koyu ? TRUE : FALSE;
        DwmSetWindowAttribute(pencere, koyuModOzniteligi, &ac, sizeof ac);
    }
}

Win32Window::Win32Window() {
    ++canliPencereSayisi;
}

// The count drops before _yokEt, so destroying the last instance also unregisters the class.
Win32Window::~Win32Window() {
    --canliPencereSayisi;
    _yokEt();
}

bool Win32Window::olustur(const std::wstring& baslik, Nokta konum, Boyut boyut) {
    _yokEt();
    sinifiKaydet(_pencereYordami);

    // The logical position picks the monitor; at 144 dpi, {10, 10} and 1280x720 become 15, 15 and
    // 1920x1080 before fitting into the work area.
    HMONITOR monitor = MonitorFromPoint(POINT{konum.x, konum.y}, MONITOR_DEFAULTTONEAREST);
    UINT dpi = ZmMonitorDpi(monitor);
    Dikdortgen yer{dpiIleOlcekle(konum.x, dpi), dpiIleOlcekle(konum.y, dpi),
                   dpiIleOlcekle(boyut.genislik, dpi), dpiIleOlcekle(boyut.yukseklik, dpi)};
    // On a monitor smaller than the size asked, the window keeps to its work area.
    MONITORINFO bilgi{};
    bilgi.cbSize = sizeof(bilgi);
    if (GetMonitorInfoW(monitor, &bilgi)) {
        const RECT& alan = bilgi.rcWork;
        yer = alanaSigdir(yer, {alan.left, alan.top, alan.right - alan.left, alan.bottom - alan.top});
    }
    // this travels as the creation parameter for the window procedure; without WS_VISIBLE the
    // window starts hidden.
    HWND hwnd = CreateWindowW(pencereSinifi, baslik.c_str(), WS_OVERLAPPEDWINDOW, yer.x, yer.y, yer.genislik,
                              yer.yukseklik, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd) {
        return false;
    }
    baslikTemasiniUygula(hwnd);
    return olusturulunca();
}

void Win32Window::icerikAta(HWND yeni) {
    icerik = yeni;
    SetParent(icerik, pencere);
    RECT alan = istemciAlani();
    MoveWindow(icerik, alan.left, alan.top, alan.right - alan.left, alan.bottom - alan.top, TRUE);
    SetFocus(icerik);
}

RECT Win32Window::istemciAlani() const {
    RECT alan{};
    GetClientRect(pencere, &alan);
    return alan;
}

// WM_NCCREATE stores the object and sets pencere before CreateWindowW returns, so later creation
// messages reach mesajIsle; messages before it find no object and go to DefWindowProcW, which also
// answers WM_NCCREATE.
LRESULT CALLBACK Win32Window::_pencereYordami(HWND hwnd, UINT mesaj, WPARAM wparam, LPARAM lparam) {
    if (mesaj == WM_NCCREATE) {
        auto* olusturma = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(olusturma->lpCreateParams));
        istemciDisiOlceklemeyiAc(hwnd);
        static_cast<Win32Window*>(olusturma->lpCreateParams)->pencere = hwnd;
    } else if (auto* nesne = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
        return nesne->mesajIsle(hwnd, mesaj, wparam, lparam);
    }
    return DefWindowProcW(hwnd, mesaj, wparam, lparam);
}

LRESULT Win32Window::mesajIsle(HWND hwnd, UINT mesaj, WPARAM wparam, LPARAM lparam) {
    switch (mesaj) {
    case WM_DESTROY:
        // pencere is cleared first so _yokEt runs yokEdilince but does not destroy the window a
        // second time.
        pencere = nullptr;
        _yokEt();
        if (cikistaKapat) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_DPICHANGED: {
        // lparam is the rectangle the system suggests for the new DPI; applying it resizes the
        // window to match.
        auto* onerilen = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd, nullptr, onerilen->left, onerilen->top, onerilen->right - onerilen->left,
                     onerilen->bottom - onerilen->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE: {
        RECT alan = istemciAlani();
        if (icerik) {
            MoveWindow(icerik, alan.left, alan.top, alan.right - alan.left, alan.bottom - alan.top, TRUE);
        }
        return 0;
    }
    case WM_ACTIVATE:
        // Activation hands focus back to the child, so keyboard input goes to the hosted view.
        if (icerik) {
            SetFocus(icerik);
        }
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        baslikTemasiniUygula(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, mesaj, wparam, lparam);
}

void Win32Window::_yokEt() {
    // The hook runs while the window still exists, before DestroyWindow.
    yokEdilince();
    if (pencere) {
        DestroyWindow(pencere);
        pencere = nullptr;
    }
    if (canliPencereSayisi == 0) {
        sinifiBirak();
    }
}

} // namespace zarvo
