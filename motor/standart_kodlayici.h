#pragma once

#include "motor/kanal_degeri.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace zarvo {

// A message that is not in the channel format (cut short, unknown tag, nested too deep).
class KodlamaHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MetotCagrisi {
    std::string metot;
    KanalDegeri arguman;
};

// What a method call came back with. `isleyiciYok` is the empty answer: no handler on the
// channel, or a handler that does not implement the method.
struct MetotYaniti {
    enum class Tur { basari, hata, isleyiciYok };
    Tur tur = Tur::isleyiciYok;
    KanalDegeri deger;
    std::string hataKodu;
    std::string hataMesaji;
};

// The standard method codec. Values are a tag byte and their content, little-endian:
// 0 null, 1 false, 2 true, 3 int (8 bytes), 4 double (8 bytes), 5 text (length, UTF-8),
// 6 byte list (length, bytes), 7 list (count, values), 8 map (count, key and value pairs);
// lengths and counts are unsigned LEB128. A call is the method name as a text value followed
// by the argument; an answer is 0 and the value, or 1, the error code, the message and the
// details; an empty answer means nobody handled the call.
namespace kodlayici {

BaytDizisi degerKodla(const KanalDegeri& deger);
KanalDegeri degerCoz(const BaytDizisi& veri); // throws KodlamaHatasi

BaytDizisi cagriKodla(const MetotCagrisi& cagri);
MetotCagrisi cagriCoz(const BaytDizisi& veri); // throws KodlamaHatasi

BaytDizisi basariKodla(const KanalDegeri& deger);
BaytDizisi hataKodla(const std::string& kod, const std::string& mesaj, const KanalDegeri& ayrinti = {});
MetotYaniti yanitCoz(const BaytDizisi& veri); // throws KodlamaHatasi

} // namespace kodlayici

} // namespace zarvo
