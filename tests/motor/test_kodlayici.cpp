/*
 * Tests the standard channel codec: values, method calls and answers are encoded to bytes and
 * decoded back, the exact wire bytes of each kind of value are pinned, and malformed input must
 * throw KodlamaHatasi. Each test runs a table of cases through degerKodla and degerCoz, or through
 * the call and answer pairs, and compares the results for equality.
 */
#include "motor/standart_kodlayici.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace zarvo {
namespace test_kodlayici {

using namespace kodlayici;

// Every kind of value survives the trip, alone and nested.
TEST(StandartKodlayici, DegerlerGidipGelir) {
    // A map with a text key and an integer key, whose value is a list holding a double and a null,
    // so keys of mixed kinds and nesting inside a map are both covered.
    KanalHaritasi harita{{"acik", true}, {std::int64_t{7}, KanalListesi{1.5, KanalDegeri{}}}};
    const KanalDegeri ornekler[] = {
        {},
        true,
        false,
        0,
        -1,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
        0.0,
        -2.75,
        std::numeric_limits<double>::infinity(),
        std::string(),
        "tamEkran",
        std::string("\xC3\xBC\xC3\xA7 \xE2\x82\xAC", 8),
        std::string(300, 'x'),
        std::string("a\0b", 3),
        BaytDizisi{},
        BaytDizisi{0, 255, 7},
        KanalListesi{},
        KanalListesi{1, "iki", KanalListesi{false}},
        KanalHaritasi{},
        harita,
    };
    for (const auto& deger : ornekler) {
        BaytDizisi kod = degerKodla(deger);
        EXPECT_EQ(degerCoz(kod), deger) << "kod boyu " << kod.size();
    }
}

TEST(StandartKodlayici, NaNGidipGelir) {
    // NaN is checked on its own because it never compares equal to itself, so the equality check
    // used above would fail even on a faithful round trip.
    KanalDegeri cozulen = degerCoz(degerKodla(std::nan("")));
    auto* d = cozulen.al<double>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(std::isnan(*d));
}

// The wire form is fixed: the other side of a channel may be built separately.
TEST(StandartKodlayici, KodunBicimi) {
    struct Durum {
        KanalDegeri deger;
        BaytDizisi kod;
    };
    // As a worked example, 258 is tag 3 and then eight little-endian bytes 2, 1, 0 and so on. A
    // 130-byte text has its length written as 0x82 0x01: the low seven bits are 2 with the high
    // bit set, then 1 counts the next 128. So lengths past 127 take more than one byte.
    const Durum durumlar[] = {
        {{}, {0}},
        {false, {1}},
        {true, {2}},
        {258, {3, 2, 1, 0, 0, 0, 0, 0, 0}},
        {1.0, {4, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"ab", {5, 2, 'a', 'b'}},
        {std::string(130, 'z'),
         [] {
             BaytDizisi b{5, 0x82, 0x01};
             b.insert(b.end(), 130, 'z');
             return b;
         }()},
        {BaytDizisi{9}, {6, 1, 9}},
        {KanalListesi{true, KanalDegeri{}}, {7, 2, 2, 0}},
        {KanalHaritasi{{"acik", false}}, {8, 1, 5, 4, 'a', 'c', 'i', 'k', 1}},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(degerKodla(d.deger), d.kod);
        // Decoding the fixed bytes as well catches a decoder that only agrees with its own
        // encoder.
        EXPECT_EQ(degerCoz(d.kod), d.deger);
    }
}

TEST(StandartKodlayici, CagriVeYanitlarGidipGelir) {
    MetotCagrisi cagri{"tamEkran", KanalHaritasi{{"acik", true}}};
    MetotCagrisi cozulen = cagriCoz(cagriKodla(cagri));
    EXPECT_EQ(cozulen.metot, "tamEkran");
    EXPECT_EQ(cozulen.arguman, cagri.arguman);

    MetotYaniti basari = yanitCoz(basariKodla(true));
    EXPECT_EQ(basari.tur, MetotYaniti::Tur::basari);
    EXPECT_EQ(basari.deger, KanalDegeri(true));

    MetotYaniti hata = yanitCoz(hataKodla("kod", "mesaj", 3));
    EXPECT_EQ(hata.tur, MetotYaniti::Tur::hata);
    EXPECT_EQ(hata.hataKodu, "kod");
    EXPECT_EQ(hata.hataMesaji, "mesaj");
    EXPECT_EQ(hata.deger, KanalDegeri(3));

    // An empty reply is read as no handler at all, not as an error.
    EXPECT_EQ(yanitCoz({}).tur, MetotYaniti::Tur::isleyiciYok);
}

// A broken message is an error, never a crash or an endless allocation.
TEST(StandartKodlayici, BozukMesajlarReddedilir) {
    // Builds 50000 lists, each holding the next (7 followed by a count of 1, repeated). That nests
    // deep enough that decoding must stop with an error instead of recursing without bound.
    BaytDizisi derin(100000, 7);
    for (std::size_t i = 1; i < derin.size(); i += 2) {
        derin[i] = 1;
    }
    const BaytDizisi bozuklar[] = {
        {},
        {3, 1, 2},                               // short integer
        {5, 3, 'a'},                             // text longer than the message
        {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // absurd length
        {7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
        {8, 1, 0}, // map key without its value
        {42},      // unknown tag
        {0, 0},    // bytes after the value
        derin,
    };
    for (const auto& b : bozuklar) {
        EXPECT_THROW(degerCoz(b), KodlamaHatasi) << "boy " << b.size();
    }
    // An encoded integer is a valid value but not a call, so cagriCoz rejects it.
    EXPECT_THROW(cagriCoz(degerKodla(5)), KodlamaHatasi);                        // no method name
    EXPECT_THROW(yanitCoz({2, 0}), KodlamaHatasi);                               // unknown answer kind
    // The answer-kind byte is accepted here, but the error code after it is an integer (tag 3 and
    // eight bytes) where text is required.
    EXPECT_THROW(yanitCoz({1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), KodlamaHatasi); // code not a text
}

} // namespace test_kodlayici
} // namespace zarvo
