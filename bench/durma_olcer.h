#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace zarvo::bench {

// The longest the user-interface thread went without running its 1 ms timer, and the processor
// time the thread used in the longest such gap (on a loaded machine most of a gap can be the thread
// waiting for a processor).
class DurmaOlcer {
public:
    DurmaOlcer() {
        _sayac.setTimerType(Qt::PreciseTimer);
        _sayac.setInterval(1);
        QObject::connect(&_sayac, &QTimer::timeout, [this] {
            const qint64 islemci = islemciNs();
            if (_son.nsecsElapsed() > _enUzunNs) {
                _enUzunNs = _son.nsecsElapsed();
                _enUzunIslemciNs = islemci - _sonIslemciNs;
            }
            _son.start();
            _sonIslemciNs = islemci;
        });
        _son.start();
        _sonIslemciNs = islemciNs();
        _sayac.start();
    }
    double enUzunMs() const { return double(std::max(_enUzunNs, _son.nsecsElapsed())) / 1e6; }
    // Asked on the thread measured, like `enUzunMs`, which counts the gap still open.
    double enUzunIslemciMs() const {
        return double(_son.nsecsElapsed() > _enUzunNs ? islemciNs() - _sonIslemciNs : _enUzunIslemciNs) / 1e6;
    }

private:
    static qint64 islemciNs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }

    QTimer _sayac;
    QElapsedTimer _son;
    qint64 _enUzunNs = 0;
    qint64 _sonIslemciNs = 0;
    qint64 _enUzunIslemciNs = 0;
};

} // namespace zarvo::bench
