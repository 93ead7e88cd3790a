/*
 * A bottom sheet built on SoruDiyalogu: the constructor wraps the content in a scroll area inside
 * a frameless, translucent dialog; yerlestir sizes and places it against the window; showEvent
 * passes the focus into the content; and paintEvent draws the rounded surface and its grip. goster
 * waits on sor until the dialog closes.
 */
#include "app/arayuz/alt_panel.h"

#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/tema.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zarvo {

AltPanel::AltPanel(QWidget* baglam, QWidget* icerik)
    : SoruDiyalogu(baglam ? baglam->window() : nullptr), _icerik(icerik) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* kaydirma = kaydirmaAlani(this);
    kaydirma->setWidget(icerik);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither background is filled, so the rounded surface painted by paintEvent shows through.
    kaydirma->viewport()->setAutoFillBackground(false);
    icerik->setAutoFillBackground(false);
    auto* sutun = new QVBoxLayout(this);
    // Room above for the grip.
    sutun->setContentsMargins(0, 22, 0, 8);
    sutun->addWidget(kaydirma);
}

QCoro::Task<> AltPanel::goster() {
    co_await sor();
}

void AltPanel::yerlestir() {
    QWidget* pencere = parentWidget() ? parentWidget()->window() : nullptr;
    if (!pencere) {
        return;
    }
    const QRect alan(pencere->mapToGlobal(QPoint(0, 0)), pencere->size());
    const int genislik = std::min(alan.width(), 640);
    const int icerikYuksekligi =
        _icerik->hasHeightForWidth() ? _icerik->heightForWidth(genislik) : _icerik->sizeHint().height();
    // The 30 pixels are the layout's 22 above plus 8 below. Content 400 high in a window 600 high
    // gives min(430, 360) = 360, and the rest of the content scrolls.
    const int yukseklik = std::min(icerikYuksekligi + 30, alan.height() * 3 / 5);
    setGeometry(alan.x() + (alan.width() - genislik) / 2, alan.bottom() + 1 - yukseklik, genislik, yukseklik);
}

void AltPanel::showEvent(QShowEvent* olay) {
    SoruDiyalogu::showEvent(olay);
    if (QWidget* ilk = ilkOdaklanabilir(_icerik)) {
        ilk->setFocus(Qt::OtherFocusReason);
    }
}

void AltPanel::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    // Rounded at the top only: the lower corners lie below the window's edge.
    QPainterPath yol;
    yol.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 16, 16);
    boya.fillPath(yol, QColor::fromRgba(renk::yuzey));
    boya.setPen(Qt::NoPen);
    boya.setBrush(QColor::fromRgba(renk::cizgi));
    boya.drawRoundedRect(QRectF(width() / 2.0 - 18, 9, 36, 4), 2, 2);
}

} // namespace zarvo
