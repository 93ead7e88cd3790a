#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

namespace zarvo {

// Passes on a stream of changes at most once a window: the first change at once, the changes
// that come inside a window as one call at its end. So the latest value is always delivered,
// also when no further change follows it (a transfer that stalls). `bildir` reads the current
// value itself. Lives in the thread that creates it; a pending call dies with it.
class AralikliBildirici {
public:
    AralikliBildirici(std::chrono::milliseconds aralik, std::function<void()> bildir);
    AralikliBildirici(const AralikliBildirici&) = delete;
    AralikliBildirici& operator=(const AralikliBildirici&) = delete;

    void degisti();
    // Delivers at once, in or out of a window (a final value), and starts a new window.
    void hemenBildir();

private:
    void _pencereBitti();

    std::function<void()> _bildir;
    QTimer _zamanlayici;
    bool _bekleyen = false;
};

} // namespace zarvo
