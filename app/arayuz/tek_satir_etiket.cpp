#include "app/arayuz/tek_satir_etiket.h"

#include "app/arayuz/tema.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace zarvo {

QFont pikselYazisi(qreal piksel, QFont::Weight kalinlik) {
    QFont yazi;
    if (piksel == std::floor(piksel)) {
        yazi.setPixelSize(std::max(1, int(piksel)));
    } else {
        // Qt lays out at 96 logical dots per inch: a point is 4/3 of a logical pixel.
        yazi.setPointSizeF(piksel * 0.75);
    }
    yazi.setWeight(kalinlik);
    return yazi;
}

TekSatirEtiket::TekSatirEtiket(QWidget* ust)
    : TekSatirEtiket({}, QFont(), QColor::fromRgba(renk::yazi), ust) {}

TekSatirEtiket::TekSatirEtiket(const QString& metin, const QFont& yazi, QColor renk, QWidget* ust)
    : QWidget(ust), _metin(metin), _renk(renk) {
    setFont(yazi);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TekSatirEtiket::metinAta(const QString& metin) {
    if (metin == _metin) {
        return;
    }
    _metin = metin;
    updateGeometry();
    update();
}

void TekSatirEtiket::renkAta(QColor renk) {
    _renk = renk;
    update();
}

QString TekSatirEtiket::gorunenMetin() const {
    return fontMetrics().elidedText(_metin, Qt::ElideRight, width());
}

QSize TekSatirEtiket::sizeHint() const {
    const QFontMetrics olcu = fontMetrics();
    return {olcu.horizontalAdvance(_metin) + 1, olcu.height()};
}

QSize TekSatirEtiket::minimumSizeHint() const {
    const QFontMetrics olcu = fontMetrics();
    return {std::min(sizeHint().width(), olcu.horizontalAdvance(QStringLiteral("…")) * 2), olcu.height()};
}

void TekSatirEtiket::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setPen(_renk);
    boya.drawText(rect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, gorunenMetin());
}

void TekSatirEtiket::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QWidget::changeEvent(olay);
}

} // namespace zarvo
