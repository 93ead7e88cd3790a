#pragma once

#include "app/arayuz/tema.h"

#include <QString>

class QLabel;
class QWidget;

namespace zarvo {

// A plain-text label of the screens in a text style and a colour of the palette.
QLabel* yaziEtiketi(YaziStili stil, QRgb renk, const QString& metin = {});

// Gives `gorunum`'s text the colour `renk`.
void yaziRengiVer(QWidget* gorunum, QRgb renk);

} // namespace zarvo
