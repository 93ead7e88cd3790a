#pragma once

#include "app/arayuz/gezinme/odak_kapsami.h"

#include <QObject>

class QKeyEvent;
class QWidget;

namespace zarvo {

enum class Yon { sol, sag, yukari, asagi };

// Marks `alan` as a focus group: an arrow key looks for its target inside the group first.
void odakGrubuYap(QWidget* alan, bool grup = true);

// Lets `alan` take the arrows and the activation keys itself while it has the focus: the focus
// layer moves the focus or activates only when it (or a parent) does not accept the key.
void tuslariKendisiAlir(QWidget* alan, bool alir = true);

// The widget an arrow in direction `yon` takes the focus to from `kaynak`: the nearest focusable,
// shown, enabled widget in that direction inside `kaynak`'s focus group, else inside its page or
// dialog; none when there is nothing that way.
QWidget* yondakiOdak(const QWidget* kaynak, Yon yon);

// One step of the back chain from `baglam`: closes the open dialog with "no", else asks the page
// stack to go back. Returns whether something took the step.
bool geriAdimi(QWidget* baglam);

// The application's event filter for remote-style navigation:
// - arrows move the focus (closed combo boxes and scroll areas take none, line edits keep
//   Left/Right, sliders keep the arrows along their axis, item views move inside first);
// - Enter, Return and Select activate the focused button or tile;
// - Escape, Back, Alt+Left and the mouse back button go to the focused widget first and, when it
//   does not take them, to the back chain.
class OdakGezgini : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application once and returns it.
    static OdakGezgini* kur();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    explicit OdakGezgini(QObject* ust);
    bool _ok(QWidget* alici, QWidget* odak, QEvent* olay, Yon yon);
    bool _etkinlestir(QWidget* odak, QKeyEvent* tus);
    bool _geri(QWidget* alici, QEvent* olay);
    // Delivers an event of ours to `alici` (the filter lets it pass); returns whether it was taken.
    bool _ilet(QWidget* alici, QEvent* olay);

    QEvent* _iletilen = nullptr;
    // The shortcut check of the key being pressed found a popup open, and the key is a back key.
    bool _acilirKapatti = false;
};

} // namespace zarvo
