#include "tests/ortak/test_yardim.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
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

QString fixtureYolu(const QString& ad) {
    return QDir(qEnvironmentVariable("ZARVO_FIXTURES")).filePath(ad);
}

QString corpusKlasoru() {
    return qEnvironmentVariable("ZARVO_CORPUS");
}

} // namespace zarvo::test
