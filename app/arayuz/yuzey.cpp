/*
 * Yuzey keeps a fill colour, an optional inner border and a corner radius, and paints them as one
 * antialiased rounded rectangle. Each setter stores its value and calls update(), so the change
 * appears on the next paint event.
 */
#include "app/arayuz/yuzey.h"

#include <QPainter>

namespace zarvo {

Yuzey::Yuzey(QColor zemin, std::optional<Kenar> kenar, qreal yaricap, QWidget* ust)
    : QWidget(ust), _zemin(zemin), _kenar(kenar), _yaricap(yaricap) {}

void Yuzey::zeminAta(QColor zemin) {
    _zemin = zemin;
    update();
}

void Yuzey::kenarAta(std::optional<Kenar> kenar) {
    _kenar = kenar;
    update();
}

void Yuzey::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    const qreal k = _kenar ? _kenar->kalinlik : 0;
    // Insetting by half the pen width keeps the whole stroke inside the widget: a 1 px border is
    // centred on a rectangle that starts at 0.5.
    const QRectF alan = QRectF(rect()).adjusted(k / 2, k / 2, -k / 2, -k / 2);
    if (_kenar && k > 0) {
        boya.setPen(QPen(QColor::fromRgba(_kenar->renk), k));
    } else {
        boya.setPen(Qt::NoPen);
    }
    boya.setBrush(_zemin);
    // The radius is capped at half the shorter side, then reduced by half the stroke: 40 by 20
    // with radius 12 and a 1 px border gives min(12, 10) - 0.5 = 9.5.
    const qreal r = std::min(_yaricap, std::min(width(), height()) / 2.0) - k / 2;
    boya.drawRoundedRect(alan, std::max<qreal>(0, r), std::max<qreal>(0, r));
}

} // namespace zarvo
