/*
 * A 48-pixel round accent button whose showing and hiding are fades of its painting opacity,
 * driven by one animation. Each animation step stores the value and repaints, and the widget is
 * really hidden only when a fade to invisible ends. `ata` sets the icon and uses the label as both
 * tooltip and accessible name.
 */
#include "app/oynatici/yuvarlak_dugme.h"

#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/oynatici/gorunum_araclari.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zarvo {

namespace {

constexpr int solmaMs = 220;

} // namespace

YuvarlakDugme::YuvarlakDugme(QWidget* ust) : QAbstractButton(ust) {
    setObjectName(QStringLiteral("yuvarlakDugme"));
    setFixedSize(48, 48);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    _solma = new QVariantAnimation(this);
    _solma->setDuration(solmaMs);
    connect(_solma, &QVariantAnimation::valueChanged, this, [this](const QVariant& deger) {
        _saydamlik = deger.toReal();
        update();
    });
    connect(_solma, &QVariantAnimation::finished, this, [this] {
        // `_gorunur` is read when the fade ends, so a show that arrived during a fade-out keeps
        // the button shown.
        if (!_gorunur) {
            hide();
        }
    });
}

void YuvarlakDugme::ata(const QString& ikon, const QString& etiket) {
    _ikon = ikon;
    setToolTip(etiket);
    setAccessibleName(etiket);
    update();
}

void YuvarlakDugme::gorunurAta(bool gorunur) {
    if (gorunur == _gorunur) {
        return;
    }
    _gorunur = gorunur;
    // While fading out or hidden, clicks pass through to what lies below, and focus is dropped so
    // a fading button cannot be triggered.
    setAttribute(Qt::WA_TransparentForMouseEvents, !gorunur);
    if (gorunur) {
        show();
    } else if (hasFocus()) {
        clearFocus();
    }
    // The fade restarts from the current opacity. A reversal at 0.4 towards visible runs from 0.4
    // to 1 over the full 220 ms rather than jumping.
    _solma->stop();
    _solma->setStartValue(_saydamlik);
    _solma->setEndValue(gorunur ? 1.0 : 0.0);
    _solma->start();
}

void YuvarlakDugme::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    boya.setOpacity(_saydamlik);
    const QRectF alan = QRectF(rect()).adjusted(4, 4, -4, -4);
    QColor parilti = rgba(renk::vurgu);
    // Three rings grow outward by 3, 2 and 1 pixels with alpha 22, 44 and 66. The widest ring is
    // the faintest, and their overlaps fade the glow outward.
    for (int i = 3; i >= 1; --i) {
        parilti.setAlpha(22 * (4 - i));
        boya.setPen(Qt::NoPen);
        boya.setBrush(parilti);
        boya.drawEllipse(alan.adjusted(-i, -i, i, i));
    }
    boya.setBrush(rgba(renk::vurgu));
    boya.drawEllipse(alan);
    const int ikon = 24;
    // The 24-pixel icon is centred: on 48 pixels it starts at 12 on each axis.
    boya.drawPixmap(QRect((width() - ikon) / 2, (height() - ikon) / 2, ikon, ikon),
                    simgeResmi(_ikon, ikon, rgba(renk::zemin), devicePixelRatioF()));
    if (hasFocus()) {
        boya.setPen(QPen(rgba(renk::yazi), odakCercevesiKalinligi));
        boya.setBrush(Qt::NoBrush);
        boya.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

} // namespace zarvo
