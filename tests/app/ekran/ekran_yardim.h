#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/ekran/kart_sayfasi.h"
#include "app/icerik/katalog_servisi.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/ag.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/gelen_cevaplar.h"
#include "tests/ortak/sahte_arka_uc.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace zarvo::test {

// The text of the QR code in the picture at `yol`, as zbarimg reads it; empty when none is found.
QString qrCoz(const QString& yol);

// The notice shown at the bottom of `baglam`'s window, none while none shows.
std::optional<QString> bildirimMetni(const QWidget* baglam);

// The dialog of type T that is open now, once it has become the active window; none when none
// opens.
template <typename T> T* acikDiyalog() {
    T* bulunan = nullptr;
    bekle([&] {
        bulunan = qobject_cast<T*>(QApplication::activeModalWidget());
        return bulunan && QApplication::activeWindow() == bulunan;
    });
    return bulunan;
}

// What a button draws inside its border, from a grab: the bounds of its ink (a colour far from
// the button's own background) and the widest run of blank columns between the first and the last
// inked column; an icon drawn away from its label shows as a wide run.
struct DugmeCizimi {
    int enGenisBosluk = 0;
    QRect murekkep; // the bounds of what is drawn, in the button's coordinates
};
DugmeCizimi dugmeCizimi(QWidget* dugme);

// Every widget that the arrow keys reach from `baslangic`, following each of the four arrows from
// every widget reached (`bas` presses one key on the active window).
QList<QWidget*> oklarlaUlasilanlar(QWidget* baslangic, const std::function<void(int tus)>& bas);

// What the focus draws on a control: `cerceve` is the share of the `bant` px band inside `alan` (the
// control's rectangle in the window, corners left out) drawn in the focus frame's colour, and
// `baskaYerde` the number of pixels outside that band that the focus changed, anywhere in the
// window (a second mark, inside the first or on another control). `odakli` and `odaksiz` are
// grabs of the window with the focus on the control and with no focus.
struct OdakIzi {
    double cerceve = 0;
    int baskaYerde = 0;
};
OdakIzi odakIzi(const QImage& odakli, const QImage& odaksiz, const QRect& alan, int bant = 3);

// The same for the widget that has the focus now: grabs its window with the focus and after
// taking the focus away, then gives the focus back.
OdakIzi odaktakininIzi();

// Walks every control that Tab and the arrows reach from `baslangic` on its page or dialog and
// checks that each, with the focus, shows exactly one focus mark, drawn around itself (text
// fields show their caret instead and are left out). A control that fails is saved as a
// screenshot under odak/<ad>_<n>. Returns the controls walked.
QList<QWidget*> herOdakTekIzli(QWidget* baslangic, const std::function<void(int tus)>& bas,
                               const QString& ad);

// Until each picture of `adresler` (those a view shows) has reached the image loader's client
// (`gelenler` counts its answers), its decoding on the background pool has ended and `gorunum`
// holds still across a round of its events: the pictures are drawn.
void resimlerGelince(QWidget& gorunum, const QStringList& adresler, const GelenCevaplar& gelenler);

// Until `gorunum` holds still across a round of its events, with the work on the background pool
// done: what a resize, a closed dialog or new texts set off has been laid out and drawn.
bool durunca(QWidget& gorunum);

// A registered device whose backend answers every status poll with `durum` (a loopback stand-in;
// the other reports get 404 and are dropped): after `baslat` the status service holds it.
struct DenemeCihazi {
    explicit DenemeCihazi(const Durum& durum, const QString& kimlik = QStringLiteral("demo-1"));
    ~DenemeCihazi();
    // Answers from now on with `durum`.
    void durumAta(const Durum& durum);
    void baslat();

    QTemporaryDir klasor;
    SahteArkaUc arkaUc;
    std::shared_ptr<BellekGuvenliDepo> guvenli = std::make_shared<BellekGuvenliDepo>();
    std::unique_ptr<DurumServisi> servis;
};

// A window filled by a page stack, over a catalog in a temporary folder and the preferences, for
// the pages of the my-list area; the playlist is "L1".
class ListemTesti : public PencereTesti {
protected:
    void SetUp() override;

    ListemGirdileri girdiler(SistemArayuzu* sistem = nullptr) {
        return ListemGirdileri{{liste, katalog.get(), nullptr, &tercihler, 16}, sistem, icerikIstemcisi};
    }

    QTemporaryDir klasor;
    std::unique_ptr<KatalogServisi> katalog;
    CalmaListesi liste;
    std::shared_ptr<AgIstemcisi> icerikIstemcisi = std::make_shared<AgIstemcisi>();
    std::shared_ptr<BellekGuvenliDepo> guvenli = std::make_shared<BellekGuvenliDepo>();
    std::shared_ptr<TercihDeposu> depo = std::make_shared<TercihDeposu>(klasor.filePath("tercihler.ini"));
    Tercihler tercihler{guvenli, [this] {
                            return depo;
                        }};
    SayfaYigini* yigin = nullptr;
};

} // namespace zarvo::test
