/*
 * Saves screenshots of widgets, or of pixmaps taken elsewhere, as PNG files under a folder fixed
 * at build time. It also paints small one-colour PNG images with a centred letter for tests to
 * serve. A failed save is reported as a non-fatal test failure, and the path is returned either
 * way.
 */
#include "tests/ortak/ekran_goruntusu.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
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
    // Creates any subfolder given in `ad` before saving.
    QDir().mkpath(QFileInfo(yol).path());
    EXPECT_FALSE(resim.isNull()) << ad.toStdString();
    EXPECT_TRUE(resim.save(yol)) << yol.toStdString();
    return yol;
}

std::string resimPng(QSize boyut, QColor renk, const QString& harf) {
    QImage resim(boyut, QImage::Format_ARGB32);
    resim.fill(renk);
    QPainter p(&resim);
    p.setPen(Qt::white);
    QFont yazi = p.font();
    // The letter is half the image's height, for example 32 pixels for a 64-pixel-high image.
    yazi.setPixelSize(boyut.height() / 2);
    p.setFont(yazi);
    p.drawText(resim.rect(), Qt::AlignCenter, harf);
    // The painter is ended before the image is encoded, so all drawing is finished.
    p.end();
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return bayt.toStdString();
}

} // namespace zarvo::test
