#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace zarvo::bench {

// The longest the user-interface thread went without running its 1 ms timer.
class DurmaOlcer {
public:
    DurmaOlcer() {
        _sayac.setTimerType(Qt::PreciseTimer);
        _sayac.setInterval(1);
        QObject::connect(&_sayac, &QTimer::timeout, [this] {
            _enUzunNs = std::max(_enUzunNs, _son.nsecsElapsed());
            _son.start();
        });
        _son.start();
        _sayac.start();
    }
    double enUzunMs() const { return double(std::max(_enUzunNs, _son.nsecsElapsed())) / 1e6; }

private:
    QTimer _sayac;
    QElapsedTimer _son;
    qint64 _enUzunNs = 0;
};

} // namespace zarvo::bench
