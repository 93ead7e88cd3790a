#pragma once

// Win32 only, no Qt: the facts the device reports about itself.

#include <string>

namespace zarvo::windows {

struct WindowsBilgileri {
    std::wstring urunAdi;       // "ProductName", with the "10" -> "11" rule applied; empty when absent
    std::wstring gorunenSurum;  // "DisplayVersion" (such as 23H2); empty when absent
    std::wstring makineKimligi; // "MachineId" of SQMClient; empty when absent
    unsigned long yapi = 0;     // build number of the running Windows
    unsigned cekirdek = 0;      // logical processors
    unsigned long long bellekMb = 0;
    // Physical pixels of the monitor that shows the process's first top-level window; 0 x 0 when
    // the process has no window yet.
    long ekranGenislik = 0;
    long ekranYukseklik = 0;
    std::wstring urunSurumu; // the executable's product version text ("1.4.13+50"); empty without one
};

WindowsBilgileri windowsBilgileriOku();

} // namespace zarvo::windows
