#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <string>

class QPixmap;
class QWidget;

namespace zarvo::test {

// The folder in the build tree where screen tests leave their screenshots
// (build/ekran_goruntuleri).
QString ekranGoruntusuKlasoru();

// Saves what `gorunum` shows (with its children) as <ad>.png in that folder and returns the
// file's path; `ad` may hold a subfolder ("ayarlar/ar"). Fails the running test when the picture
// cannot be saved.
QString ekranGoruntusuKaydet(QWidget* gorunum, const QString& ad);
// The same for a picture taken otherwise (a grab of the whole screen).
QString ekranGoruntusuKaydet(const QPixmap& resim, const QString& ad);

// A PNG of one colour with a letter, as a provider's logo or poster served over loopback.
std::string resimPng(QSize boyut, QColor renk, const QString& harf);

} // namespace zarvo::test
