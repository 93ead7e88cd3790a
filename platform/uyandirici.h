#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace zarvo {

// Lets a coroutine wait for the first of several signals, with a deadline. Connect each signal to
// `uyandir` with `baglam()` as the context object (so the connection ends with the waiter), then
// `co_await bekle(sure)`.
class Uyandirici {
public:
    Uyandirici();
    Uyandirici(const Uyandirici&) = delete;
    Uyandirici& operator=(const Uyandirici&) = delete;

    QObject* baglam() { return &_zamanlayici; }
    void uyandir();
    // True when `uyandir` was called (before or during the wait), false when `sure` ran out first.
    // A wait after a wake-up returns at once; each wait consumes the wake-up.
    QCoro::Task<bool> bekle(std::chrono::milliseconds sure);

private:
    QTimer _zamanlayici;
    bool _uyandi = false;
};

} // namespace zarvo
