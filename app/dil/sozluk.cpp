/*
 * Holds the process-wide current catalog in a function-local static: su returns it, creating a
 * Turkish catalog on first use when none was set, and ata replaces it.
 */
#include "app/dil/sozluk.h"

#include "app/dil/uretilen/metin_tr.h"

namespace zarvo {

namespace {
std::shared_ptr<const Metin>& gecerli() {
    static std::shared_ptr<const Metin> metin;
    return metin;
}
} // namespace

std::shared_ptr<const Metin> Sozluk::su() {
    auto& metin = gecerli();
    // This also covers ata(nullptr): the next su() makes a fresh Turkish catalog.
    if (!metin)
        metin = std::make_shared<MetinTr>();
    return metin;
}

void Sozluk::ata(std::shared_ptr<const Metin> metin) {
    gecerli() = std::move(metin);
}

} // namespace zarvo
