// The engine's standard method codec: decoding never fails but with KodlamaHatasi, and what it
// decodes encodes back to bytes that decode to the same value.
#include "fuzz/fuzz_ortak.h"
#include "motor/standart_kodlayici.h"

using namespace zarvo;
using namespace zarvo::kodlayici;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    const BaytDizisi girdi(veri, veri + boyut);
    try {
        const BaytDizisi kod = degerKodla(degerCoz(girdi));
        if (degerKodla(degerCoz(kod)) != kod) {
            fuzz::bozuk("a decoded value does not encode back to itself");
        }
    } catch (const KodlamaHatasi&) {
    }
    try {
        cagriCoz(girdi);
    } catch (const KodlamaHatasi&) {
    }
    try {
        yanitCoz(girdi);
    } catch (const KodlamaHatasi&) {
    }
    return 0;
}
