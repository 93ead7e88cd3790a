#pragma once

#include <QStringView>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZARVO_SSE2 1
#endif

namespace zarvo {

// The index of the first character of `metin` from `bas` on that is `a`, `b` or `c`; the text's
// size when there is none. The readers look for line ends, quotes and commas in every line of
// playlists of hundreds of thousands of entries: eight characters are compared at a time where
// the processor allows (every x86-64 one does).
inline qsizetype ilkBiriYeri(QStringView metin, qsizetype bas, char16_t a, char16_t b, char16_t c) {
    const char16_t* d = metin.utf16();
    const qsizetype n = metin.size();
    qsizetype i = bas;
#ifdef ZARVO_SSE2
    const __m128i va = _mm_set1_epi16(short(a));
    const __m128i vb = _mm_set1_epi16(short(b));
    const __m128i vc = _mm_set1_epi16(short(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i esit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(x, va), _mm_cmpeq_epi16(x, vb)),
                                          _mm_cmpeq_epi16(x, vc));
        const unsigned maske = unsigned(_mm_movemask_epi8(esit));
        if (maske != 0)
            return i + std::countr_zero(maske) / 2;
    }
#endif
    for (; i < n; ++i) {
        const char16_t x = d[i];
        if (x == a || x == b || x == c)
            return i;
    }
    return n;
}

} // namespace zarvo
