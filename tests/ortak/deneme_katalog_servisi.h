#pragma once

#include "app/icerik/katalog_servisi.h"
#include "app/icerik/yerel_katalog.h"
#include "platform/ag.h"

namespace zarvo::test {

// What the app's root gives the catalog service: a catalog store and an HTTP client.
struct KatalogOrtaklari {
    explicit KatalogOrtaklari(const QString& klasor) : yerel(klasor) {}
    YerelKatalog yerel;
    AgIstemcisi istemci;
};

// A catalog service with a store in `klasor` and an HTTP client of its own, for tests that need
// the service and not its collaborators.
class DenemeKatalogServisi : private KatalogOrtaklari, public KatalogServisi {
public:
    explicit DenemeKatalogServisi(const QString& klasor)
        : KatalogOrtaklari(klasor), KatalogServisi(KatalogOrtaklari::yerel, KatalogOrtaklari::istemci) {}

    AgIstemcisi& istemci() { return KatalogOrtaklari::istemci; }
};

} // namespace zarvo::test
