#include "runner/eklentiler.h"

#include "motor/eklenti_hizmetleri.h"
#include "motor/motor.h"
#include "platform/ag.h"
#include "platform/guvenli_depo.h"
#include "runner/ortak/eklenti_sirasi.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <cstring>
#include <functional>

namespace zarvo {

namespace {

class MasaustuUrlAcici : public UrlAcici {
public:
    bool ac(const QUrl& adres) override { return agAdresiMi(adres) && QDesktopServices::openUrl(adres); }
};

class PanoPaylasimi : public Paylasim {
public:
    void metinPaylas(const QString& metin) override { QGuiApplication::clipboard()->setText(metin); }
};

// Qt's reachability monitor; it lives for the whole process, so the service does not own it.
void baglantiKaydet(EklentiKaydedici& kaydedici) {
    if (QNetworkInformation::loadDefaultBackend()) {
        kaydedici.hizmetYayinla(std::shared_ptr<QNetworkInformation>(QNetworkInformation::instance(),
                                                                     [](QNetworkInformation*) {}));
    }
}

void guvenliDepoKaydet(EklentiKaydedici& kaydedici) {
    kaydedici.hizmetYayinla<GuvenliDepo>(std::shared_ptr<GuvenliDepo>(varsayilanGuvenliDepo()));
}

void paylasimKaydet(EklentiKaydedici& kaydedici) {
    kaydedici.hizmetYayinla<Paylasim>(std::make_shared<PanoPaylasimi>());
}

void urlAciciKaydet(EklentiKaydedici& kaydedici) {
    kaydedici.hizmetYayinla<UrlAcici>(std::make_shared<MasaustuUrlAcici>());
}

struct EklentiKaydi {
    const char* ad;
    void (*kaydet)(EklentiKaydedici&);
};

// The plug-ins built so far; the others of the order are registered once they exist.
constexpr EklentiKaydi eklentiler[] = {
    {eklenti::baglanti, baglantiKaydet},
    {eklenti::guvenliDepo, guvenliDepoKaydet},
    {eklenti::paylasim, paylasimKaydet},
    {eklenti::urlAcici, urlAciciKaydet},
};

} // namespace

void eklentileriKaydet(Motor& motor) {
    for (const char* ad : eklentiSirasi) {
        for (const auto& e : eklentiler) {
            if (std::strcmp(e.ad, ad) == 0) {
                e.kaydet(motor.eklentiKaydedici(ad));
            }
        }
    }
}

} // namespace zarvo
