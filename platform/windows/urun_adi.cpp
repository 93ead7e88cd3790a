/*
 * Rewrites the Windows product name for builds from 22000 on, turning each "10" into "11".
 */
#include "platform/windows/urun_adi.h"

namespace zarvo::windows {

std::wstring urunAdiniDuzelt(std::wstring ad, unsigned long yapi) {
    if (yapi <= 21999) {
        return ad;
    }
    for (size_t yer = ad.find(L"10"); yer != std::wstring::npos; yer = ad.find(L"10", yer + 2)) {
        ad.replace(yer, 2, L"11");
    }
    return ad;
}

} // namespace zarvo::windows
