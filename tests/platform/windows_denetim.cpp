// Self-check of the Win32 sources: on Windows it writes, reads and deletes a value in a
// temporary folder, shows a notification-area icon (a session without a shell has none: only
// printed) and prints the device facts; the build compiles and links it everywhere.

#include "platform/windows/bildirim_simgesi.h"
#include "platform/windows/cihaz_bilgileri.h"
#include "platform/windows/dpapi_depo.h"
#include "platform/windows/ekran_uyanik.h"

#include <cstdio>
#include <windows.h>

using namespace zarvo::windows;

int wmain() {
    wchar_t gecici[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, gecici)) {
        return 2;
    }
    const std::wstring klasor = std::wstring(gecici) + L"zarvo_denetim\\guvenli";
    const std::string buyuk(10000, 'x'); // larger than a Credential Manager value may be
    int hatalar = 0;
    hatalar += dpapiYaz(klasor, "a", buyuk) != 0;
    const auto okuma = dpapiOku(klasor, "a");
    hatalar += okuma.sonuc != DpapiSonucu::tamam || okuma.deger != buyuk;
    hatalar += dpapiOku(klasor, "b").sonuc != DpapiSonucu::yok;
    hatalar += dpapiSil(klasor, "a") != 0 || dpapiSil(klasor, "a") != 0;
    hatalar += dpapiOku(klasor, "a").sonuc != DpapiSonucu::yok;

    hatalar += !ekranUyanikTut(true) || !ekranUyanikTut(false);

    bool simge = false;
    {
        BildirimSimgesi bildirim;
        simge = bildirim.goster(L"Zarvo", L"denetim \u00b7 42%") &&
                bildirim.goster(L"Zarvo", L"denetim \u00b7 43%");
    }
    std::wprintf(L"notification area: %ls\n", simge ? L"yes" : L"no");

    const auto bilgi = windowsBilgileriOku();
    std::wprintf(L"%ls %ls (%lu), %u cores, %llu MB, %ls\n", bilgi.urunAdi.c_str(),
                 bilgi.gorunenSurum.c_str(), bilgi.yapi, bilgi.cekirdek, bilgi.bellekMb,
                 bilgi.urunSurumu.c_str());
    std::wprintf(hatalar ? L"FAILED\n" : L"ok\n");
    return hatalar ? 1 : 0;
}
