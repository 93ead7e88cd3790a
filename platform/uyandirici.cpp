#include "platform/uyandirici.h"

#include <qcoro/qcorotimer.h>

namespace zarvo {

Uyandirici::Uyandirici() {
    _zamanlayici.setSingleShot(true);
}

void Uyandirici::uyandir() {
    _uyandi = true;
    if (_zamanlayici.isActive()) {
        // The waiting coroutine resumes on the timer's next (immediate) timeout.
        _zamanlayici.start(0);
    }
}

QCoro::Task<bool> Uyandirici::bekle(std::chrono::milliseconds sure) {
    if (!_uyandi) {
        _zamanlayici.start(sure);
        co_await _zamanlayici;
    }
    const bool uyandi = _uyandi;
    _uyandi = false;
    co_return uyandi;
}

} // namespace zarvo
