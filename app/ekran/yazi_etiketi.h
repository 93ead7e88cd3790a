#pragma once

#include "app/arayuz/tema.h"

#include <QString>
#include <utility>

class QBoxLayout;
class QLabel;
class QWidget;

namespace zarvo {

// A plain-text label of the screens in a text style and a colour of the palette.
QLabel* yaziEtiketi(YaziStili stil, QRgb renk, const QString& metin = {});

// A centred, wrapping heading in `baslikStili`, semi-bold, and the muted body text under it, both
// added to `sutun`.
std::pair<QLabel*, QLabel*> baslikVeAciklamaEkle(QBoxLayout* sutun, YaziStili baslikStili);

// Gives `gorunum`'s text the colour `renk`.
void yaziRengiVer(QWidget* gorunum, QRgb renk);

} // namespace zarvo
