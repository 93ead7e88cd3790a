/*
 * Implements the system interface over the engine: window and device requests travel as method
 * calls on two named channels of the messenger, while URL opening, sharing and the secret store go
 * to plug-in services held in Hizmetler. Each channel call is awaited through CagriBekleyici,
 * which suspends the coroutine until the messenger's reply callback resumes it; cevap then turns
 * anything but a success into no value, and a success of the wrong kind throws SistemYanitiHatasi.
 */
#include "app/ortak/sistem_arayuzu.h"

#include "motor/eklenti_adlari.h"
#include "motor/eklenti_hizmetleri.h"
#include "motor/metot_kanali.h"
#include "motor/uygulama_baglami.h"
#include "platform/ag.h"
#include "platform/guvenli_depo.h"

#include <coroutine>

namespace zarvo {

namespace {

// Awaits the answer to one call on a channel. The messenger answers from the event loop, never
// inside the call itself.
class CagriBekleyici {
public:
    CagriBekleyici(MetotKanali& kanal, std::string metot, KanalDegeri arguman)
        : _kanal(kanal), _metot(std::move(metot)), _arguman(std::move(arguman)) {}

    // Never ready, so the coroutine always suspends and only the reply resumes it.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> devam) {
        // The callback holds its own copy of the shared answer slot, so the stored reply does not
        // depend on the awaiter object; after resume, await_resume moves the reply out of that
        // slot.
        _kanal.cagir(_metot, _arguman, [yanit = _yanit, devam](const MetotYaniti& y) {
            *yanit = y;
            devam.resume();
        });
    }
    MetotYaniti await_resume() { return std::move(*_yanit); }

private:
    MetotKanali& _kanal;
    std::string _metot;
    KanalDegeri _arguman;
    std::shared_ptr<MetotYaniti> _yanit = std::make_shared<MetotYaniti>();
};

// Only a success carries an answer: no handler (or a method it does not know) and an error of
// the handler count as no answer.
std::optional<KanalDegeri> cevap(const MetotYaniti& yanit) {
    if (yanit.tur != MetotYaniti::Tur::basari) {
        return std::nullopt;
    }
    return yanit.deger;
}

} // namespace

QString SistemYanitiHatasi::metin() const {
    // Example: a wrong answer to "bosAlan" reads "SistemYanitiHatasi: " then the device channel
    // name, a space and "bosAlan".
    return QStringLiteral("SistemYanitiHatasi: %1 %2").arg(_kanal, _metot);
}

struct MotorSistemArayuzu::Kanallar {
    // Both channels are opened on the same messenger, under the names declared in the header.
    explicit Kanallar(IkiliUlak& ulak) : pencere(ulak, pencereKanali), cihaz(ulak, cihazKanali) {}
    MetotKanali pencere;
    MetotKanali cihaz;
};

MotorSistemArayuzu::MotorSistemArayuzu(IkiliUlak& ulak, Hizmetler hizmetler)
    : _kanallar(std::make_unique<Kanallar>(ulak)), _hizmetler(std::move(hizmetler)) {}

// Each service is looked up once here; urlAc and panoyaYaz check theirs for null before use.
MotorSistemArayuzu::MotorSistemArayuzu(UygulamaBaglami& baglam)
    : MotorSistemArayuzu(baglam.ulak(), Hizmetler{baglam.hizmet<UrlAcici>(eklenti::urlAcici),
                                                  baglam.hizmet<Paylasim>(eklenti::paylasim),
                                                  baglam.hizmet<GuvenliDepo>(eklenti::guvenliDepo)}) {}

MotorSistemArayuzu::~MotorSistemArayuzu() = default;

QCoro::Task<> MotorSistemArayuzu::tamEkran(bool acik) {
    CagriBekleyici cagri(_kanallar->pencere, "tamEkran", KanalHaritasi{{"acik", acik}});
    // The reply is awaited but discarded, so no handler and a handler error both just complete the
    // call.
    co_await cagri;
}

QCoro::Task<std::optional<bool>> MotorSistemArayuzu::tamEkranMi() {
    CagriBekleyici cagri(_kanallar->pencere, "tamEkranMi", {});
    const auto deger = cevap(co_await cagri);
    if (!deger) {
        co_return std::nullopt;
    }
    // A null from al is taken as an answer of the wrong kind and thrown rather than treated as no
    // answer.
    const bool* tamEkranda = deger->al<bool>();
    if (!tamEkranda) {
        throw SistemYanitiHatasi(pencereKanali, QStringLiteral("tamEkranMi"));
    }
    co_return *tamEkranda;
}

QCoro::Task<std::optional<qint64>> MotorSistemArayuzu::bosAlan(QString yol) {
    CagriBekleyici cagri(_kanallar->cihaz, "bosAlan", KanalHaritasi{{"yol", yol.toStdString()}});
    const auto deger = cevap(co_await cagri);
    if (!deger) {
        co_return std::nullopt;
    }
    const std::int64_t* bayt = deger->al<std::int64_t>();
    if (!bayt) {
        throw SistemYanitiHatasi(cihazKanali, QStringLiteral("bosAlan"));
    }
    co_return *bayt;
}

bool MotorSistemArayuzu::urlAc(const QUrl& adres) {
    // Short-circuits in order: a non-network address never reaches the service, and a missing
    // launcher gives false.
    return agAdresiMi(adres) && _hizmetler.urlAcici && _hizmetler.urlAcici->ac(adres);
}

QCoro::Task<bool> MotorSistemArayuzu::panoyaYaz(QString metin) {
    if (!_hizmetler.paylasim) {
        co_return false;
    }
    // True means the text was handed to the sharing service, not that the clipboard confirmed it.
    _hizmetler.paylasim->metinPaylas(metin);
    co_return true;
}

} // namespace zarvo
