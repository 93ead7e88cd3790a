/*
 * Wraps a binary messenger channel in method calls. cagir encodes a call and decodes the answer
 * for the caller. isleyiciAta decodes incoming calls and hands the handler a MetotSonucu that
 * sends at most one encoded answer. A message that cannot be decoded on either path becomes a
 * "hatali_mesaj" error instead of an exception.
 */
#include "motor/metot_kanali.h"

#include <utility>

namespace zarvo {

namespace {
const char* const hataliMesajKodu = "hatali_mesaj";
}

MetotSonucu::MetotSonucu(IkiliYanit yanitla) : _yanitla(std::move(yanitla)) {}

// The moved-from result is left with a null callback, so its destructor sends nothing.
MetotSonucu::MetotSonucu(MetotSonucu&& diger) noexcept : _yanitla(std::exchange(diger._yanitla, nullptr)) {}

MetotSonucu::~MetotSonucu() {
    uygulanmadi();
}

void MetotSonucu::basari(const KanalDegeri& deger) {
    _gonder(kodlayici::basariKodla(deger));
}

void MetotSonucu::hata(const std::string& kod, const std::string& mesaj, const KanalDegeri& ayrinti) {
    _gonder(kodlayici::hataKodla(kod, mesaj, ayrinti));
}

void MetotSonucu::uygulanmadi() {
    _gonder({});
}

void MetotSonucu::_gonder(const BaytDizisi& yanit) {
    // Clearing _yanitla before calling it turns every later answer, the destructor's included,
    // into a no-op.
    if (auto yanitla = std::exchange(_yanitla, nullptr)) {
        yanitla(yanit);
    }
}

MetotKanali::MetotKanali(IkiliUlak& ulak, std::string ad) : _ulak(ulak), _ad(std::move(ad)) {}

MetotKanali::~MetotKanali() {
    if (_isleyiciVar) {
        _ulak.isleyiciAta(_ad, nullptr);
    }
}

void MetotKanali::cagir(const std::string& metot, const KanalDegeri& arguman, YanitAlici yanitAlici) {
    IkiliYanit yanit;
    // Without a receiver, the messenger gets an empty IkiliYanit.
    if (yanitAlici) {
        yanit = [yanitAlici = std::move(yanitAlici)](const BaytDizisi& veri) {
            MetotYaniti cozulen;
            try {
                cozulen = kodlayici::yanitCoz(veri);
            } catch (const KodlamaHatasi& h) {
                cozulen.tur = MetotYaniti::Tur::hata;
                cozulen.hataKodu = hataliMesajKodu;
                cozulen.hataMesaji = h.what();
            }
            yanitAlici(cozulen);
        };
    }
    _ulak.gonder(_ad, kodlayici::cagriKodla({metot, arguman}), std::move(yanit));
}

void MetotKanali::isleyiciAta(Isleyici isleyici) {
    _isleyiciVar = static_cast<bool>(isleyici);
    if (!isleyici) {
        _ulak.isleyiciAta(_ad, nullptr);
        return;
    }
    _ulak.isleyiciAta(_ad, [isleyici = std::move(isleyici)](const BaytDizisi& mesaj, IkiliYanit yanitla) {
        // sonuc lives on this frame; if the handler neither answers nor moves it away, its
        // destructor sends the empty not-implemented answer on return.
        MetotSonucu sonuc(std::move(yanitla));
        try {
            isleyici(kodlayici::cagriCoz(mesaj), sonuc);
        } catch (const KodlamaHatasi& h) {
            sonuc.hata(hataliMesajKodu, h.what());
        }
    });
}

} // namespace zarvo
