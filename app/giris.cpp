// The app's entry: the engine loads data/app.so and calls this once from its event loop. It
// builds the composition root over the engine's system interface and hands its view to the
// engine; the root lives until the engine stops.
#include "app/acilis_zamanlari.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/ekran/liste_sayfasi.h"
#include "app/kok_gorunum.h"
#include "app/ortak/sistem_arayuzu.h"
#include "app/oynatici/mpv_kitapligi.h"
#include "app/oynatici/video_gorunumu.h"
#include "app/veri/guncelleme_servisi.h"
#include "app/zarvo_uygulamasi.h"
#include "motor/eklenti_adlari.h"
#include "motor/eklenti_hizmetleri.h"
#include "motor/uygulama_baglami.h"
#include "platform/guvenli_depo.h"
#include "platform/yigin.h"

#ifdef ZARVO_DEMO_MODULU
#include "app/demo_ortami.h"
#endif

#include <memory>

namespace {
std::unique_ptr<zarvo::ZarvoUygulamasi> uygulama;
}

extern "C" Q_DECL_EXPORT void zarvo_uygulama_girisi(zarvo::UygulamaBaglami& baglam) {
    using namespace zarvo;
    kucukBloklariHemenBirlestir();
    acilisZamanlariniKur();
    OdakGezgini::kur();
    VideoGorunumu::cikisKur(baglam.hizmet<VideoCikisi>(eklenti::videoCikisi));
    if (const auto kitaplik = baglam.hizmet<OynaticiKitapligi>(eklenti::videoKitapliklari)) {
        mpvKitapligiYoluAta(kitaplik->yol);
    }
    auto sistem = std::make_shared<MotorSistemArayuzu>(baglam);
    std::shared_ptr<GuvenliDepo> guvenli = sistem->guvenliDepo();
    if (!guvenli) {
        guvenli = varsayilanGuvenliDepo();
    }
    const auto ilkEkran = baglam.hizmet<IlkEkran>(eklenti::ilkEkran);
    ZarvoUygulamasi::Ortam ortam{sistem, guvenli, varsayilanArkaUcKoku(),
                                 GuncellemeServisi::windowsArsivIcinde(),
                                 ilkEkran ? std::optional(ilkEkran->fizikselPiksel) : std::nullopt};
#ifdef ZARVO_DEMO_MODULU
    if (!demoOrtaminaCevir(ortam)) {
        return;
    }
#endif
    uygulama = std::make_unique<ZarvoUygulamasi>(std::move(ortam));
    uygulama->baslat();
    baglam.durunca([] { uygulama.reset(); });
    baglam.kokGorunumuCalistir(uygulama->kok());
}
