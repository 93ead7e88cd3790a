#pragma once

#include <QStringView>

namespace zarvo {

// White space as the catalog readers see it: U+0009 to U+000D, blank, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and the byte-order mark U+FEFF (so a
// header behind a byte-order mark is still found).
bool boslukMu(char16_t c);

// `metin` without the characters `atilir` holds for at either end.
QStringView kenarlariKirp(QStringView metin, bool (*atilir)(char16_t));

// `metin` without white space at either end.
inline QStringView bosluguKirp(QStringView metin) {
    return kenarlariKirp(metin, boslukMu);
}

// An ASCII letter, digit or underscore: the characters a word boundary of the name patterns sees.
inline bool sozcukHarfiMi(char16_t c) {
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
