#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>

#ifdef ZARVO_TEST_ARAYUZ
#include <QApplication>
#endif

// The tests of the core run inside a QCoreApplication and link no widgets; the tests of the user
// interface, built with ZARVO_TEST_ARAYUZ, get a QApplication (on the offscreen platform that
// CTest sets, or under a virtual X server).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef ZARVO_TEST_ARAYUZ
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const auto uygulama = std::make_unique<QApplication>(argc, argv);
#else
    const auto uygulama = std::make_unique<QCoreApplication>(argc, argv);
#endif
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
