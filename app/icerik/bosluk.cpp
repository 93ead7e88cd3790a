/*
 * Out-of-line white-space test and edge trimming, where the predicate is a plain function pointer.
 */
#include "app/icerik/bosluk.h"

namespace zarvo {

bool boslukMu(char16_t c) {
    // At or below blank, only blank and tab through carriage return count.
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    // Characters 0x21 to 0x84 are never white space, so most ASCII returns after two comparisons.
    if (c < 0x85)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

QStringView kenarlariKirp(QStringView metin, bool (*atilir)(char16_t)) {
    qsizetype bas = 0;
    qsizetype son = metin.size();
    while (bas < son && atilir(metin[bas].unicode()))
        ++bas;
    while (son > bas && atilir(metin[son - 1].unicode()))
        --son;
    return metin.sliced(bas, son - bas);
}

} // namespace zarvo
