/*
 * Serves what() from metin() as UTF-8, falling back to the class name if building throws.
 */
#include "platform/hata.h"

namespace zarvo {

const char* MetinliHata::what() const noexcept {
    try {
        _what = metin().toUtf8();
    } catch (...) {
        return "MetinliHata";
    }
    return _what.constData();
}

} // namespace zarvo
