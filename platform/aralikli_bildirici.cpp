/*
 * Throttles change notices with one single-shot timer: a change outside a window calls at once and
 * opens one, while changes inside it set a flag that the window's end turns into one call.
 */
#include "platform/aralikli_bildirici.h"

namespace zarvo {

AralikliBildirici::AralikliBildirici(std::chrono::milliseconds aralik, std::function<void()> bildir)
    : _bildir(std::move(bildir)) {
    _zamanlayici.setSingleShot(true);
    _zamanlayici.setInterval(aralik);
    QObject::connect(&_zamanlayici, &QTimer::timeout, &_zamanlayici, [this] { _pencereBitti(); });
}

void AralikliBildirici::degisti() {
    if (_zamanlayici.isActive()) {
        _bekleyen = true;
        return;
    }
    hemenBildir();
}

void AralikliBildirici::hemenBildir() {
    _bekleyen = false;
    // The window starts before the call, so a change made inside `_bildir` is held for the
    // window's end.
    _zamanlayici.start();
    _bildir();
}

void AralikliBildirici::_pencereBitti() {
    if (_bekleyen) {
        hemenBildir();
    }
}

} // namespace zarvo
