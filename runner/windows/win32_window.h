#pragma once

#include <string>
#include <windows.h>

namespace zarvo {

// A top-level window that hosts one child window, scaled for the DPI of its monitor and themed
// like the user's Windows apps.
class Win32Window {
public:
    struct Nokta {
        int x;
        int y;
    };
    struct Boyut {
        int genislik;
        int yukseklik;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window hidden at the DPI-scaled origin and size; false when it cannot.
    bool olustur(const std::wstring& baslik, Nokta konum, Boyut boyut);
    // When the window is destroyed, end the message loop.
    void cikistaKapatAta(bool kapat) { cikistaKapat = kapat; }
    HWND pencereTutamaci() const { return pencere; }
    // Makes `icerik` the child that fills the client area.
    void icerikAta(HWND icerik);

protected:
    virtual LRESULT mesajIsle(HWND hwnd, UINT mesaj, WPARAM wparam, LPARAM lparam);
    virtual bool olusturulunca() { return true; }
    virtual void yokEdilince() {}

    RECT istemciAlani() const;

private:
    static LRESULT CALLBACK _pencereYordami(HWND hwnd, UINT mesaj, WPARAM wparam, LPARAM lparam);
    void _yokEt();

    bool cikistaKapat = false;
    HWND pencere = nullptr;
    HWND icerik = nullptr;
};

// Sets the title bar dark or light after the user's "AppsUseLightTheme"; leaves it when the value
// cannot be read.
void baslikTemasiniUygula(HWND pencere);

} // namespace zarvo
