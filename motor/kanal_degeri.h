#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace zarvo {

class KanalDegeri;
using BaytDizisi = std::vector<std::uint8_t>;
using KanalListesi = std::vector<KanalDegeri>;
using KanalHaritasi = std::map<KanalDegeri, KanalDegeri>;

// One value carried by a method channel: null, true/false, integer, real number, UTF-8 text,
// byte list, list or map. Plain standard C++ so that the Windows runner shares it.
class KanalDegeri {
public:
    using Icerik = std::variant<std::monostate, bool, std::int64_t, double, std::string, BaytDizisi,
                                KanalListesi, KanalHaritasi>;

    KanalDegeri() = default;
    KanalDegeri(bool d) : icerik(d) {}
    KanalDegeri(int d) : icerik(std::int64_t{d}) {}
    KanalDegeri(std::int64_t d) : icerik(d) {}
    KanalDegeri(double d) : icerik(d) {}
    KanalDegeri(const char* d) : icerik(std::string(d)) {}
    KanalDegeri(std::string d) : icerik(std::move(d)) {}
    KanalDegeri(BaytDizisi d) : icerik(std::move(d)) {}
    KanalDegeri(KanalListesi d) : icerik(std::move(d)) {}
    KanalDegeri(KanalHaritasi d) : icerik(std::move(d)) {}

    bool bosMu() const { return std::holds_alternative<std::monostate>(icerik); }
    template <class T> const T* al() const { return std::get_if<T>(&icerik); }

    // Values of different kinds order by kind; map keys may be any value.
    friend bool operator==(const KanalDegeri& a, const KanalDegeri& b);
    friend bool operator<(const KanalDegeri& a, const KanalDegeri& b);

    Icerik icerik;
};

} // namespace zarvo
