#include "app/oynatici/oynatici_hazirligi.h"

#include "app/oynatici/mpv_kitapligi.h"
#include "app/oynatici/video_gorunumu.h"
#include "platform/gorev.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace zarvo {

namespace {

// Watches the paints of the whole app for one of `gorunum` or a widget inside it, then removes
// itself: a paint event is delivered just before its frame goes to the screen.
class KareGozcusu : public QObject {
public:
    explicit KareGozcusu(QWidget* gorunum) : QObject(gorunum), _gorunum(gorunum) {}

    bool eventFilter(QObject* nesne, QEvent* olay) override {
        auto* boyanan = qobject_cast<QWidget*>(nesne);
        // A paint of the window before it is shown is drawn off the screen.
        if (olay->type() == QEvent::Paint && boyanan && boyanan->isVisible() &&
            (boyanan == _gorunum || _gorunum->isAncestorOf(boyanan))) {
            qApp->removeEventFilter(this);
            deleteLater();
            arkaPlanHavuzu().start([] {
                mpvIslevleri();
                VideoGorunumu::surucuyuYukle();
            });
        }
        return false;
    }

private:
    QWidget* _gorunum;
};

} // namespace

void sonrakiKaredenSonraOynaticiyiHazirla(QWidget* gorunum) {
    static bool istendi = false;
    if (!std::exchange(istendi, true)) {
        qApp->installEventFilter(new KareGozcusu(gorunum));
    }
}

} // namespace zarvo
