#pragma once

#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>

namespace zarvo {

// A timer of a `Saat`: runs its work once, or every period, when that clock gets there.
class Zamanlayici {
public:
    virtual ~Zamanlayici() = default;
    // Arms it anew: `sure` from now, and again every `sure` when `tekrarli`.
    virtual void baslat(std::chrono::milliseconds sure, bool tekrarli = false) = 0;
    virtual void durdur() = 0;
    virtual bool calisiyor() const = 0;
};

// The time the player reads and the timers it arms: the wall clock with Qt's timers, or in tests
// a clock the test moves itself, so that what a timer decides never depends on how busy the
// machine is.
class Saat {
public:
    virtual ~Saat() = default;
    virtual QDateTime simdi() const = 0;
    // A timer that runs `is` on the user-interface thread, never after it was destroyed.
    virtual std::unique_ptr<Zamanlayici> zamanlayici(std::function<void()> is) = 0;

    // The wall clock, shared by every panel that is given no other.
    static std::shared_ptr<Saat> duvar();
};

} // namespace zarvo
