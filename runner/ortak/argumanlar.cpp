/*
 * Turns the split UTF-16 command line into UTF-8 strings: girisArgumanlari drops the program entry
 * and passes each other argument through utf16danUtf8, which joins surrogate pairs and writes one
 * to four bytes per code point.
 */
#include "runner/ortak/argumanlar.h"

namespace zarvo {

std::string utf16danUtf8(std::u16string_view metin) {
    metin = metin.substr(0, enUzunArguman);
    std::string sonuc;
    sonuc.reserve(metin.size());
    for (std::size_t i = 0; i < metin.size(); ++i) {
        char32_t k = metin[i];
        // A high surrogate must be followed by a low one; D83D DE00 combines to 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, written as F0 9F 98 80.
        if (k >= 0xD800 && k <= 0xDBFF) {
            if (i + 1 == metin.size() || metin[i + 1] < 0xDC00 || metin[i + 1] > 0xDFFF) {
                return {};
            }
            k = 0x10000 + ((k - 0xD800) << 10) + (metin[++i] - 0xDC00);
        } else if (k >= 0xDC00 && k <= 0xDFFF) {
            return {};
        }
        if (k < 0x80) {
            sonuc += static_cast<char>(k);
        } else if (k < 0x800) {
            sonuc += static_cast<char>(0xC0 | (k >> 6));
            sonuc += static_cast<char>(0x80 | (k & 0x3F));
        } else if (k < 0x10000) {
            sonuc += static_cast<char>(0xE0 | (k >> 12));
            sonuc += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            sonuc += static_cast<char>(0x80 | (k & 0x3F));
        } else {
            sonuc += static_cast<char>(0xF0 | (k >> 18));
            sonuc += static_cast<char>(0x80 | ((k >> 12) & 0x3F));
            sonuc += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            sonuc += static_cast<char>(0x80 | (k & 0x3F));
        }
    }
    return sonuc;
}

std::vector<std::string> girisArgumanlari(const std::vector<std::u16string>& komutSatiri) {
    std::vector<std::string> sonuc;
    // Starts at 1 to skip the program; an argument that fails to convert stays as an empty string,
    // so positions are kept.
    for (std::size_t i = 1; i < komutSatiri.size(); ++i) {
        sonuc.push_back(utf16danUtf8(komutSatiri[i]));
    }
    return sonuc;
}

} // namespace zarvo
