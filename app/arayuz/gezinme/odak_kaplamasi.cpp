/*
 * Draws a focus frame, and wraps a tile so that the frame appears over it while a focus node has
 * focus. The wrapper filters FocusIn and FocusOut on the node and shows or hides a transparent
 * child frame widget. That widget is kept above the wrapped view and sized to the wrapper. Both it
 * and other callers paint through odakCercevesiCiz.
 */
#include "app/arayuz/gezinme/odak_kaplamasi.h"

#include "app/arayuz/tema.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace zarvo {

namespace {

// The frame itself: a child above the wrapped view, so it stays visible over pictures.
class OdakCercevesi : public QWidget {
public:
    OdakCercevesi(std::optional<qreal> yaricap, QWidget* ust) : QWidget(ust), _yaricap(yaricap) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter boya(this);
        odakCercevesiCiz(boya, rect(), _yaricap);
    }

private:
    std::optional<qreal> _yaricap;
};

} // namespace

void odakCercevesiCiz(QPainter& boya, const QRectF& alan, std::optional<qreal> yaricap) {
    boya.save();
    // Antialiasing is on only for rounded corners, so square edges stay on whole pixels.
    boya.setRenderHint(QPainter::Antialiasing, yaricap.has_value());
    const qreal k = odakCercevesiKalinligi;
    // The pen is centred on the path: half its width inside the bounds keeps all of it inside.
    const QRectF ic = alan.adjusted(k / 2, k / 2, -k / 2, -k / 2);
    QPen kalem(QColor::fromRgba(renk::yazi), k);
    kalem.setJoinStyle(Qt::MiterJoin);
    boya.setPen(kalem);
    boya.setBrush(Qt::NoBrush);
    if (yaricap) {
        // The radius shrinks by half the pen width so the stroke's outer edge follows the
        // requested radius; a radius under half the pen width gives square corners.
        const qreal r = std::max<qreal>(0, *yaricap - k / 2);
        boya.drawRoundedRect(ic, r, r);
    } else {
        boya.drawRect(ic);
    }
    boya.restore();
}

OdakKaplamasi::OdakKaplamasi(const Kurucu& builder, std::optional<qreal> borderRadius, QWidget* focusNode,
                             QWidget* ust)
    : QAbstractButton(ust), _borderRadius(borderRadius), _dugum(focusNode ? focusNode : this) {
    // Without a given node the wrapper is its own node and takes focus; with one, it stays out of
    // the focus chain.
    setFocusPolicy(focusNode ? Qt::NoFocus : Qt::StrongFocus);
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(0);
    if (QWidget* icerik = builder(_dugum)) {
        yerlesim->addWidget(icerik);
    }
    _cerceve = new OdakCercevesi(borderRadius, this);
    // Raised after the content is added so it paints above it; _degisti raises it again each time
    // it is shown or hidden.
    _cerceve->raise();
    _dugum->installEventFilter(this);
}

OdakKaplamasi::~OdakKaplamasi() {
    // QPointer turns _dugum null if the node was destroyed first, so removal is skipped then.
    if (_dugum && _dugum != this) {
        _dugum->removeEventFilter(this);
    }
}

bool OdakKaplamasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _dugum && (olay->type() == QEvent::FocusIn || olay->type() == QEvent::FocusOut)) {
        _degisti();
    }
    return QAbstractButton::eventFilter(nesne, olay);
}

void OdakKaplamasi::_degisti() {
    const bool odakta = _dugum && _dugum->hasFocus();
    if (odakta == _odakta) {
        return;
    }
    _odakta = odakta;
    _cerceve->setVisible(_odakta);
    _cerceve->raise();
}

void OdakKaplamasi::resizeEvent(QResizeEvent* olay) {
    QAbstractButton::resizeEvent(olay);
    // The frame covers the whole wrapper after every resize.
    _cerceve->setGeometry(rect());
}

} // namespace zarvo
