// The zarvo executable where Windows is not: opens the main window, starts the engine with the
// app from the "data" folder beside the executable, and runs until the window is closed.
#include "motor/veri_klasoru.h"
#include "runner/konak_pencere.h"

#include <QApplication>
#include <QDir>
#include <clocale>

int main(int argc, char** argv) {
    QApplication uygulama(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the player library needs C number formatting

    std::vector<std::string> argumanlar;
    const QStringList komutSatiri = QCoreApplication::arguments();
    for (qsizetype i = 1; i < komutSatiri.size(); ++i) {
        argumanlar.push_back(komutSatiri[i].toStdString());
    }
    QString veri = QDir(QCoreApplication::applicationDirPath()).filePath(zarvo::veri_klasoru::ad);
    zarvo::KonakPencere pencere(zarvo::MotorProjesi::veriKlasorunden(veri, std::move(argumanlar)));
    if (!pencere.olustur("Zarvo", QPoint(10, 10), QSize(1280, 720))) {
        return 1;
    }
    return uygulama.exec();
}
