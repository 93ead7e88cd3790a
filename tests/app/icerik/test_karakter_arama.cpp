#include "app/icerik/karakter_arama.h"

#include <gtest/gtest.h>
#include <string>

namespace test_karakter_arama {

using namespace zarvo;

// The search compares eight characters at a time and the rest one by one: wherever the text ends
// and the match lies (inside the first block, on a block edge, in the tail, before the start
// given), it finds what a plain scan finds. Non-ASCII characters whose low byte equals a needle
// (U+010A, U+0D0A) must not match a line end.
TEST(KarakterArama, IlkBiriYeriDuzTaramaylaAyni) {
    for (qsizetype uzunluk = 0; uzunluk <= 35; ++uzunluk) {
        for (qsizetype yer = -1; yer < uzunluk; ++yer) {
            std::u16string metin(std::size_t(uzunluk), u'\u010A');
            for (qsizetype i = 0; i < uzunluk; i += 3)
                metin[std::size_t(i)] = u'\u0D0A';
            if (yer >= 0)
                metin[std::size_t(yer)] = u'\r';
            const QStringView m(metin.data(), uzunluk);
            for (qsizetype bas = 0; bas <= uzunluk; ++bas) {
                const qsizetype beklenen = yer >= bas ? yer : uzunluk;
                EXPECT_EQ(ilkBiriYeri(m, bas, u'\n', u'\r'), beklenen) << uzunluk << " " << yer << " " << bas;
                EXPECT_EQ(ilkBiriYeri(m, bas, u'\r'), beklenen);
                EXPECT_EQ(ilkBiriYeri(m, bas, u'\n'), uzunluk);
            }
        }
    }
}

TEST(KarakterArama, AsciiBurada) {
    EXPECT_TRUE(asciiBurada(u"a/SeRiEs/b", 1, "/series/"));
    EXPECT_FALSE(asciiBurada(u"a/series", 1, "/series/")); // runs past the end
    EXPECT_FALSE(asciiBurada(u"/seri\u0130s/", 0, "/series/"));
    EXPECT_FALSE(asciiBurada(u"tvg_id", 0, "tvg-id"));
    EXPECT_TRUE(asciiBurada(u"TVG-ID", 0, "tvg-id"));
}

} // namespace test_karakter_arama
