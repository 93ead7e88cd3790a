/*
 * Helpers that the player's views share: a colour from a packed ARGB value, a plain-text label
 * coloured through a stylesheet, a horizontal row with no margins, and a rounded progress bar
 * painted onto a caller's painter.
 */
#include "app/oynatici/gorunum_araclari.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace zarvo {

QColor rgba(QRgb r) {
    return QColor::fromRgba(r);
}

QLabel* yazi(const QString& metin, const QFont& font, QRgb renk, QWidget* ust, int enFazlaSatir) {
    auto* etiket = new QLabel(metin, ust);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setFont(font);
    // HexArgb keeps the alpha in the stylesheet colour, so half-transparent text stays
    // half-transparent.
    etiket->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(rgba(renk).name(QColor::HexArgb)));
    if (enFazlaSatir > 0) {
        etiket->setWordWrap(true);
        // The extra 2 pixels leave room below the last line; for example, a line spacing of 18
        // with 2 lines gives a cap of 38.
        etiket->setMaximumHeight(QFontMetrics(font).lineSpacing() * enFazlaSatir + 2);
    }
    return etiket;
}

QHBoxLayout* satirYerlesimi(int aralik) {
    auto* y = new QHBoxLayout;
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(aralik);
    return y;
}

void ilerlemeBoya(QPainter& boya, QRectF alan, double oran, QColor renk) {
    boya.setPen(Qt::NoPen);
    boya.setBrush(QColor(255, 255, 255, 40));
    // A radius of half the height gives the track round ends.
    boya.drawRoundedRect(alan, alan.height() / 2, alan.height() / 2);
    QRectF dolu = alan;
    // The ratio is clamped, so 1.3 fills the whole width and -0.2 fills none.
    dolu.setWidth(alan.width() * std::clamp(oran, 0.0, 1.0));
    boya.setBrush(renk);
    boya.drawRoundedRect(dolu, alan.height() / 2, alan.height() / 2);
}

} // namespace zarvo
