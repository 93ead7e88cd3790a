#pragma once

#include "app/arayuz/tema.h"

#include <QString>
#include <utility>

class QBoxLayout;
class QLabel;
class QWidget;

namespace zarvo {

// A plain-text label of the screens and the player in a text style (or a font) and a colour of
// the palette. The colour goes into the label's palette: a style sheet's colour would also win
// over the colours its owner's palette gives it later.
QLabel* yaziEtiketi(YaziStili stil, QRgb renk, const QString& metin = {});
QLabel* yaziEtiketi(const QFont& yazi, QRgb renk, const QString& metin = {}, QWidget* ust = nullptr);

// A centred, wrapping heading in `baslikStili`, semi-bold, and the muted body text under it, both
// added to `sutun`.
std::pair<QLabel*, QLabel*> baslikVeAciklamaEkle(QBoxLayout* sutun, YaziStili baslikStili);

// Fills `gorunum`'s background (and a scroll area's view) with `renk` from its palette, where a
// style sheet would also override the colours of everything on it.
void zeminVer(QWidget* gorunum, QRgb renk);

} // namespace zarvo
