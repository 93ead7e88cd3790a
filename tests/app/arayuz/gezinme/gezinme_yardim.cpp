#include "tests/app/arayuz/gezinme/gezinme_yardim.h"

#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/tema.h"

#include <QApplication>
#include <QTest>

namespace zarvo::test {

void PencereTesti::SetUp() {
    temayiKur(zarvoTemasi());
    OdakGezgini::kur();
    pencere = new QWidget;
    pencere->resize(800, 600);
}

void PencereTesti::TearDown() {
    delete pencere;
    // Pages that left a stack are deleted later; they go now, before the services the test's
    // fixture holds, or a player or read still pending in them would reach a service that is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PencereTesti::goster() {
    pencere->show();
    pencere->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pencere));
}

void PencereTesti::bas(int tus, Qt::KeyboardModifiers kip) {
    QWidget* aktif = QApplication::activeWindow();
    ASSERT_NE(aktif, nullptr);
    QTest::keyClick(aktif->windowHandle(), Qt::Key(tus), kip);
}

QColor PencereTesti::renkte(QWidget* w, QPoint nokta) {
    const QImage resim = w->window()->grab().toImage();
    return resim.pixelColor(w->mapTo(w->window(), nokta));
}

} // namespace zarvo::test
