// The backend's status and registration answers and the records inside them.
#include "app/veri/kayitlar.h"
#include "fuzz/fuzz_ortak.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    // Parsed without exceptions: a malformed input comes back as a discarded value and is skipped.
    const Json deger = Json::parse(veri, veri + boyut, nullptr, false);
    if (deger.is_discarded()) {
        return 0;
    }
    // Each decoder gets its own guard, so one rejecting the value does not keep the others from
    // running.
    fuzz::dene([&] { Durum::jsondan(deger); });
    fuzz::dene([&] { KayitSonucu::jsondan(deger); });
    fuzz::dene([&] { CalmaListesi::jsondan(deger); });
    fuzz::dene([&] { BosEkran::jsondan(deger); });
    // This reader takes the value by pointer, unlike the others.
    fuzz::dene([&] { Ayarlar::jsondan(&deger); });
    return 0;
}
