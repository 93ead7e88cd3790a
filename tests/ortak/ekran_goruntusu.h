#pragma once

#include <QString>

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

} // namespace zarvo::test
