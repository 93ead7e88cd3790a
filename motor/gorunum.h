#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace zarvo {

// The engine's view: a widget that the host places in its window and that holds the app's root
// view. A frame is drawn when one was asked for and the app has given its root view: on the
// screen while the window is shown, off the screen while it is still hidden, so that the host
// can wait for the first frame before it shows the window.
class Gorunum : public QWidget {
    Q_OBJECT
public:
    explicit Gorunum(QSize boyut, QWidget* ust = nullptr);

    // The app's root view fills the view; the view owns it. Asks for a frame.
    void kokAta(QWidget* kok);
    QWidget* kok() const { return _kok; }
    // Deletes the root view (the engine stops the app).
    void kokuKaldir();

    // The native window of the view (made native on first use).
    WId pencereTutamaci() { return winId(); }

    void kareIste();
    // Runs once, after the next frame is drawn.
    void sonrakiKarede(std::function<void()> is);
    int cizilenKareSayisi() const { return _cizilenKare; }

private:
    void _kareCiz();

    QPointer<QWidget> _kok;
    bool _kareIstendi = false;
    int _cizilenKare = 0;
    std::vector<std::function<void()>> _kareSonrasi;
};

} // namespace zarvo
