#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QFont;
class QHBoxLayout;
class QLabel;
class QPainter;
class QWidget;

namespace zarvo {

// Small pieces the player's views draw with.

QColor rgba(QRgb r);

// A plain-text label in `font` and `renk` on no background; with `enFazlaSatir`, wrapped and at
// most that many lines high.
QLabel* yazi(const QString& metin, const QFont& font, QRgb renk, QWidget* ust, int enFazlaSatir = 0);

QHBoxLayout* satirYerlesimi(int aralik = 8);

// A rounded progress bar over `alan`, filled to `oran` in `renk`.
void ilerlemeBoya(QPainter& boya, QRectF alan, double oran, QColor renk);

} // namespace zarvo
