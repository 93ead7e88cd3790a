/*
 * Reads facts about the running Windows device into one record, each from its own source. Registry
 * values come from under HKEY_LOCAL_MACHINE, the build from the kernel's version call, and
 * processors and memory from the system. Screen size comes from the monitor of the process's first
 * visible top-level window, and the product version from the executable's version resource. A fact
 * that cannot be read keeps its empty or zero default, and the build feeds the product-name rule.
 */
#include "platform/windows/cihaz_bilgileri.h"

#include "platform/windows/urun_adi.h"

#include <vector>
#include <windows.h>

namespace zarvo::windows {

namespace {

std::wstring kayitDegeri(const wchar_t* anahtar, const wchar_t* ad) {
    DWORD boyut = 0;
    // RRF_SUBKEY_WOW6464KEY reads the 64-bit registry view even from a 32-bit process.
    const DWORD bayrak = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    // The first call only asks for the size in bytes, terminator included. A missing value, or one
    // shorter than a single character, gives an empty text.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, anahtar, ad, bayrak, nullptr, nullptr, &boyut) != ERROR_SUCCESS ||
        boyut < sizeof(wchar_t)) {
        return {};
    }
    std::wstring deger(boyut / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, anahtar, ad, bayrak, nullptr, deger.data(), &boyut) !=
        ERROR_SUCCESS) {
        return {};
    }
    // A 20-byte value sizes the text to 10 characters; cutting at the first null then drops the
    // terminator.
    deger.resize(wcsnlen(deger.c_str(), deger.size()));
    return deger;
}

// GetVersionEx answers what the manifest claims; the kernel's own call tells the real build.
unsigned long yapiNumarasi() {
    using RtlGetVersionIslevi = LONG(WINAPI*)(OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) {
        return 0;
    }
    auto islev = reinterpret_cast<RtlGetVersionIslevi>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW surum{};
    surum.dwOSVersionInfoSize = sizeof(surum);
    // RtlGetVersion returns 0 when it fills the structure; a missing function or a failure gives
    // build 0.
    if (!islev || islev(&surum) != 0) {
        return 0;
    }
    return surum.dwBuildNumber;
}

BOOL CALLBACK ilkPencereyiBul(HWND pencere, LPARAM bulunan) {
    DWORD surec = 0;
    GetWindowThreadProcessId(pencere, &surec);
    if (surec == GetCurrentProcessId() && IsWindowVisible(pencere) && !GetWindow(pencere, GW_OWNER)) {
        *reinterpret_cast<HWND*>(bulunan) = pencere;
        // FALSE stops the enumeration at the first visible, unowned window of this process.
        return FALSE;
    }
    return TRUE;
}

void ekranBoyutu(WindowsBilgileri& bilgi) {
    HWND pencere = nullptr;
    EnumWindows(ilkPencereyiBul, reinterpret_cast<LPARAM>(&pencere));
    if (!pencere) {
        return;
    }
    MONITORINFO ekran{};
    ekran.cbSize = sizeof(ekran);
    if (GetMonitorInfoW(MonitorFromWindow(pencere, MONITOR_DEFAULTTONEAREST), &ekran)) {
        bilgi.ekranGenislik = ekran.rcMonitor.right - ekran.rcMonitor.left;
        bilgi.ekranYukseklik = ekran.rcMonitor.bottom - ekran.rcMonitor.top;
    }
}

std::wstring urunSurumu() {
    wchar_t yol[MAX_PATH * 2];
    const DWORD uzunluk = GetModuleFileNameW(nullptr, yol, MAX_PATH * 2);
    // A length equal to the buffer means the path was cut, so it is not used.
    if (uzunluk == 0 || uzunluk >= MAX_PATH * 2) {
        return {};
    }
    DWORD tutucu = 0;
    const DWORD boyut = GetFileVersionInfoSizeW(yol, &tutucu);
    if (boyut == 0) {
        return {};
    }
    std::vector<unsigned char> veri(boyut);
    if (!GetFileVersionInfoW(yol, 0, boyut, veri.data())) {
        return {};
    }
    struct Ceviri {
        WORD dil;
        WORD kodSayfasi;
    };
    Ceviri* ceviri = nullptr;
    UINT ceviriBoyutu = 0;
    if (!VerQueryValueW(veri.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&ceviri),
                        &ceviriBoyutu) ||
        ceviriBoyutu < sizeof(Ceviri)) {
        return {};
    }
    wchar_t alt[64];
    // The first language and code page pair names the string table: 0x0409 with 0x04b0 gives
    // "040904b0".
    wsprintfW(alt, L"\\StringFileInfo\\%04x%04x\\ProductVersion", ceviri->dil, ceviri->kodSayfasi);
    wchar_t* metin = nullptr;
    UINT metinUzunlugu = 0;
    if (!VerQueryValueW(veri.data(), alt, reinterpret_cast<void**>(&metin), &metinUzunlugu) || !metin) {
        return {};
    }
    return std::wstring(metin, wcsnlen(metin, metinUzunlugu));
}

} // namespace

WindowsBilgileri windowsBilgileriOku() {
    WindowsBilgileri bilgi;
    bilgi.yapi = yapiNumarasi();
    const wchar_t* surumAnahtari = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    bilgi.urunAdi = urunAdiniDuzelt(kayitDegeri(surumAnahtari, L"ProductName"), bilgi.yapi);
    bilgi.gorunenSurum = kayitDegeri(surumAnahtari, L"DisplayVersion");
    bilgi.makineKimligi = kayitDegeri(L"SOFTWARE\\Microsoft\\SQMClient", L"MachineId");
    bilgi.cekirdek = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    MEMORYSTATUSEX bellek{};
    bellek.dwLength = sizeof(bellek);
    if (GlobalMemoryStatusEx(&bellek)) {
        // Total physical memory in whole megabytes, rounded down.
        bilgi.bellekMb = bellek.ullTotalPhys / (1024 * 1024);
    }
    ekranBoyutu(bilgi);
    bilgi.urunSurumu = urunSurumu();
    return bilgi;
}

} // namespace zarvo::windows
