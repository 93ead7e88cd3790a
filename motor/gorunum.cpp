/*
 * Holds one root widget in a margin-free layout and draws frames on request. kareIste folds
 * repeated requests into one zero-delay timer call. _kareCiz then paints on screen or into an
 * offscreen image, counts the frame and runs the queued after-frame callbacks.
 */
#include "motor/gorunum.h"

#include <QImage>
#include <QTimer>
#include <QVBoxLayout>

namespace zarvo {

Gorunum::Gorunum(QSize boyut, QWidget* ust) : QWidget(ust) {
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    resize(boyut);
    setFocusPolicy(Qt::StrongFocus);
}

void Gorunum::kokAta(QWidget* kok) {
    kokuKaldir();
    _kok = kok;
    kok->setParent(this);
    layout()->addWidget(kok);
    setFocusProxy(kok);
    kok->show();
    kareIste();
}

void Gorunum::kokuKaldir() {
    setFocusProxy(nullptr);
    delete _kok.data();
}

void Gorunum::kareIste() {
    if (_kareIstendi) {
        return;
    }
    // The flag is cleared at the start of _kareCiz, so a callback that asks for a frame schedules
    // a new one.
    _kareIstendi = true;
    QTimer::singleShot(0, this, &Gorunum::_kareCiz);
}

void Gorunum::sonrakiKarede(std::function<void()> is) {
    _kareSonrasi.push_back(std::move(is));
}

void Gorunum::_kareCiz() {
    _kareIstendi = false;
    if (!_kok) {
        return; // no content yet; the frame follows the root view
    }
    if (isVisible()) {
        repaint();
    } else {
        QImage kare(size(), QImage::Format_ARGB32_Premultiplied);
        render(&kare);
    }
    ++_cizilenKare;
    // exchange empties the queue before any callback runs, so a callback that calls sonrakiKarede
    // waits for the following frame.
    for (auto& is : std::exchange(_kareSonrasi, {})) {
        is();
    }
}

} // namespace zarvo
