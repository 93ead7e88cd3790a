#pragma once

#include <QStringView>
#include <bit>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZARVO_SSE2 1
#endif

namespace zarvo {

// The index of the first character of `metin` from `bas` on that is one of `aranan`; the text's
// size when there is none. The readers look for line ends, quotes, commas and address separators
// in every line of playlists of hundreds of thousands of entries: eight characters are compared
// at a time where the processor allows (every x86-64 one does).
template <typename... Karakter>
Q_ALWAYS_INLINE qsizetype ilkBiriYeri(QStringView metin, qsizetype bas, Karakter... aranan) {
    static_assert(sizeof...(aranan) > 0 && (std::is_same_v<Karakter, char16_t> && ...));
    const char16_t* d = metin.utf16();
    const qsizetype n = metin.size();
    qsizetype i = bas;
#ifdef ZARVO_SSE2
    for (; i + 8 <= n; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i esit = _mm_setzero_si128();
        ((esit = _mm_or_si128(esit, _mm_cmpeq_epi16(x, _mm_set1_epi16(short(aranan))))), ...);
        const unsigned maske = unsigned(_mm_movemask_epi8(esit));
        if (maske != 0)
            return i + std::countr_zero(maske) / 2;
    }
#endif
    for (; i < n; ++i) {
        const char16_t x = d[i];
        if (((x == aranan) || ...))
            return i;
    }
    return n;
}

// Whether `metin` holds `aranan` (lower-case ASCII) at `i`, its ASCII letters in any case and
// every other character as it stands.
inline bool asciiBurada(QStringView metin, qsizetype i, std::string_view aranan) {
    if (i < 0 || metin.size() - i < qsizetype(aranan.size()))
        return false;
    for (std::size_t j = 0; j < aranan.size(); ++j) {
        char16_t c = metin[i + qsizetype(j)].unicode();
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (c != char16_t(aranan[j]))
            return false;
    }
    return true;
}

} // namespace zarvo
