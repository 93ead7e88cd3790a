#include "app/arayuz/gezinme/odak_gezgini.h"

#include "app/arayuz/gezinme/sayfa_yigini.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

namespace zarvo {

namespace {

constexpr const char* grupOzelligi = "odakGrubu";
constexpr const char* tusOzelligi = "tuslariKendisiAlir";

// Every widget inside `alan`, also inside the graphics views among them.
QList<QWidget*> icindekiler(const QWidget* alan) {
    QList<QWidget*> hepsi;
    for (QWidget* w : alan->findChildren<QWidget*>()) {
        hepsi.append(w);
        if (const auto* gorunum = qobject_cast<const QGraphicsView*>(w)) {
            for (QWidget* icerik : gomululer(gorunum)) {
                hepsi.append(icerik);
                hepsi.append(icindekiler(icerik));
            }
        }
    }
    return hepsi;
}

const QWidget* grubuBul(const QWidget* w, const QWidget* kapsam) {
    for (const QWidget* p = gosterenUst(w); p && p != kapsam; p = gosterenUst(p)) {
        if (p->property(grupOzelligi).toBool()) {
            return p;
        }
    }
    return nullptr;
}

// Edges on the screen, as shown (scaled inside a graphics view).
struct Kutu {
    double sol, ust, sag, alt;
    double ortaX() const { return (sol + sag) / 2; }
    double ortaY() const { return (ust + alt) / 2; }
};

Kutu kutu(const QWidget* w) {
    const QPointF a = w->mapToGlobal(QPointF(0, 0));
    const QPointF b = w->mapToGlobal(QPointF(w->width(), w->height()));
    return {a.x(), a.y(), b.x(), b.y()};
}

bool yonde(const Kutu& k, const Kutu& h, Yon yon) {
    switch (yon) {
    case Yon::sag:
        return (k.sol < h.sol || k.sag <= h.sol) && k.sag < h.sag;
    case Yon::sol:
        return (k.sag > h.sag || k.sol >= h.sag) && k.sol > h.sol;
    case Yon::asagi:
        return (k.ust < h.ust || k.alt <= h.ust) && k.alt < h.alt;
    case Yon::yukari:
        return (k.alt > h.alt || k.ust >= h.alt) && k.ust > h.ust;
    }
    return false;
}

// Candidates that overlap the source across the direction of travel come first, nearest along it
// and then nearest across; the others follow by a distance that weighs travel along the axis more.
std::tuple<int, double, double> puan(const Kutu& k, const Kutu& h, Yon yon) {
    const bool yatay = yon == Yon::sol || yon == Yon::sag;
    const bool isinda = yatay ? (h.alt > k.ust && h.ust < k.alt) : (h.sag > k.sol && h.sol < k.sag);
    double boyuna = 0;
    switch (yon) {
    case Yon::sag:
        boyuna = h.sol - k.sag;
        break;
    case Yon::sol:
        boyuna = k.sol - h.sag;
        break;
    case Yon::asagi:
        boyuna = h.ust - k.alt;
        break;
    case Yon::yukari:
        boyuna = k.ust - h.alt;
        break;
    }
    boyuna = std::max(0.0, boyuna);
    const double enine = yatay ? std::abs(h.ortaY() - k.ortaY()) : std::abs(h.ortaX() - k.ortaX());
    if (isinda) {
        return {0, boyuna, enine};
    }
    return {1, 13 * boyuna * boyuna + enine * enine, 0};
}

QWidget* enYakin(const QWidget* kaynak, const QWidget* alan, const QWidget* kapsam, Yon yon) {
    const Kutu k = kutu(kaynak);
    QWidget* secilen = nullptr;
    std::tuple<int, double, double> enIyi;
    for (QWidget* w : icindekiler(alan)) {
        if (w == kaynak || !odakAdayi(w, kapsam)) {
            continue;
        }
        const Kutu h = kutu(w);
        if (!yonde(k, h, yon)) {
            continue;
        }
        const auto p = puan(k, h, yon);
        if (!secilen || p < enIyi) {
            secilen = w;
            enIyi = p;
        }
    }
    return secilen;
}

bool geriTusu(const QKeyEvent* tus) {
    const auto kip = tus->modifiers() & ~Qt::KeypadModifier;
    return ((tus->key() == Qt::Key_Escape || tus->key() == Qt::Key_Back) && kip == Qt::NoModifier) ||
           (tus->key() == Qt::Key_Left && kip == Qt::AltModifier);
}

// Whether a popup is open: a menu or a drop-down's list in a window of its own, or a drop-down's
// list shown in a graphics scene (which the application does not count as a popup), where `odak`,
// the focus widget, stands then.
bool acilirAcik(const QWidget* odak) {
    return QApplication::activePopupWidget() || (odak && odak->window()->windowType() == Qt::Popup);
}

} // namespace

void odakGrubuYap(QWidget* alan, bool grup) {
    alan->setProperty(grupOzelligi, grup);
}

void tuslariKendisiAlir(QWidget* alan, bool alir) {
    alan->setProperty(tusOzelligi, alir);
}

QWidget* yondakiOdak(const QWidget* kaynak, Yon yon) {
    const QWidget* kapsam = odakKapsami(kaynak);
    if (const QWidget* grup = grubuBul(kaynak, kapsam)) {
        if (QWidget* hedef = enYakin(kaynak, grup, kapsam, yon)) {
            return hedef;
        }
    }
    return enYakin(kaynak, kapsam, kapsam, yon);
}

bool geriAdimi(QWidget* baglam) {
    QWidget* pencere = baglam ? gosterenPencere(baglam) : QApplication::activeModalWidget();
    if (auto* diyalog = qobject_cast<QDialog*>(pencere)) {
        diyalog->reject();
        return true;
    }
    for (QWidget* p = baglam; p; p = gosterenUst(p) ? gosterenUst(p) : p->parentWidget()) {
        if (auto* yigin = qobject_cast<SayfaYigini*>(p)) {
            return yigin->geri();
        }
    }
    if (pencere) {
        if (auto* yigin = pencere->findChild<SayfaYigini*>()) {
            return yigin->geri();
        }
    }
    return false;
}

OdakGezgini::OdakGezgini(QObject* ust) : QObject(ust) {}

OdakGezgini* OdakGezgini::kur() {
    if (auto* var = qApp->findChild<OdakGezgini*>(QString(), Qt::FindDirectChildrenOnly)) {
        return var;
    }
    auto* gezgin = new OdakGezgini(qApp);
    qApp->installEventFilter(gezgin);
    return gezgin;
}

bool OdakGezgini::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay == _iletilen) {
        return false;
    }
    // A drop-down's list, in a window of its own or in a scene, closes on the shortcut check of
    // Escape, before the key is pressed; the press then finds the drop-down with the focus. The key
    // has done its work: it is no back step. (A menu closes on the press itself and takes it.)
    if (olay->type() == QEvent::ShortcutOverride) {
        // The check climbs to the parents of the widget that closed the list: there it finds none
        // open, and the mark stays.
        if (!geriTusu(static_cast<QKeyEvent*>(olay))) {
            _acilirKapatti = false;
        } else if (acilirAcik(odaktaki())) {
            _acilirKapatti = true;
        }
        return false;
    }
    if (olay->type() == QEvent::KeyPress && std::exchange(_acilirKapatti, false) && !acilirAcik(odaktaki())) {
        return true;
    }
    if (!nesne->isWidgetType() || QApplication::activePopupWidget()) {
        return false;
    }
    // A mouse event climbs to the parents as fresh copies; while ours climbs, let them all pass.
    if (_iletilen && _iletilen->type() == QEvent::MouseButtonPress &&
        olay->type() == QEvent::MouseButtonPress) {
        return false;
    }
    auto* alici = static_cast<QWidget*>(nesne);
    if (olay->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(olay)->button() == Qt::BackButton) {
            return _geri(alici, olay);
        }
        return false;
    }
    if (olay->type() != QEvent::KeyPress) {
        return false;
    }
    // A key travels from the focus widget up through its parents; only its first stop counts. Inside a
    // graphics view it stops at the view first, on its way to the focus widget in the scene.
    QWidget* odak = odaktaki();
    // A drop-down's list shown in a scene is an open popup like any other: it keeps its keys.
    if (acilirAcik(odak)) {
        return false;
    }
    if (alici != odak && !(odak == nullptr && alici->isWindow())) {
        return false;
    }
    auto* tus = static_cast<QKeyEvent*>(olay);
    if (geriTusu(tus)) {
        return _geri(alici, olay);
    }
    if ((tus->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    if (odak && odak->property(tusOzelligi).toBool()) {
        std::unique_ptr<QEvent> kopya(olay->clone());
        if (_ilet(odak, kopya.get())) {
            return true;
        }
    }
    switch (tus->key()) {
    case Qt::Key_Left:
        return _ok(alici, odak, olay, Yon::sol);
    case Qt::Key_Right:
        return _ok(alici, odak, olay, Yon::sag);
    case Qt::Key_Up:
        return _ok(alici, odak, olay, Yon::yukari);
    case Qt::Key_Down:
        return _ok(alici, odak, olay, Yon::asagi);
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Select:
        return _etkinlestir(odak, tus);
    default:
        return false;
    }
}

bool OdakGezgini::_ilet(QWidget* alici, QEvent* olay) {
    QEvent* onceki = _iletilen;
    _iletilen = olay;
    QCoreApplication::sendEvent(alici, olay);
    _iletilen = onceki;
    return olay->isAccepted();
}

bool OdakGezgini::_ok(QWidget* alici, QWidget* odak, QEvent* olay, Yon yon) {
    const bool yatay = yon == Yon::sol || yon == Yon::sag;
    if (!odak) {
        const auto* yigin = alici->findChild<SayfaYigini*>();
        const QWidget* kapsam = yigin && yigin->currentWidget() ? yigin->currentWidget() : alici;
        if (QWidget* ilk = ilkOdaklanabilir(kapsam)) {
            odakla(ilk);
            gorunurYap(ilk);
        }
        return true;
    }
    if (yatay && qobject_cast<QLineEdit*>(odak)) {
        return false;
    }
    if (auto* kaydirici = qobject_cast<QAbstractSlider*>(odak)) {
        if ((kaydirici->orientation() == Qt::Horizontal) == yatay) {
            return false;
        }
    }
    if (auto* liste = qobject_cast<QAbstractItemView*>(odak)) {
        // A list moves inside itself first; the focus leaves it only at its edge.
        const QModelIndex once = liste->currentIndex();
        std::unique_ptr<QEvent> kopya(olay->clone());
        _ilet(liste, kopya.get());
        if (liste->currentIndex() != once) {
            return true;
        }
    }
    if (QWidget* hedef = yondakiOdak(odak, yon)) {
        odakla(hedef);
        gorunurYap(hedef);
    }
    return true;
}

bool OdakGezgini::_etkinlestir(QWidget* odak, QKeyEvent* tus) {
    if (!odak) {
        return false;
    }
    if (auto* dugme = qobject_cast<QAbstractButton*>(odak)) {
        dugme->click();
        return true;
    }
    if (tus->key() == Qt::Key_Select) {
        // Everything else already knows Return; Select means the same.
        QKeyEvent donusen(QEvent::KeyPress, Qt::Key_Return, tus->modifiers(), QStringLiteral("\r"));
        _ilet(odak, &donusen);
        return true;
    }
    return false;
}

bool OdakGezgini::_geri(QWidget* alici, QEvent* olay) {
    // Buttons treat every Left as "previous widget", Alt or not; that is no use of the back key.
    const bool dugmeyeAltSol = olay->type() == QEvent::KeyPress &&
                               static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Left &&
                               qobject_cast<QAbstractButton*>(alici);
    std::unique_ptr<QEvent> kopya(olay->clone());
    if (dugmeyeAltSol || !_ilet(alici, kopya.get())) {
        geriAdimi(alici);
    }
    return true;
}

} // namespace zarvo
