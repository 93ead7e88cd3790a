#include "tests/app/arayuz/gezinme/gezinme_yardim.h"

#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/tema.h"

#include <QApplication>
#include <QHash>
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

QRgb yaziRengi(const QWidget* w) {
    const QImage resim = w->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect alan = QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()).intersected(resim.rect());
    QHash<QRgb, int> sayilar;
    for (int y = alan.top(); y <= alan.bottom(); ++y) {
        for (int x = alan.left(); x <= alan.right(); ++x) {
            ++sayilar[resim.pixel(x, y)];
        }
    }
    QRgb zemin = 0;
    int enCok = -1;
    for (auto i = sayilar.cbegin(); i != sayilar.cend(); ++i) {
        if (i.value() > enCok) {
            enCok = i.value();
            zemin = i.key();
        }
    }
    const auto uzaklik = [zemin](QRgb c) {
        return std::abs(qRed(c) - qRed(zemin)) + std::abs(qGreen(c) - qGreen(zemin)) +
               std::abs(qBlue(c) - qBlue(zemin));
    };
    QRgb yazi = zemin;
    for (auto i = sayilar.cbegin(); i != sayilar.cend(); ++i) {
        if (uzaklik(i.key()) > uzaklik(yazi)) {
            yazi = i.key();
        }
    }
    return yazi;
}

::testing::AssertionResult yaziRengindeCizilir(const QWidget* w, QRgb renk) {
    const QRgb cizilen = yaziRengi(w);
    const int fark = std::abs(qRed(cizilen) - qRed(renk)) + std::abs(qGreen(cizilen) - qGreen(renk)) +
                     std::abs(qBlue(cizilen) - qBlue(renk));
    if (fark <= 30) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "drawn in " << QColor(cizilen).name().toStdString() << ", asked "
                                         << QColor(renk).name().toStdString();
}

} // namespace zarvo::test
