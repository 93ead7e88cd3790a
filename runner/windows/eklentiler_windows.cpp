/*
 * Registers the native plug-ins with the engine by pairing each shared plug-in name with its
 * imported registration function.
 */
#include "runner/windows/eklentiler_windows.h"

#include "runner/ortak/eklenti_sirasi.h"
#include "runner/windows/eklenti_arayuzleri.h"

#include <cstring>

namespace zarvo {

namespace {

struct EklentiKaydi {
    const char* ad;
    void (*kaydet)(ZmEklentiKaydedici*);
};

const EklentiKaydi eklentiler[] = {
    {eklenti::baglanti, ZarvoBaglantiEklentisiniKaydet},
    {eklenti::guvenliDepo, ZarvoGuvenliDepoEklentisiniKaydet},
    {eklenti::videoKitapliklari, ZarvoVideoKitapliklariEklentisiniKaydet},
    {eklenti::videoCikisi, ZarvoVideoCikisiEklentisiniKaydet},
    {eklenti::paylasim, ZarvoPaylasimEklentisiniKaydet},
    {eklenti::urlAcici, ZarvoUrlAciciEklentisiniKaydet},
};

} // namespace

void eklentileriKaydet(ZmMotor* motor) {
    // The order comes from eklentiSirasi, not from the table; names are matched by content, a name
    // without an entry is skipped, and each match gets a registrar made for that name.
    for (const char* ad : eklentiSirasi) {
        for (const auto& e : eklentiler) {
            if (std::strcmp(e.ad, ad) == 0) {
                e.kaydet(ZmMotorEklentiKaydedicisi(motor, ad));
            }
        }
    }
}

} // namespace zarvo
