#pragma once

#include <QStringView>

namespace zarvo {

// White space as the catalog readers see it: U+0009 to U+000D, blank, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and the byte-order mark U+FEFF (so a
// header behind a byte-order mark is still found). Inline: the readers test nearly every
// character of a playlist, nearly all of them ASCII.
inline bool boslukMu(char16_t c) {
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// `metin` without the characters `atilir` holds for at either end.
template <typename Atilir> QStringView kenarlariKirp(QStringView metin, Atilir atilir) {
    qsizetype bas = 0;
    qsizetype son = metin.size();
    while (bas < son && atilir(metin[bas].unicode()))
        ++bas;
    while (son > bas && atilir(metin[son - 1].unicode()))
        --son;
    return metin.sliced(bas, son - bas);
}

// `metin` without white space at either end.
inline QStringView bosluguKirp(QStringView metin) {
    return kenarlariKirp(metin, [](char16_t c) { return boslukMu(c); });
}

// An ASCII letter, digit or underscore: the characters a word boundary of the name patterns sees.
constexpr bool sozcukHarfiMi(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

inline bool rakamMi(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The first index from `i` on that holds no ASCII digit, and no white space.
inline qsizetype rakamSonu(QStringView m, qsizetype i) {
    while (i < m.size() && rakamMi(m[i].unicode()))
        ++i;
    return i;
}

inline qsizetype bosluklariAtla(QStringView m, qsizetype i) {
    while (i < m.size() && boslukMu(m[i].unicode()))
        ++i;
    return i;
}

} // namespace zarvo
