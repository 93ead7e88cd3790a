// A test double of the engine's Windows library: it exports what the runner calls, records every
// call, and after the first frame plays a scenario against the main window, one step per line of
// the file that ZARVO_SAHTE_SENARYO names. ZARVO_SAHTE_HATA makes it fail: "motor" (no engine),
// "denetleyici" (no view controller) or "gorunum" (a controller without a view).
#define ZM_API
#include "motor/standart_kodlayici.h"
#include "runner/windows/motor_arayuzu.h"
#include "tests/runner/windows/kayit.h"

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <shellscalingapi.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using zarvo::BaytDizisi;
using zarvo::KanalDegeri;
using zarvo::KanalHaritasi;
using zarvo::KanalListesi;

// Empty on purpose: only the address of the single `motor` object below matters, which
// ZmGorunumDenetleyicisiOlustur compares with the engine it is given and records as motor=1 or
// motor=0.
struct ZmMotor {};
struct ZmUlak {};
// Holds the view's child window, the handle that ZmGorunumPencereTutamaci returns to the runner.
struct ZmGorunum {
    HWND pencere = nullptr;
};
// One per plug-in name, kept in `kaydediciler`; its address is what both the engine double and the
// plug-in double record, so the test can pair them.
struct ZmEklentiKaydedici {
    std::string ad;
};
// The view is held by value, so ZmDenetleyicininGorunumu can hand out a pointer into the
// controller; it stays valid until ZmGorunumDenetleyicisiSil deletes the controller.
struct ZmGorunumDenetleyici {
    ZmMotor* motor = nullptr;
    ZmGorunum gorunum;
    HWND tutucu = nullptr; // the hidden window the view lies in until the runner takes it
};
// Made with new in kanaldanCagir and owned from then on by ZmUlakYanitla, which deletes it; the
// method name labels the "yanit" line that answer produces.
struct ZmYanitTutamaci {
    std::string metot;
};

namespace {

// Private messages posted to the view window: kareMesaji by ZmDenetleyiciYenidenCiz for the frame,
// adimMesaji by siradakiAdimiIste once per scenario step. Both lie in the WM_APP range, away from
// the system's own messages.
constexpr UINT kareMesaji = WM_APP + 1;
constexpr UINT adimMesaji = WM_APP + 2;

ZmMotor motor;
ZmUlak ulak;
// Keyed by name and held by unique_ptr, so asking twice for the same name returns the same
// address, and the address never moves as the map grows.
std::map<std::string, std::unique_ptr<ZmEklentiKaydedici>> kaydediciler;
std::map<std::string, std::pair<ZmMesajIsleyicisi, void*>> isleyiciler;
// The controller made last, or null after it is deleted; the view window and the step loop both
// depend on it being set.
ZmGorunumDenetleyici* denetleyici = nullptr;
// The frame callback the runner asked for, with its user pointer; it is called at most once per
// request, when kareMesaji arrives.
ZmKareGeriCagrisi kareGeriCagrisi = nullptr;
void* kareKullanicisi = nullptr;
// Scenario lines read in DllMain; siradakiAdim is the index of the next one to play, so steps run
// strictly in file order.
std::vector<std::string> adimlar;
std::size_t siradakiAdim = 0;
// Keys come from mesajKodu, so only traced message names (or 0 for an unknown name) can ever be
// swallowed.
std::map<UINT, LRESULT> yutulanlar; // messages the engine takes, with its result

// Empty when the variable is unset, so none of the failure names match and every call succeeds.
std::string hata() {
    const char* h = std::getenv("ZARVO_SAHTE_HATA");
    return h ? h : "";
}

// The messages whose offer to the engine is recorded, and the only names a "yut" or "birak" step
// can use; built once on first call.
const std::map<UINT, const char*>& izlenenMesajlar() {
    static const std::map<UINT, const char*> mesajlar = {
        {WM_SIZE, "WM_SIZE"},
        {WM_DPICHANGED, "WM_DPICHANGED"},
        {WM_FONTCHANGE, "WM_FONTCHANGE"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_DWMCOLORIZATIONCOLORCHANGED, "WM_DWMCOLORIZATIONCOLORCHANGED"},
    };
    return mesajlar;
}

// Reverse lookup by name; a name not in the table gives 0, so "yut" or "birak" with a misspelled
// name acts on key 0 instead of the message meant.
UINT mesajKodu(const std::string& ad) {
    for (const auto& [kod, isim] : izlenenMesajlar()) {
        if (ad == isim) {
            return kod;
        }
    }
    return 0;
}

// Callback for EnumThreadWindows: the 16-character buffer is enough for the exact title; returning
// FALSE stops the enumeration at the first match.
BOOL CALLBACK anaPencereyiBul(HWND pencere, LPARAM bulunan) {
    wchar_t baslik[16] = {};
    GetWindowTextW(pencere, baslik, 16);
    if (std::wcscmp(baslik, L"Zarvo") == 0) {
        *reinterpret_cast<HWND*>(bulunan) = pencere;
        return FALSE;
    }
    return TRUE;
}

// The runner's top-level window, by its title.
HWND anaPencere() {
    // Only top-level windows of the calling thread are searched; null both before the runner
    // creates its window and after it is destroyed. The hidden holder window has an empty title,
    // so it never matches.
    HWND bulunan = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), anaPencereyiBul, reinterpret_cast<LPARAM>(&bulunan));
    return bulunan;
}

HWND gorunumPenceresi() {
    return denetleyici ? denetleyici->gorunum.pencere : nullptr;
}

// What a person would see of the main window and the view inside it.
void durumYaz(const char* ne) {
    // "pencere=yok" is the state the Kapanis test expects as the very last record line once the
    // window is gone.
    HWND ana = anaPencere();
    if (!ana) {
        kayitYaz("durum %s pencere=yok", ne);
        return;
    }
    // Zero-initialised so that, with no view, the record shows gorunum=0,0,0,0.
    RECT dis{}, istemci{}, gorunum{};
    GetWindowRect(ana, &dis);
    GetClientRect(ana, &istemci);
    HWND g = gorunumPenceresi();
    if (g) {
        GetWindowRect(g, &gorunum);
        // Maps both corners from screen to the main window's client coordinates, so a view that
        // fills the client area reads 0,0,w,h and can be compared with istemci's right,bottom.
        MapWindowPoints(HWND_DESKTOP, ana, reinterpret_cast<POINT*>(&gorunum), 2);
    }
    HWND odak = GetFocus();
    // Every value is written without spaces as key=value, because the test's durumCoz splits on
    // whitespace; styles are eight hex digits that the test parses with onaltilik.
    kayitYaz("durum %s pencere=%ld,%ld,%ld,%ld stil=%08lx genis=%08lx gorunur=%d buyuk=%d istemci=%ld,%ld "
             "gorunum=%ld,%ld,%ld,%ld ebeveyn=%s odak=%s",
             ne, dis.left, dis.top, dis.right, dis.bottom,
             static_cast<unsigned long>(GetWindowLongW(ana, GWL_STYLE)),
             static_cast<unsigned long>(GetWindowLongW(ana, GWL_EXSTYLE)), IsWindowVisible(ana) ? 1 : 0,
             IsZoomed(ana) ? 1 : 0, istemci.right, istemci.bottom, gorunum.left, gorunum.top, gorunum.right,
             gorunum.bottom, g && GetParent(g) == ana ? "ana" : "baska",
             odak == nullptr ? "yok"
             : odak == g     ? "gorunum"
             : odak == ana   ? "ana"
                             : "baska");
}

// The title-bar theme is applied through dwmapi: the runner's import of it is redirected here.
HRESULT WINAPI dwmOzniteligiKaydet(HWND, DWORD oznitelik, LPCVOID deger, DWORD boyut) {
    // The BOOL's value is recorded only when the size matches a BOOL, otherwise -1; the window is
    // never touched and S_OK is always returned.
    kayitYaz("DwmSetWindowAttribute %lu %d", static_cast<unsigned long>(oznitelik),
             boyut == sizeof(BOOL) ? *static_cast<const BOOL*>(deger) : -1);
    return S_OK;
}

// Rewrites one entry of the executable's own import address table, so calls the runner makes
// through it reach `yeni`; other modules and lookups through GetProcAddress are untouched.
void ithalatiYonlendir(const char* kitaplik, const char* islev, void* yeni) {
    auto* taban = reinterpret_cast<std::uint8_t*>(GetModuleHandleW(nullptr));
    auto* nt =
        reinterpret_cast<IMAGE_NT_HEADERS*>(taban + reinterpret_cast<IMAGE_DOS_HEADER*>(taban)->e_lfanew);
    const auto& dizin = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The import descriptor array ends with an entry whose Name is zero; the DLL name is compared
    // case-insensitively.
    for (auto* ithal = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(taban + dizin.VirtualAddress); ithal->Name;
         ++ithal) {
        if (_stricmp(reinterpret_cast<const char*>(taban + ithal->Name), kitaplik) != 0) {
            continue;
        }
        // OriginalFirstThunk keeps the import names and FirstThunk the resolved addresses, so the
        // two are walked side by side to find the slot by name.
        auto* ad = reinterpret_cast<IMAGE_THUNK_DATA*>(taban + ithal->OriginalFirstThunk);
        auto* adres = reinterpret_cast<IMAGE_THUNK_DATA*>(taban + ithal->FirstThunk);
        for (; ad->u1.AddressOfData; ++ad, ++adres) {
            // Imports by ordinal carry no name and are skipped.
            if (IMAGE_SNAP_BY_ORDINAL(ad->u1.Ordinal) ||
                std::strcmp(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(taban + ad->u1.AddressOfData)->Name,
                            islev) != 0) {
                continue;
            }
            DWORD eski = 0;
            // The slot is made writable for the single write, and its previous protection is put
            // back right after.
            VirtualProtect(&adres->u1.Function, sizeof adres->u1.Function, PAGE_READWRITE, &eski);
            adres->u1.Function = reinterpret_cast<ULONG_PTR>(yeni);
            VirtualProtect(&adres->u1.Function, sizeof adres->u1.Function, eski, &eski);
        }
    }
}

// "-" none, "true"/"false", "{}" an empty map, "{acik:true}", "{acik:false}", "{acik:1}", "[true]".
KanalDegeri argumanCoz(const std::string& metin) {
    // Any text not listed here, including the "-" a bare "kanal" step gets, becomes a null value;
    // any other text starting with "{" becomes an empty map.
    if (metin == "true" || metin == "false") {
        return metin == "true";
    }
    if (metin == "[true]") {
        return KanalListesi{true};
    }
    if (metin.starts_with("{")) {
        KanalHaritasi harita;
        if (metin == "{acik:true}" || metin == "{acik:false}") {
            harita[KanalDegeri("acik")] = metin == "{acik:true}";
        } else if (metin == "{acik:1}") {
            harita[KanalDegeri("acik")] = 1;
        }
        return harita;
    }
    return {};
}

// Only null and bool are spelled out, the only results the channel tests compare; everything else
// prints "baska".
std::string degerYaz(const KanalDegeri& deger) {
    if (deger.bosMu()) {
        return "null";
    }
    if (auto* b = deger.al<bool>()) {
        return *b ? "true" : "false";
    }
    return "baska";
}

// Plays the app's side of the window channel: encodes a method call and hands it to the handler
// the runner set on "zarvoapp/pencere". The answer arrives through ZmUlakYanitla, carrying the
// handle made here.
void kanaldanCagir(const std::string& metot, const std::string& arguman) {
    auto bulunan = isleyiciler.find("zarvoapp/pencere");
    if (bulunan == isleyiciler.end()) {
        kayitYaz("yanit %s isleyici_yok", metot.c_str());
        return;
    }
    BaytDizisi mesaj = zarvo::kodlayici::cagriKodla({metot, argumanCoz(arguman)});
    // Ownership of the new handle passes to the handler's reply path; ZmUlakYanitla deletes it.
    bulunan->second.first(&ulak, mesaj.data(), mesaj.size(), new ZmYanitTutamaci{metot},
                          bulunan->second.second);
}

// Sets or removes the user's AppsUseLightTheme value: "sil" deletes it, any other text is parsed
// as a number and stored as a DWORD.
void temaAta(const std::string& deger) {
    const wchar_t* anahtar = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    if (deger == "sil") {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, anahtar, L"AppsUseLightTheme");
        return;
    }
    // stoul throws on text that is not a number.
    DWORD d = static_cast<DWORD>(std::stoul(deger));
    RegSetKeyValueW(HKEY_CURRENT_USER, anahtar, L"AppsUseLightTheme", REG_DWORD, &d, sizeof d);
}

// A step is its first word plus arguments; an unknown command does nothing, yet is still logged as
// a step with its state.
void adimiOynat(const std::string& adim) {
    std::istringstream okur(adim);
    std::string komut;
    okur >> komut;
    HWND ana = anaPencere();
    if (komut == "kanal") {
        // "-" is the default so that "kanal tamEkran" with no argument sends a null argument.
        std::string metot, arguman = "-";
        okur >> metot >> arguman;
        kanaldanCagir(metot, arguman);
    } else if (komut == "buyut") {
        ShowWindow(ana, SW_MAXIMIZE);
    } else if (komut == "geri") {
        ShowWindow(ana, SW_RESTORE);
    } else if (komut == "boyutla") {
        int g = 0, y = 0;
        okur >> g >> y;
        // Only the size changes; the position and z-order stay.
        SetWindowPos(ana, nullptr, 0, 0, g, y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (komut == "dpi") {
        RECT onerilen{};
        UINT dpi = 0;
        // Reads the dpi, then the suggested rectangle as left, top, right and bottom; "dpi 120 100
        // 80 1300 900" suggests the window at 100,80,1300,900.
        okur >> dpi >> onerilen.left >> onerilen.top >> onerilen.right >> onerilen.bottom;
        // SendMessageW returns only once the window procedure has handled the message, so the
        // state logged after the step already shows its effect.
        SendMessageW(ana, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&onerilen));
    } else if (komut == "yazitipi") {
        SendMessageW(ana, WM_FONTCHANGE, 0, 0);
    } else if (komut == "tema") {
        std::string deger;
        okur >> deger;
        temaAta(deger);
    } else if (komut == "renk") {
        SendMessageW(ana, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    } else if (komut == "odak_ana") {
        SetFocus(ana);
    } else if (komut == "etkinlestir") {
        SendMessageW(ana, WM_ACTIVATE, WA_ACTIVE, 0);
    } else if (komut == "yut") {
        std::string ad;
        LRESULT sonuc = 0;
        okur >> ad >> sonuc;
        // The LRESULT recorded here is what ZmDenetleyiciMesajSun hands back for that message
        // while it is taken.
        yutulanlar[mesajKodu(ad)] = sonuc;
    } else if (komut == "birak") {
        std::string ad;
        okur >> ad;
        yutulanlar.erase(mesajKodu(ad));
    } else if (komut == "kapat") {
        // If nothing takes WM_CLOSE, the window is destroyed before this returns, and the state
        // after the step shows pencere=yok.
        SendMessageW(ana, WM_CLOSE, 0, 0);
    }
}

// Posting instead of calling lets the message loop handle whatever the last step queued before the
// next one runs; nothing is posted without a view or once every step has run.
void siradakiAdimiIste() {
    if (HWND g = gorunumPenceresi(); g && siradakiAdim < adimlar.size()) {
        PostMessageW(g, adimMesaji, 0, 0);
    }
}

LRESULT CALLBACK gorunumYordami(HWND pencere, UINT mesaj, WPARAM wparam, LPARAM lparam) {
    // exchange clears the pending callback before calling it, so a new request made inside the
    // callback survives. The states before and after the frame bracket the call, and the steps
    // start only after the first frame.
    if (mesaj == kareMesaji && kareGeriCagrisi) {
        durumYaz("kare_oncesi");
        std::exchange(kareGeriCagrisi, nullptr)(kareKullanicisi);
        durumYaz("kare");
        siradakiAdimiIste();
        return 0;
    }
    if (mesaj == adimMesaji) {
        // The index is in range because siradakiAdimiIste posts only while steps remain. The
        // "adim" line and the matching "durum" line are how the test splits the record into steps.
        const std::string adim = adimlar[siradakiAdim++];
        kayitYaz("adim %s", adim.c_str());
        adimiOynat(adim);
        durumYaz(adim.c_str());
        siradakiAdimiIste();
        return 0;
    }
    return DefWindowProcW(pencere, mesaj, wparam, lparam);
}

// Set in DllMain; the view's window class and both windows are registered and created with it.
HINSTANCE kitaplik = nullptr;

// Empty lines are skipped; without the variable there are no steps, so nothing happens after the
// first frame.
void senaryoyuOku() {
    const char* yol = std::getenv("ZARVO_SAHTE_SENARYO");
    if (!yol) {
        return;
    }
    std::ifstream dosya(yol);
    for (std::string satir; std::getline(dosya, satir);) {
        if (!satir.empty()) {
            adimlar.push_back(satir);
        }
    }
}

} // namespace

// On load, the executable's dwmapi import is redirected so the runner's title-bar calls are
// recorded, and the scenario is read before any step can be asked for.
extern "C" BOOL WINAPI DllMain(HINSTANCE ornek, DWORD neden, LPVOID) {
    if (neden == DLL_PROCESS_ATTACH) {
        kitaplik = ornek;
        ithalatiYonlendir("dwmapi.dll", "DwmSetWindowAttribute",
                          reinterpret_cast<void*>(dwmOzniteligiKaydet));
        senaryoyuOku();
    }
    return TRUE;
}

extern "C" {

ZmMotor* ZmMotorOlustur(const ZmProjeTanimi* proje) {
    std::string argumanlar;
    for (int i = 0; i < proje->argumanSayisi; ++i) {
        // Arguments are joined with "|", so "bir" and "iki uc" record as [bir|iki uc], which shows
        // the space stayed inside one argument.
        argumanlar += (i ? "|" : "") + std::string(proje->argumanlar[i]);
    }
    // boyut prints 1 when the runner passed this library's own size of the struct.
    kayitYaz("ZmMotorOlustur boyut=%d varlik=%ls icu=%ls kod=%ls argumanlar=[%s]",
             proje->boyut == sizeof(ZmProjeTanimi), proje->varlikKlasoru, proje->icuVerisi,
             proje->uygulamaKodu, argumanlar.c_str());
    // Like the engine, it needs the project's files; they lie beside the executable.
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring klasor(program);
    // Keeps everything up to and including the last backslash: the executable's folder.
    klasor.resize(klasor.find_last_of(L'\\') + 1);
    for (const wchar_t* yol : {proje->varlikKlasoru, proje->icuVerisi, proje->uygulamaKodu}) {
        // Each project path is taken relative to that folder; if any is missing, no engine is
        // made, which is the case of the missing data folder.
        if (GetFileAttributesW((klasor + yol).c_str()) == INVALID_FILE_ATTRIBUTES) {
            return nullptr;
        }
    }
    return hata() == "motor" ? nullptr : &motor;
}

ZmGorunumDenetleyici* ZmGorunumDenetleyicisiOlustur(int genislik, int yukseklik, ZmMotor* m) {
    RECT istemci{};
    GetClientRect(anaPencere(), &istemci);
    // The client size and visibility at this moment let the test check that the controller gets
    // the client area's size while the window is still hidden.
    kayitYaz("ZmGorunumDenetleyicisiOlustur %d %d istemci=%ld,%ld motor=%d gorunur=%d", genislik, yukseklik,
             istemci.right, istemci.bottom, m == &motor, IsWindowVisible(anaPencere()) ? 1 : 0);
    if (hata() == "denetleyici") {
        return nullptr;
    }
    WNDCLASSW sinif{};
    sinif.lpfnWndProc = gorunumYordami;
    sinif.hInstance = kitaplik;
    sinif.lpszClassName = L"ZarvoSahteGorunum";
    RegisterClassW(&sinif);
    // The view starts as a child of a hidden popup of the same size; the test checks that it ends
    // up as a child of the main window (ebeveyn=ana).
    denetleyici = new ZmGorunumDenetleyici{m, {}, nullptr};
    denetleyici->tutucu = CreateWindowW(sinif.lpszClassName, L"", WS_POPUP, 0, 0, genislik, yukseklik,
                                        nullptr, nullptr, kitaplik, nullptr);
    // Its window procedure is gorunumYordami, so frame and step messages posted to the view land
    // there.
    denetleyici->gorunum.pencere =
        CreateWindowW(sinif.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, genislik, yukseklik,
                      denetleyici->tutucu, nullptr, kitaplik, nullptr);
    return denetleyici;
}

void ZmGorunumDenetleyicisiSil(ZmGorunumDenetleyici* d) {
    // isleyiciler is the number of channel handlers still set; Kapanis expects 0, that is, the
    // window channel removed before the controller.
    kayitYaz("ZmGorunumDenetleyicisiSil bilinen=%d isleyiciler=%zu", d == denetleyici, isleyiciler.size());
    // The child goes first, then the holder.
    DestroyWindow(d->gorunum.pencere);
    DestroyWindow(d->tutucu);
    if (d == denetleyici) {
        denetleyici = nullptr;
    }
    delete d;
}

ZmMotor* ZmDenetleyicininMotoru(ZmGorunumDenetleyici* d) {
    kayitYaz("ZmDenetleyicininMotoru");
    return d->motor;
}

ZmGorunum* ZmDenetleyicininGorunumu(ZmGorunumDenetleyici* d) {
    kayitYaz("ZmDenetleyicininGorunumu");
    // The "gorunum" failure: a controller without a view, which the runner is expected to delete
    // (MotorOlusmazsa checks for the deletion line).
    return hata() == "gorunum" ? nullptr : &d->gorunum;
}

void ZmDenetleyiciYenidenCiz(ZmGorunumDenetleyici* d) {
    kayitYaz("ZmDenetleyiciYenidenCiz");
    // Posted, not drawn: the frame callback runs on a later turn of the message loop, in
    // gorunumYordami.
    PostMessageW(d->gorunum.pencere, kareMesaji, 0, 0);
}

// Traced messages are recorded with whether they were taken. A taken message returns true with its
// stored result; any other returns false, leaving it to the runner.
bool ZmDenetleyiciMesajSun(ZmGorunumDenetleyici*, HWND, UINT mesaj, WPARAM, LPARAM, LRESULT* sonuc) {
    auto yutulan = yutulanlar.find(mesaj);
    auto izlenen = izlenenMesajlar().find(mesaj);
    if (izlenen != izlenenMesajlar().end()) {
        kayitYaz("ZmDenetleyiciMesajSun %s yuttu=%d", izlenen->second, yutulan != yutulanlar.end());
    }
    if (yutulan == yutulanlar.end()) {
        return false;
    }
    *sonuc = yutulan->second;
    return true;
}

HWND ZmGorunumPencereTutamaci(ZmGorunum* gorunum) {
    kayitYaz("ZmGorunumPencereTutamaci");
    return gorunum->pencere;
}

ZmUlak* ZmMotorUlagi(ZmMotor*) {
    kayitYaz("ZmMotorUlagi");
    return &ulak;
}

ZmEklentiKaydedici* ZmMotorEklentiKaydedicisi(ZmMotor*, const char* ad) {
    // The first request for a name inserts an empty pointer, which is then filled; later requests
    // return the same object.
    auto& kaydedici = kaydediciler[ad];
    if (!kaydedici) {
        kaydedici = std::make_unique<ZmEklentiKaydedici>(ZmEklentiKaydedici{ad});
    }
    kayitYaz("ZmMotorEklentiKaydedicisi %s kaydedici=%p", ad, static_cast<void*>(kaydedici.get()));
    return kaydedici.get();
}

// Only stores the callback, replacing any earlier one not yet called; the frame itself is posted
// by ZmDenetleyiciYenidenCiz. The state logged here is the "kare_istegi" point.
void ZmMotorSonrakiKareyiBildir(ZmMotor*, ZmKareGeriCagrisi geriCagri, void* kullanici) {
    kayitYaz("ZmMotorSonrakiKareyiBildir");
    durumYaz("kare_istegi");
    kareGeriCagrisi = geriCagri;
    kareKullanicisi = kullanici;
}

void ZmMotorSistemYazitipleriniYenile(ZmMotor*) {
    kayitYaz("ZmMotorSistemYazitipleriniYenile");
}

// Every outgoing message is answered at once with an empty reply, when a reply callback is given.
void ZmUlakGonder(ZmUlak*, const char* kanal, const std::uint8_t*, std::size_t, ZmYanitGeriCagrisi yanit,
                  void* kullanici) {
    kayitYaz("ZmUlakGonder %s", kanal);
    if (yanit) {
        yanit(nullptr, 0, kullanici);
    }
}

// A null handler removes the channel; Kapanis looks for the "kaldir" line.
void ZmUlakIsleyiciAta(ZmUlak*, const char* kanal, ZmMesajIsleyicisi isleyici, void* kullanici) {
    kayitYaz("ZmUlakIsleyiciAta %s %s", kanal, isleyici ? "ata" : "kaldir");
    if (isleyici) {
        isleyiciler[kanal] = {isleyici, kullanici};
    } else {
        isleyiciler.erase(kanal);
    }
}

void ZmUlakYanitla(ZmUlak*, ZmYanitTutamaci* tutamac, const std::uint8_t* veri, std::size_t boyut) {
    // Takes back the handle made in kanaldanCagir; unique_ptr deletes it on every return path, the
    // decoding failure included.
    std::unique_ptr<ZmYanitTutamaci> t(tutamac);
    zarvo::MetotYaniti yanit;
    try {
        yanit = zarvo::kodlayici::yanitCoz(BaytDizisi(veri, veri + boyut));
    } catch (const zarvo::KodlamaHatasi&) {
        kayitYaz("yanit %s cozulemedi", t->metot.c_str());
        return;
    }
    using Tur = zarvo::MetotYaniti::Tur;
    // The temporary strings live until the end of the full expression, so the c_str pointers stay
    // valid for the call; e.g. "yanit tamEkran basari null".
    kayitYaz("yanit %s %s", t->metot.c_str(),
             yanit.tur == Tur::basari ? ("basari " + degerYaz(yanit.deger)).c_str()
             : yanit.tur == Tur::hata ? ("hata " + yanit.hataKodu).c_str()
                                      : "uygulanmadi");
}

ZmUlak* ZmKaydediciUlagi(ZmEklentiKaydedici*) {
    kayitYaz("ZmKaydediciUlagi");
    return &ulak;
}

UINT ZmMonitorDpi(HMONITOR monitor) {
    // 96 is what is reported unless GetDpiForMonitor writes another value; DpiYerlesimi checks
    // that the line carries the dpi the run was started with.
    UINT x = 96, y = 96;
    GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y);
    kayitYaz("ZmMonitorDpi %u", x);
    return x;
}

// Only recorded: BaslangicSirasi expects this line to be absent when the program runs without a
// debugger.
void ZmCiktiAkislariniEsitle() {
    kayitYaz("ZmCiktiAkislariniEsitle");
}

} // extern "C"
