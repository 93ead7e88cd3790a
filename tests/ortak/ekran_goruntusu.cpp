#include "tests/ortak/ekran_goruntusu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace zarvo::test {

QString ekranGoruntusuKlasoru() {
    return QStringLiteral(ZARVO_EKRAN_GORUNTULERI);
}

QString ekranGoruntusuKaydet(QWidget* gorunum, const QString& ad) {
    // Pending layouts and paints first, so the picture shows the view as the user would see it.
    QCoreApplication::processEvents();
    return ekranGoruntusuKaydet(gorunum->grab(), ad);
}

QString ekranGoruntusuKaydet(const QPixmap& resim, const QString& ad) {
    const QString yol = QDir(ekranGoruntusuKlasoru()).filePath(ad + QStringLiteral(".png"));
    QDir().mkpath(QFileInfo(yol).path());
    EXPECT_FALSE(resim.isNull()) << ad.toStdString();
    EXPECT_TRUE(resim.save(yol)) << yol.toStdString();
    return yol;
}

} // namespace zarvo::test
