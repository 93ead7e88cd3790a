#include "app/acilis_zamanlari.h"

#include "app/ekran/ana_ekran.h"
#include "app/ortak/bolum_karti.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zarvo {

namespace {

void yaz(const char* olay) {
    const auto simdi = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "zarvo-acilis %s %lld\n", olay,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(simdi).count()));
    std::fflush(stderr);
}

AnaEkran* anaEkrani(QObject* nesne) {
    for (auto* w = qobject_cast<QWidget*>(nesne); w; w = w->parentWidget()) {
        if (auto* ana = qobject_cast<AnaEkran*>(w)) {
            return ana;
        }
    }
    return nullptr;
}

bool sayilarGorunuyor(const AnaEkran& ana) {
    const auto kartlar = ana.findChildren<BolumKarti*>();
    return std::any_of(kartlar.begin(), kartlar.end(),
                       [](const BolumKarti* k) { return k->isVisible() && k->girdiler().ozet.has_value(); });
}

// Watches the paint events of the whole app until both moments are written, then removes itself.
// A moment is written once the frame painted has gone to the screen: the window's composition
// follows the paint in the same turn of the event loop (through OpenGL, the first one takes long),
// and what is queued meanwhile runs after it. Paints of a hidden window (the frame drawn off the
// screen before the window is shown) do not count.
class AcilisGozcusu : public QObject {
public:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() != QEvent::Paint) {
            return false;
        }
        AnaEkran* ana = anaEkrani(nesne);
        if (!ana || !ana->isVisible()) {
            return false;
        }
        if (!_ilkKare) {
            _ilkKare = true;
            ekrandaYaz("ilk-kare");
        }
        if (sayilarGorunuyor(*ana)) {
            ekrandaYaz("sayilar");
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    static void ekrandaYaz(const char* olay) {
        QMetaObject::invokeMethod(
            qApp, [olay] { yaz(olay); }, Qt::QueuedConnection);
    }

    bool _ilkKare = false;
};

} // namespace

void acilisZamanlariniKur() {
    if (!qEnvironmentVariableIsSet("ZARVO_ACILIS_ZAMANLARI")) {
        return;
    }
    yaz("giris");
    qApp->installEventFilter(new AcilisGozcusu);
}

} // namespace zarvo
