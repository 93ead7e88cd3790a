/*
 * Shows a picture from an address inside a fixed box. adresAta first asks the loader's memory for
 * the picture at the box's device-pixel size. A hit is shown at once; a miss clears the picture
 * and starts _yukle in the background. Every address change increments _nesil, and _yukle drops
 * its result when the counter has moved on or the widget is gone. _resimKoy is where each new
 * picture is stored; it also shows or hides the owner's fallback view. paintEvent clips to the
 * rounded box and draws either the picture or, when there is no picture and no fallback view, the
 * fallback icon.
 */
#include "app/ortak/ag_gorseli.h"

#include "app/arayuz/olcu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "platform/gorev.h"

#include <QPainter>
#include <QPainterPath>

namespace zarvo {

AgGorseli::AgGorseli(QSize boyut, Sigdirma sigdirma, QWidget* ust, GorselYukleyici* yukleyici)
    : QWidget(ust), _yukleyici(yukleyici ? yukleyici : &GorselYukleyici::su()), _boyut(boyut),
      _sigdirma(sigdirma), _yedekSimge(QStringLiteral("image")), _yedekRenk(QColor::fromRgba(renk::soluk)) {
    setFixedSize(boyut);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AgGorseli::adresAta(const QString& adres) {
    // _adres starts empty, so the _nesil test lets a first call with an empty address still run
    // and show the fallback.
    if (_nesil > 0 && adres == _adres) {
        return;
    }
    _adres = adres;
    const quint64 nesil = ++_nesil;
    const QUrl url(adres);
    const QSize piksel(gorselPikseli(this, _boyut.width()), gorselPikseli(this, _boyut.height()));
    const QImage hazir = _yukleyici->bellekte(url, piksel);
    // On a miss this stores a null picture, so the fallback shows while the load runs.
    _resimKoy(hazir);
    if (!hazir.isNull()) {
        emit yuklendi(true);
        return;
    }
    arkaPlandaCalistir(_yukle(this, _yukleyici, url, piksel, nesil));
}

QCoro::Task<> AgGorseli::_yukle(QPointer<AgGorseli> self, QPointer<GorselYukleyici> yukleyici, QUrl adres,
                                QSize piksel, quint64 nesil) {
    if (!yukleyici) {
        co_return;
    }
    auto gorev = yukleyici->yukle(adres, piksel);
    const QImage resim = co_await std::move(gorev);
    if (!self || self->_nesil != nesil) {
        co_return;
    }
    self->_resimKoy(resim);
    emit self->yuklendi(!resim.isNull());
}

void AgGorseli::yedekSimgeAta(const QString& ad, qreal boyut, QColor renk) {
    _yedekSimge = ad;
    _yedekBoyut = boyut;
    _yedekRenk = renk;
    update();
}

void AgGorseli::yedekGorunumAta(QWidget* yedek) {
    // Deletes the previous fallback view; if it was already destroyed, the QPointer is null and
    // nothing is deleted.
    delete _yedek.data();
    _yedek = yedek;
    if (yedek) {
        yedek->setParent(this);
        yedek->setGeometry(rect());
        yedek->setVisible(!resimVar());
    }
    update();
}

void AgGorseli::koseYaricapiAta(qreal yaricap) {
    _yaricap = yaricap;
    update();
}

void AgGorseli::_resimKoy(const QImage& resim) {
    _resim = resim;
    if (_yedek) {
        _yedek->setVisible(resim.isNull());
    }
    update();
}

void AgGorseli::resizeEvent(QResizeEvent*) {
    if (_yedek) {
        _yedek->setGeometry(rect());
    }
}

void AgGorseli::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    boya.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath kutu;
    kutu.addRoundedRect(QRectF(rect()), _yaricap, _yaricap);
    boya.setClipPath(kutu);
    if (_resim.isNull()) {
        if (!_yedek) {
            boya.fillRect(rect(), QColor::fromRgba(renk::yuzeyUstu));
            const QPixmap simgeResim = simgeResmi(_yedekSimge, _yedekBoyut, _yedekRenk, devicePixelRatioF());
            const QSizeF s = QSizeF(simgeResim.size()) / simgeResim.devicePixelRatio();
            boya.drawPixmap(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), simgeResim);
        }
        return;
    }
    const QSizeF resimBoyutu = _resim.size();
    // For a 200x100 picture in a 100x100 box, kapla scales it to 200x100, placed at x -50 and cut
    // by the clip; icine scales it to 100x50, placed at y 25.
    const QSizeF hedef = resimBoyutu.scaled(
        QSizeF(size()), _sigdirma == Sigdirma::kapla ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF yer(QPointF((width() - hedef.width()) / 2, (height() - hedef.height()) / 2), hedef);
    boya.drawImage(yer, _resim);
}

} // namespace zarvo
