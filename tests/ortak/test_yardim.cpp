#include "tests/ortak/test_yardim.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace zarvo::test {

bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure) {
    QDeadlineTimer son(sure);
    while (!kosul()) {
        if (son.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

std::runtime_error ayrinti::zamanAsimi(std::chrono::milliseconds sure) {
    return std::runtime_error("the awaited task did not complete within " + std::to_string(sure.count()) +
                              " ms");
}

QString fixtureYolu(const QString& ad) {
    return QDir(qEnvironmentVariable("ZARVO_FIXTURES")).filePath(ad);
}

qint64 tepeBellek() {
    QFile durum(QStringLiteral("/proc/self/status"));
    if (!durum.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& satir : durum.readAll().split('\n')) {
        if (satir.startsWith("VmHWM:")) {
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

QString corpusKlasoru() {
    return qEnvironmentVariable("ZARVO_CORPUS");
}

} // namespace zarvo::test
