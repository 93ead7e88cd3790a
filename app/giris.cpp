// The app's entry: the engine loads data/app.so and calls this once from its event loop.
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/tema.h"
#include "app/kok_gorunum.h"
#include "motor/uygulama_baglami.h"

extern "C" Q_DECL_EXPORT void zarvo_uygulama_girisi(zarvo::UygulamaBaglami& baglam) {
    using namespace zarvo;
    temayiKur(zarvoTemasi());
    OdakGezgini::kur();
    baglam.kokGorunumuCalistir(new KokGorunum);
}
