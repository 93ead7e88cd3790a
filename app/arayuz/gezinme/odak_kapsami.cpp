/*
 * Works out where keyboard focus may go and moves it there, treating a widget shown through a
 * graphics proxy as a child of the view that shows it. gosterenUst is the upward step every walk
 * uses, so scopes, exclusion and scrolling all climb across views. Disabling through etkinlikAta
 * leaves a dynamic property that re-enabling and odakBekleyenVar read, and the dialog hook
 * captures the focused widget before opening and restores it once the dialog finishes.
 */
#include "app/arayuz/gezinme/odak_kapsami.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace zarvo {

namespace {

// Dynamic property names: the first is set by odakKapsamiYap, the second by odakDisiYap, and the
// third by etkinlikAta on a widget that was disabled while it held the focus.
constexpr const char* kapsamOzelligi = "odakKapsami";
constexpr const char* disiOzelligi = "odakDisi";
constexpr const char* bekleyenOdakOzelligi = "odakBekliyor";

// The graphics view that shows the window `pencere` as the content of one of its proxies; none
// for a window of its own.
QGraphicsView* gomulduguGorunum(const QWidget* pencere) {
    const QGraphicsProxyWidget* vekil = pencere->graphicsProxyWidget();
    if (!vekil || !vekil->scene() || vekil->scene()->views().isEmpty()) {
        return nullptr;
    }
    return vekil->scene()->views().first();
}

bool odakDisinda(const QWidget* w, const QWidget* kapsam) {
    // The walk stops before `kapsam`, so only `w` and its showing ancestors below the scope are
    // checked, not the scope's own mark.
    for (const QWidget* p = w; p && p != kapsam; p = gosterenUst(p)) {
        if (p->property(disiOzelligi).toBool()) {
            return true;
        }
    }
    return false;
}

} // namespace

void odakKapsamiYap(QWidget* alan) {
    alan->setProperty(kapsamOzelligi, true);
}

void odakDisiYap(QWidget* alan, bool disi) {
    alan->setProperty(disiOzelligi, disi);
}

QWidget* gosterenUst(const QWidget* w) {
    return w->isWindow() ? gomulduguGorunum(w) : w->parentWidget();
}

QWidget* gosterenPencere(const QWidget* w) {
    QWidget* pencere = w->window();
    while (QGraphicsView* gorunum = gomulduguGorunum(pencere)) {
        pencere = gorunum->window();
    }
    return pencere;
}

QList<QWidget*> gomululer(const QGraphicsView* gorunum) {
    QList<QWidget*> icerikler;
    if (gorunum->scene()) {
        for (QGraphicsItem* oge : gorunum->scene()->items()) {
            auto* vekil = qgraphicsitem_cast<QGraphicsProxyWidget*>(oge);
            if (vekil && vekil->isVisible() && vekil->widget()) {
                icerikler.append(vekil->widget());
            }
        }
    }
    return icerikler;
}

const QWidget* odakKapsami(const QWidget* w) {
    for (const QWidget* p = w; p; p = gosterenUst(p)) {
        // A window that no view shows ends the walk. A marked scope counts only above `w`, so a
        // page asked about itself gets the scope that holds it.
        if ((p->isWindow() && !gomulduguGorunum(p)) || (p != w && p->property(kapsamOzelligi).toBool())) {
            return p;
        }
    }
    return w;
}

bool odakAdayi(const QWidget* w, const QWidget* kapsam) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !w->focusProxy() && !qobject_cast<const QScrollArea*>(w) &&
           !qobject_cast<const QGraphicsView*>(w) && gosterenPencere(w) == gosterenPencere(kapsam) &&
           !odakDisinda(w, kapsam);
}

QWidget* ilkOdaklanabilir(const QWidget* kapsam) {
    // Follows the focus chain from `kapsam` until it wraps back round to it. Widgets in the chain
    // that lie outside `kapsam` are skipped and do not end the search.
    for (QWidget* w = kapsam->nextInFocusChain(); w && w != kapsam; w = w->nextInFocusChain()) {
        if (!kapsam->isAncestorOf(w)) {
            continue;
        }
        // A visible view is never returned itself; its proxied contents are searched recursively
        // and the first hit wins. Other widgets are judged against their own scope.
        if (const auto* gorunum = qobject_cast<const QGraphicsView*>(w); gorunum && w->isVisible()) {
            for (QWidget* icerik : gomululer(gorunum)) {
                if (QWidget* ilk = ilkOdaklanabilir(icerik)) {
                    return ilk;
                }
            }
        } else if (odakAdayi(w, odakKapsami(w))) {
            return w;
        }
    }
    return nullptr;
}

void odakla(QWidget* w, Qt::FocusReason neden) {
    QList<QGraphicsView*> gorunumler;
    // Prepending orders the views from outermost to innermost, so each outer view takes the focus
    // before the view nested in its scene, and `w` comes last.
    for (QGraphicsView* g = gomulduguGorunum(w->window()); g; g = gomulduguGorunum(g->window())) {
        gorunumler.prepend(g);
    }
    for (QGraphicsView* g : gorunumler) {
        g->setFocus(neden);
    }
    w->setFocus(neden);
}

void gorunurYap(QWidget* w) {
    for (QWidget* p = gosterenUst(w); p; p = gosterenUst(p)) {
        if (auto* kaydirma = qobject_cast<QScrollArea*>(p)) {
            kaydirma->ensureWidgetVisible(w);
        }
    }
}

QWidget* odaktaki() {
    QWidget* odak = QApplication::focusWidget();
    // The application reports only the view, so the loop follows the scene's focus item into the
    // proxied content's focusWidget, repeating for nested views. It stays on the view when the
    // scene has no focused proxy content.
    while (auto* gorunum = qobject_cast<QGraphicsView*>(odak)) {
        QGraphicsItem* oge = gorunum->scene() ? gorunum->scene()->focusItem() : nullptr;
        auto* vekil = qgraphicsitem_cast<QGraphicsProxyWidget*>(oge);
        QWidget* ic = vekil && vekil->widget() ? vekil->widget()->focusWidget() : nullptr;
        if (!ic) {
            break;
        }
        odak = ic;
    }
    return odak;
}

void etkinlikAta(QWidget* w, bool etkin) {
    if (w->isEnabled() == etkin) {
        return;
    }
    // Clearing the focus before setEnabled(false) keeps Qt from moving it on to the next widget;
    // the property remembers that `w` had it.
    if (!etkin && w->hasFocus()) {
        w->setProperty(bekleyenOdakOzelligi, true);
        w->clearFocus();
    }
    w->setEnabled(etkin);
    if (etkin && w->property(bekleyenOdakOzelligi).toBool()) {
        w->setProperty(bekleyenOdakOzelligi, false);
        const QWidget* simdiki = odaktaki();
        // The mark is always dropped, but the focus comes back only when nothing visible holds it
        // now.
        if ((!simdiki || !simdiki->isVisible()) && w->isVisible()) {
            odakla(w);
        }
    }
}

bool odakBekleyenVar(const QWidget* alan) {
    const QList<QWidget*> icindekiler = alan->findChildren<QWidget*>();
    return std::any_of(icindekiler.cbegin(), icindekiler.cend(),
                       [](const QWidget* w) { return w->property(bekleyenOdakOzelligi).toBool(); });
}

void kapanincaOdagiGeriVer(QDialog* diyalog) {
    // A QPointer lets the lambda notice that the opener is gone, and `acan` as the connection's
    // context drops the connection along with it.
    const QPointer<QWidget> acan = odaktaki();
    if (!acan || acan == diyalog) {
        return;
    }
    QObject::connect(diyalog, &QDialog::finished, acan, [acan, diyalog] {
        const QWidget* simdiki = odaktaki();
        const bool bosta =
            !simdiki || simdiki == diyalog || diyalog->isAncestorOf(simdiki) || !simdiki->isVisible();
        if (acan && bosta && acan->isVisible() && acan->isEnabled()) {
            odakla(acan, Qt::PopupFocusReason);
        }
    });
}

} // namespace zarvo
