#include "platform/uyandirici.h"

#include "platform/tek_sinyal.h"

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
        TekSinyal zamani(&_zamanlayici, &QTimer::timeout);
        _zamanlayici.start(sure);
        co_await zamani;
    }
    const bool uyandi = _uyandi;
    _uyandi = false;
    co_return uyandi;
}

} // namespace zarvo
