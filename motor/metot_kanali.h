#pragma once

#include "motor/ikili_ulak.h"
#include "motor/standart_kodlayici.h"

#include <functional>
#include <memory>
#include <string>

namespace zarvo {

// The answer a handler gives to one call: one of the three, once. A handler may move it away
// to answer later; a result dropped unanswered answers as not implemented.
class MetotSonucu {
public:
    explicit MetotSonucu(IkiliYanit yanitla);
    MetotSonucu(MetotSonucu&& diger) noexcept;
    MetotSonucu& operator=(MetotSonucu&&) = delete;
    ~MetotSonucu();
    void basari(const KanalDegeri& deger = {});
    void hata(const std::string& kod, const std::string& mesaj, const KanalDegeri& ayrinti = {});
    void uygulanmadi();

private:
    void _gonder(const BaytDizisi& yanit);
    IkiliYanit _yanitla;
};

// A named channel of method calls over a messenger, in the standard method codec.
class MetotKanali {
public:
    using Isleyici = std::function<void(const MetotCagrisi& cagri, MetotSonucu& sonuc)>;
    using YanitAlici = std::function<void(const MetotYaniti& yanit)>;

    MetotKanali(IkiliUlak& ulak, std::string ad);
    ~MetotKanali();
    MetotKanali(const MetotKanali&) = delete;
    MetotKanali& operator=(const MetotKanali&) = delete;

    const std::string& ad() const { return _ad; }

    // Calls a method on the other side; `yanitAlici` (optional) hears the answer. A message
    // that cannot be read is answered with the error "hatali_mesaj".
    void cagir(const std::string& metot, const KanalDegeri& arguman = {}, YanitAlici yanitAlici = {});

    // Answers the calls of the other side; an empty handler removes it. The channel takes the
    // handler away when it is destroyed.
    void isleyiciAta(Isleyici isleyici);

private:
    IkiliUlak& _ulak;
    std::string _ad;
    bool _isleyiciVar = false;
};

} // namespace zarvo
