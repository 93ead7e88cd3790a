/*
 * Registers the desktop's native services with the engine. A table pairs each plug-in name with a
 * function that publishes its service. Registration walks the shared order list and calls each
 * matching function with the engine's registrar for that name, so a name without a table entry is
 * skipped. The file also picks the player library's path.
 */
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
    // Opens the address only when agAdresiMi accepts it; otherwise it returns false without
    // calling the desktop.
    bool ac(const QUrl& adres) override { return agAdresiMi(adres) && QDesktopServices::openUrl(adres); }
};

class PanoPaylasimi : public Paylasim {
public:
    // Sharing text copies it to the clipboard.
    void metinPaylas(const QString& metin) override { QGuiApplication::clipboard()->setText(metin); }
};

// Qt's reachability monitor; it lives for the whole process, so the service does not own it.
void baglantiKaydet(EklentiKaydedici& kaydedici) {
    // When no backend loads, no service is published under this name.
    if (QNetworkInformation::loadDefaultBackend()) {
        kaydedici.hizmetYayinla(std::shared_ptr<QNetworkInformation>(QNetworkInformation::instance(),
                                                                     [](QNetworkInformation*) {}));
    }
}

void guvenliDepoKaydet(EklentiKaydedici& kaydedici) {
    kaydedici.hizmetYayinla<GuvenliDepo>(std::shared_ptr<GuvenliDepo>(varsayilanGuvenliDepo()));
}

void videoKitapliklariKaydet(EklentiKaydedici& kaydedici) {
    kaydedici.hizmetYayinla(std::make_shared<OynaticiKitapligi>(OynaticiKitapligi{oynaticiKitapligiYolu()}));
}

void videoCikisiKaydet(EklentiKaydedici& kaydedici) {
    kaydedici.hizmetYayinla<VideoCikisi>(std::make_shared<QtVideoCikisi>());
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

// The order of this table does not matter; eklentiSirasi decides the order of registration.
constexpr EklentiKaydi eklentiler[] = {
    {eklenti::baglanti, baglantiKaydet},
    {eklenti::guvenliDepo, guvenliDepoKaydet},
    {eklenti::videoKitapliklari, videoKitapliklariKaydet},
    {eklenti::videoCikisi, videoCikisiKaydet},
    {eklenti::paylasim, paylasimKaydet},
    {eklenti::urlAcici, urlAciciKaydet},
};

} // namespace

void eklentileriKaydet(Motor& motor) {
    for (const char* ad : eklentiSirasi) {
        for (const auto& e : eklentiler) {
            // Names are matched by content, not by pointer, so equal names from different
            // translation units still match.
            if (std::strcmp(e.ad, ad) == 0) {
                e.kaydet(motor.eklentiKaydedici(ad));
            }
        }
    }
}

QString oynaticiKitapligiYolu() {
    // A variable that is set but empty counts as unset.
    if (const QString yol = qEnvironmentVariable("LIBMPV_LIBRARY_PATH"); !yol.isEmpty()) {
        return yol;
    }
    // Not linked, so that the process does not load it before the home screen: the app loads it
    // by the name the dynamic loader finds.
    return QString::fromLatin1(oynaticiKitapligiAdi);
}

} // namespace zarvo
