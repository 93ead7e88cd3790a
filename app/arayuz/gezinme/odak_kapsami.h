#pragma once

#include <QList>
#include <Qt>

class QDialog;
class QGraphicsView;
class QWidget;

namespace zarvo {

// Where the focus may go: a focus scope is a page of the page stack (each page marks itself) or a
// real window; arrows and the first focus stay inside it. Widgets shown inside a graphics view (a
// scale-to-fit container, say) belong to the window that shows the view.

// Marks `alan` as a focus scope.
void odakKapsamiYap(QWidget* alan);

// Keeps arrow navigation out of `alan` and everything inside it.
void odakDisiYap(QWidget* alan, bool disi = true);

// The widget that shows `w` on screen: its parent, or, for the content of a graphics view, that
// view; none for a real window.
QWidget* gosterenUst(const QWidget* w);

// The real window that shows `w`, looking past graphics views: dialogs and notices for `w` belong
// there, never into the scaled scene.
QWidget* gosterenPencere(const QWidget* w);

// The contents of the visible proxies of `gorunum`'s scene.
QList<QWidget*> gomululer(const QGraphicsView* gorunum);

// The page or window that holds `w` (a real window holds itself).
const QWidget* odakKapsami(const QWidget* w);

// Whether `w` can take the focus inside `kapsam`: shown, enabled, tab-focusable, no proxy, no
// scroll area or graphics view, shown in the scope's window and not kept out of arrow navigation.
bool odakAdayi(const QWidget* w, const QWidget* kapsam);

// The first widget of `kapsam` that can take the focus, in focus order; none when there is none.
QWidget* ilkOdaklanabilir(const QWidget* kapsam);

// Gives `w` the keyboard focus; inside a graphics view, the view takes it first so that the keys
// reach the scene.
void odakla(QWidget* w, Qt::FocusReason neden = Qt::OtherFocusReason);

// The widget that holds the keyboard focus, also inside a graphics view's scene, where the
// application's focus widget is the view itself; none when nothing has the focus.
QWidget* odaktaki();

// Scrolls every scroll area that shows `w` until `w` is in view.
void gorunurYap(QWidget* w);

// Enables or disables `w`. Qt hands the focus of a widget disabled while it holds it to the next
// one (where a second OK then lands); here it waits with nobody and comes back to `w` once `w` is
// enabled again, unless another widget took it meanwhile.
void etkinlikAta(QWidget* w, bool etkin);

// Whether a widget inside `alan` waits to have its focus back (`etkinlikAta`): a screen that gives
// a lost focus to its first control leaves it to that widget.
bool odakBekleyenVar(const QWidget* alan);

// When `diyalog` closes, the focus goes back to the widget that held it now (the control that
// opened the dialog), as long as that is still shown and nothing else took the focus.
void kapanincaOdagiGeriVer(QDialog* diyalog);

} // namespace zarvo
