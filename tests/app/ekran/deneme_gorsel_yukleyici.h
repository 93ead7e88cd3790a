#pragma once

#include "app/ortak/gorsel_yukleyici.h"
#include "platform/ag.h"

#include <memory>

namespace zarvo::test {

// The app's image loader as the root gives it, over a client of its own and no disk cache, for
// pictures on this machine's test servers; installed as the app's one while it lives.
class DenemeGorselYukleyici : public GorselYukleyici {
public:
    DenemeGorselYukleyici() : GorselYukleyici(std::make_shared<AgIstemcisi>(), QString()) {
        kaynakKonaklariniAta({QStringLiteral("127.0.0.1")});
        ata(this);
    }
    ~DenemeGorselYukleyici() override { ata(nullptr); }
};

} // namespace zarvo::test
