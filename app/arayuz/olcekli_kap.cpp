#include "app/arayuz/olcekli_kap.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLayout>
#include <algorithm>

namespace zarvo {

OlcekliKap::OlcekliKap(QWidget* icerik, int enAzGenislik, int yanPay, QWidget* ust)
    : QGraphicsView(ust), _icerik(icerik), _enAzGenislik(enAzGenislik), _yanPay(yanPay) {
    setScene(new QGraphicsScene(this));
    _vekil = scene()->addWidget(icerik);
    _vekil->setLayoutDirection(layoutDirection());
    // The content keeps the size it is given; when what it holds changes, it is fitted again.
    icerik->installEventFilter(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setStyleSheet(QStringLiteral("QGraphicsView { background: transparent; }"));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    _odakAlmayiAta();
    // A drop-down's list opens in the scene as an item of its own; once it closes the scene holds no
    // focus item, and the keys would stop at the view. The content takes the focus back, and with
    // it the widget that had it (the drop-down).
    connect(scene(), &QGraphicsScene::focusItemChanged, this,
            [this](QGraphicsItem* yeni, QGraphicsItem* eski) {
                if (!yeni && eski && eski != _vekil && hasFocus()) {
                    _vekil->setFocus(Qt::PopupFocusReason);
                }
            });
}

// A scene's items keep the direction they were made with; the content is drawn in the view's,
// so that a label aligned to its leading edge stands there (Qt's painter mirrors by the item's).
void OlcekliKap::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LayoutDirectionChange) {
        _vekil->setLayoutDirection(layoutDirection());
    }
    QGraphicsView::changeEvent(olay);
}

void OlcekliKap::resizeEvent(QResizeEvent* olay) {
    QGraphicsView::resizeEvent(olay);
    sigdir(_enAzGenislik);
}

bool OlcekliKap::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _icerik && olay->type() == QEvent::LayoutRequest) {
        sigdir(_enAzGenislik);
        _odakAlmayiAta();
    }
    return QGraphicsView::eventFilter(nesne, olay);
}

// Tab stops at the view only to go on into the content; with no control there it would stop on
// nothing and show no mark.
void OlcekliKap::_odakAlmayiAta() {
    const QList<QWidget*> icindekiler = _icerik->findChildren<QWidget*>();
    const bool denetimVar = std::any_of(icindekiler.begin(), icindekiler.end(), [this](const QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(_icerik);
    });
    setFocusPolicy(denetimVar ? Qt::StrongFocus : Qt::NoFocus);
}

void OlcekliKap::sigdir(int enAzGenislik) {
    _enAzGenislik = enAzGenislik;
    const int kullanilabilir = std::max(1, width() - 2 * _yanPay);
    // Never narrower than the content can be laid out: what does not fit is scaled, never cut.
    const int genislik = std::max({kullanilabilir, _enAzGenislik, _icerik->minimumSizeHint().width()});
    const QLayout* duzen = _icerik->layout();
    const int yukseklik = std::max(1, duzen && duzen->hasHeightForWidth() ? duzen->heightForWidth(genislik)
                                                                          : _icerik->sizeHint().height());
    _vekil->resize(genislik, yukseklik);
    const qreal olcek = std::min({1.0, qreal(kullanilabilir) / genislik, qreal(height()) / yukseklik});
    setTransform(QTransform::fromScale(olcek, olcek));
    setSceneRect(0, 0, genislik, yukseklik);
}

} // namespace zarvo
