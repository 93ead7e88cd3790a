/*
 * Shows one icon in the Windows notification area through Shell_NotifyIconW, identified by a
 * hidden window and the fixed number 1. The first successful show adds the icon, using the
 * executable's icon resource or else the stock application icon. Every show, the first included,
 * then modifies the tip and the balloon. The destructor deletes the icon, if it was added, before
 * the window.
 */
#include "platform/windows/bildirim_simgesi.h"

// clang-format off
#include <windows.h>
#include <shellapi.h> // needs the types of windows.h
// clang-format on

namespace zarvo::windows {

namespace {

constexpr UINT simgeNo = 1;
constexpr int uygulamaSimgesi = 101; // the executable's own icon resource
const wchar_t* const pencereSinifi = L"ZarvoBildirimSimgesi";

// Cut to the shell's fixed field, always terminated.
template <size_t N> void kopyala(wchar_t (&hedef)[N], const std::wstring& kaynak) {
    // copy takes at most N-1 characters, so the terminator always fits, even when the source text
    // is longer.
    const size_t uzunluk = kaynak.copy(hedef, N - 1);
    hedef[uzunluk] = L'\0';
}

HWND pencereAc() {
    const HINSTANCE ornek = GetModuleHandleW(nullptr);
    WNDCLASSEXW sinif{};
    sinif.cbSize = sizeof(sinif);
    sinif.lpfnWndProc = DefWindowProcW;
    sinif.hInstance = ornek;
    sinif.lpszClassName = pencereSinifi;
    RegisterClassExW(&sinif); // fails harmlessly once the class exists
    // With HWND_MESSAGE as parent the window is never shown and only receives messages.
    return CreateWindowExW(0, pencereSinifi, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ornek, nullptr);
}

NOTIFYICONDATAW veri(HWND pencere) {
    NOTIFYICONDATAW v{};
    v.cbSize = sizeof(v);
    v.hWnd = pencere;
    v.uID = simgeNo;
    return v;
}

} // namespace

BildirimSimgesi::BildirimSimgesi() : _pencere(pencereAc()) {}

BildirimSimgesi::~BildirimSimgesi() {
    if (_eklendi) {
        NOTIFYICONDATAW v = veri(static_cast<HWND>(_pencere));
        Shell_NotifyIconW(NIM_DELETE, &v);
    }
    if (_pencere) {
        DestroyWindow(static_cast<HWND>(_pencere));
    }
}

bool BildirimSimgesi::goster(const std::wstring& baslik, const std::wstring& satir) {
    if (!_pencere) {
        return false;
    }
    NOTIFYICONDATAW v = veri(static_cast<HWND>(_pencere));
    v.uFlags = NIF_TIP | NIF_SHOWTIP;
    kopyala(v.szTip, baslik + L"\n" + satir);
    if (!_eklendi) {
        v.uFlags |= NIF_ICON;
        v.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(uygulamaSimgesi));
        if (!v.hIcon) {
            v.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        }
        if (!Shell_NotifyIconW(NIM_ADD, &v)) {
            return false;
        }
        _eklendi = true;
        NOTIFYICONDATAW surum = veri(static_cast<HWND>(_pencere));
        surum.uVersion = NOTIFYICON_VERSION_4;
        // Version 4 behaviour is requested once, right after the add.
        Shell_NotifyIconW(NIM_SETVERSION, &surum);
        // The add already set the icon, so the modify below leaves it out.
        v.uFlags &= ~NIF_ICON;
    }
    // If the title is the same as the last one shown, only the tip changes and no balloon appears.
    if (baslik != _sonBaslik) {
        _sonBaslik = baslik;
        v.uFlags |= NIF_INFO;
        v.dwInfoFlags = NIIF_INFO | NIIF_NOSOUND | NIIF_RESPECT_QUIET_TIME;
        kopyala(v.szInfoTitle, baslik);
        kopyala(v.szInfo, satir);
    }
    return Shell_NotifyIconW(NIM_MODIFY, &v) != FALSE;
}

} // namespace zarvo::windows
