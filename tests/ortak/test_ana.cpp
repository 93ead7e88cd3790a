#include <QApplication>
#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widget tests need a QApplication; the offscreen platform (set by CTest) lets every test
    // have one without a display.
    std::unique_ptr<QCoreApplication> uygulama;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        uygulama = std::make_unique<QApplication>(argc, argv);
    } else {
        uygulama = std::make_unique<QCoreApplication>(argc, argv);
    }
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
