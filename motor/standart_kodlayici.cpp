/*
 * Implements value comparison and the standard method codec. Yazici appends tagged values to a
 * byte vector, and Okuyucu reads them back with a cursor over a borrowed vector. The kodlayici
 * functions frame calls and answers with these two. Every decoding error is a KodlamaHatasi, and
 * each decoder requires the whole message to be consumed.
 */
#include "motor/standart_kodlayici.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace zarvo {

bool operator==(const KanalDegeri& a, const KanalDegeri& b) {
    return std::visit(
        [](const auto& x, const auto& y) {
            // The decltype of the two references matches only when both hold the same alternative,
            // so values of different kinds are never equal; int 1 and double 1.0 compare unequal.
            if constexpr (std::is_same_v<decltype(x), decltype(y)>) {
                return x == y;
            } else {
                return false;
            }
        },
        a.icerik, b.icerik);
}

bool operator<(const KanalDegeri& a, const KanalDegeri& b) {
    // Different kinds compare by variant index in Icerik order: null, bool, int, double, text,
    // bytes, list, map. So any int sorts before any double, and keys of mixed kinds can share one
    // map.
    if (a.icerik.index() != b.icerik.index()) {
        return a.icerik.index() < b.icerik.index();
    }
    return std::visit(
        [](const auto& x, const auto& y) {
            if constexpr (std::is_same_v<decltype(x), decltype(y)>) {
                return x < y;
            } else {
                return false;
            }
        },
        a.icerik, b.icerik);
}

namespace kodlayici {

namespace {

enum Etiket : std::uint8_t {
    bos = 0,
    yanlis = 1,
    dogru = 2,
    tamsayi = 3,
    gercel = 4,
    metin = 5,
    baytlar = 6,
    liste = 7,
    harita = 8
};

// Deep nesting is refused so that a hostile message cannot exhaust the stack.
constexpr int enFazlaDerinlik = 64;

class Yazici {
public:
    BaytDizisi veri;

    void bayt(std::uint8_t b) { veri.push_back(b); }
    // Seven bits per byte, least significant first, with the high bit set while more bytes follow.
    // Example: 300 is written as 0xAC then 0x02; 0 is the single byte 0x00.
    void uzunluk(std::uint64_t n) {
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            bayt(n ? (b | 0x80) : b);
        } while (n);
    }
    // Little-endian whatever the host's byte order: byte i holds bits 8i to 8i+7.
    void sekizBayt(std::uint64_t n) {
        for (int i = 0; i < 8; ++i) {
            bayt(static_cast<std::uint8_t>(n >> (8 * i)));
        }
    }
    void parcalar(const void* p, std::size_t n) {
        auto* b = static_cast<const std::uint8_t*>(p);
        veri.insert(veri.end(), b, b + n);
    }

    void deger(const KanalDegeri& d) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    bayt(bos);
                } else if constexpr (std::is_same_v<T, bool>) {
                    bayt(v ? dogru : yanlis);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    bayt(tamsayi);
                    sekizBayt(static_cast<std::uint64_t>(v));
                } else if constexpr (std::is_same_v<T, double>) {
                    bayt(gercel);
                    // The double's bit pattern is copied, not converted, so the value comes back
                    // bit for bit.
                    std::uint64_t bitler;
                    std::memcpy(&bitler, &v, sizeof bitler);
                    sekizBayt(bitler);
                } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, BaytDizisi>) {
                    // Text and byte lists share one layout, length then raw bytes, and differ only
                    // in the tag; a text's length counts bytes, not characters.
                    bayt(std::is_same_v<T, std::string> ? metin : baytlar);
                    uzunluk(v.size());
                    parcalar(v.data(), v.size());
                } else if constexpr (std::is_same_v<T, KanalListesi>) {
                    bayt(liste);
                    uzunluk(v.size());
                    for (const auto& o : v) {
                        deger(o);
                    }
                } else {
                    bayt(harita);
                    uzunluk(v.size());
                    // std::map iterates in key order, so equal maps encode to equal bytes.
                    for (const auto& [anahtar, o] : v) {
                        deger(anahtar);
                        deger(o);
                    }
                }
            },
            d.icerik);
    }
};

class Okuyucu {
public:
    explicit Okuyucu(const BaytDizisi& veri) : _veri(veri) {}

    bool bitti() const { return _konum == _veri.size(); }

    // Every read passes through here, so a truncated message is caught at the first missing byte.
    std::uint8_t bayt() {
        if (_konum >= _veri.size()) {
            throw KodlamaHatasi("message ends early");
        }
        return _veri[_konum++];
    }
    std::uint64_t uzunluk() {
        std::uint64_t n = 0;
        // Shifts of 0, 7, …, 63 allow ten bytes; if the tenth still has its high bit set, the
        // length is refused.
        for (int kaydirma = 0; kaydirma < 64; kaydirma += 7) {
            std::uint8_t b = bayt();
            n |= std::uint64_t(b & 0x7F) << kaydirma;
            if (!(b & 0x80)) {
                return n;
            }
        }
        throw KodlamaHatasi("length too long");
    }
    // A length can never be more than the bytes that are left: each element takes at least one.
    std::size_t kalanaSigan() {
        std::uint64_t n = uzunluk();
        // _konum never passes size, so the subtraction cannot wrap. Example: with 2 bytes left, a
        // length of 5 is refused before any allocation or loop.
        if (n > _veri.size() - _konum) {
            throw KodlamaHatasi("length beyond the message");
        }
        return static_cast<std::size_t>(n);
    }
    std::uint64_t sekizBayt() {
        std::uint64_t n = 0;
        for (int i = 0; i < 8; ++i) {
            n |= std::uint64_t(bayt()) << (8 * i);
        }
        return n;
    }
    template <class T> T parcalar() {
        std::size_t n = kalanaSigan();
        // kalanaSigan has already bounded n, so both iterators stay inside the vector.
        T sonuc(_veri.begin() + _konum, _veri.begin() + _konum + n);
        _konum += n;
        return sonuc;
    }

    KanalDegeri deger(int derinlik = 0) {
        // Values at depths 0 to 64 are read; a value at depth 65 throws.
        if (derinlik > enFazlaDerinlik) {
            throw KodlamaHatasi("nested too deep");
        }
        switch (bayt()) {
        case bos:
            return {};
        case yanlis:
            return false;
        case dogru:
            return true;
        case tamsayi:
            // The unsigned bits are cast back, so negative numbers written in two's complement
            // return as negatives.
            return static_cast<std::int64_t>(sekizBayt());
        case gercel: {
            std::uint64_t bitler = sekizBayt();
            double d;
            std::memcpy(&d, &bitler, sizeof d);
            return d;
        }
        case metin:
            return parcalar<std::string>();
        case baytlar:
            return parcalar<BaytDizisi>();
        case liste: {
            KanalListesi l;
            for (std::size_t n = kalanaSigan(); n > 0; --n) {
                l.push_back(deger(derinlik + 1));
            }
            return l;
        }
        case harita: {
            KanalHaritasi h;
            for (std::size_t n = kalanaSigan(); n > 0; --n) {
                KanalDegeri anahtar = deger(derinlik + 1);
                // The key goes into its own variable first, so the two reads happen in wire order;
                // a repeated key keeps the last value.
                h.insert_or_assign(std::move(anahtar), deger(derinlik + 1));
            }
            return h;
        }
        default:
            throw KodlamaHatasi("unknown value tag");
        }
    }

    std::string metinDegeri() {
        // Null is accepted as an empty string; any other kind except text throws.
        KanalDegeri d = deger();
        if (auto* m = d.al<std::string>()) {
            return *m;
        }
        if (d.bosMu()) {
            return {};
        }
        throw KodlamaHatasi("text expected");
    }

    void sonaUlas() const {
        if (!bitti()) {
            throw KodlamaHatasi("bytes after the message");
        }
    }

private:
    const BaytDizisi& _veri;
    std::size_t _konum = 0;
};

} // namespace

BaytDizisi degerKodla(const KanalDegeri& deger) {
    Yazici y;
    y.deger(deger);
    return std::move(y.veri);
}

KanalDegeri degerCoz(const BaytDizisi& veri) {
    Okuyucu o(veri);
    KanalDegeri d = o.deger();
    o.sonaUlas();
    return d;
}

BaytDizisi cagriKodla(const MetotCagrisi& cagri) {
    Yazici y;
    y.deger(cagri.metot);
    y.deger(cagri.arguman);
    return std::move(y.veri);
}

MetotCagrisi cagriCoz(const BaytDizisi& veri) {
    Okuyucu o(veri);
    KanalDegeri ad = o.deger();
    auto* metot = ad.al<std::string>();
    if (!metot) {
        throw KodlamaHatasi("method name expected");
    }
    // A braced initializer evaluates left to right, so the argument is read after the name.
    MetotCagrisi cagri{*metot, o.deger()};
    o.sonaUlas();
    return cagri;
}

BaytDizisi basariKodla(const KanalDegeri& deger) {
    Yazici y;
    // A leading 0 marks success and 1 marks an error, matching the switch in yanitCoz.
    y.bayt(0);
    y.deger(deger);
    return std::move(y.veri);
}

BaytDizisi hataKodla(const std::string& kod, const std::string& mesaj, const KanalDegeri& ayrinti) {
    Yazici y;
    y.bayt(1);
    y.deger(kod);
    y.deger(mesaj);
    y.deger(ayrinti);
    return std::move(y.veri);
}

MetotYaniti yanitCoz(const BaytDizisi& veri) {
    MetotYaniti yanit;
    // Empty bytes are the no-handler answer, so tur stays isleyiciYok.
    if (veri.empty()) {
        return yanit;
    }
    Okuyucu o(veri);
    switch (o.bayt()) {
    case 0:
        yanit.tur = MetotYaniti::Tur::basari;
        yanit.deger = o.deger();
        break;
    case 1:
        yanit.tur = MetotYaniti::Tur::hata;
        // These reads must follow hataKodla's order: code, message, then details.
        yanit.hataKodu = o.metinDegeri();
        yanit.hataMesaji = o.metinDegeri();
        yanit.deger = o.deger();
        break;
    default:
        throw KodlamaHatasi("unknown answer kind");
    }
    // Bytes left after a complete answer also make it invalid.
    o.sonaUlas();
    return yanit;
}

} // namespace kodlayici
} // namespace zarvo
