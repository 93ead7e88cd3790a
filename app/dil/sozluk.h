#pragma once

#include "app/dil/uretilen/metin.h"

#include <memory>

namespace zarvo {

// The catalog of the language on screen, for code that has no view: services, clients and
// error records. The app shell sets it whenever it builds its content with a catalog; until
// then it is Turkish. Read and written on the user-interface thread only.
class Sozluk {
public:
    static std::shared_ptr<const Metin> su();
    static void ata(std::shared_ptr<const Metin> metin);
};

} // namespace zarvo
