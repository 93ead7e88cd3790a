#include "runner/konak_pencere.h"

#include "motor/eklenti_adlari.h"
#include "motor/eklenti_hizmetleri.h"
#include "motor/gorunum.h"
#include "motor/gorunum_denetleyici.h"
#include "motor/motor.h"
#include "runner/eklentiler.h"
#include "runner/ortak/olcekleme.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

namespace zarvo {

KonakPencere::KonakPencere(MotorProjesi proje) : _proje(std::move(proje)) {
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
}

KonakPencere::~KonakPencere() {
    _motoruDurdur();
}

bool KonakPencere::olustur(const QString& baslik, QPoint konum, QSize boyut) {
    _motoruDurdur();
    setWindowTitle(baslik);
    // On a screen smaller than the size asked, the window keeps to its work area.
    QScreen* ekran = QGuiApplication::screenAt(konum);
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(konum, boyut);
    const Dikdortgen yer = alanaSigdir({konum.x(), konum.y(), boyut.width(), boyut.height()},
                                       {alan.x(), alan.y(), alan.width(), alan.height()});
    setGeometry(QRect(yer.x, yer.y, yer.genislik, yer.yukseklik));
    _denetleyici = GorunumDenetleyici::olustur(width(), height(), _proje);
    if (!_denetleyici) {
        std::fputs("Failed to create view controller.\n", stderr);
        return false;
    }
    Motor& motor = *_denetleyici->motor();
    _ekranBoyutunuYayinla(motor);
    eklentileriKaydet(motor);
    _kanal = std::make_unique<MetotKanali>(motor.konakUlagi(), pencereKanaliAdi);
    _kanal->isleyiciAta([this](const MetotCagrisi& cagri, MetotSonucu& sonuc) {
        pencereCagrisiniYanitla(*this, cagri, sonuc);
    });

    Gorunum* gorunum = _denetleyici->gorunum();
    layout()->addWidget(gorunum);
    gorunum->setFocus();
    motor.sonrakiKarede([this] { showNormal(); });
    _denetleyici->yenidenCiz();
    return true;
}

// The device facts describe the display of the app's first view; the app reads them from its
// start on, so they are published before the engine starts it.
void KonakPencere::_ekranBoyutunuYayinla(Motor& motor) {
    QScreen* ekran = QGuiApplication::screenAt(geometry().center());
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    if (ekran) {
        const QSize mantiksal = ekran->geometry().size();
        const qreal oran = ekran->devicePixelRatio();
        motor.eklentiKaydedici(eklenti::ilkEkran)
            .hizmetYayinla(std::make_shared<IlkEkran>(
                IlkEkran{QSize(qRound(mantiksal.width() * oran), qRound(mantiksal.height() * oran))}));
    }
}

void KonakPencere::tamEkranaGec(bool acik) {
    if (acik) {
        _eskidenEnBuyuk = isMaximized();
        _eskiGeometri = _eskidenEnBuyuk ? normalGeometry() : geometry();
        // The monitor's whole rectangle also where no window manager applies the full-screen state;
        // set first, since a geometry set afterwards clears the window's full-screen state.
        setGeometry(screen()->geometry());
        showFullScreen();
    } else if (_eskidenEnBuyuk) {
        setGeometry(_eskiGeometri);
        showMaximized();
    } else {
        showNormal();
        setGeometry(_eskiGeometri);
    }
    _tamEkranda = acik;
}

bool KonakPencere::event(QEvent* olay) {
    if (_denetleyici && _denetleyici->motor()->ustDuzeyMesajSun(olay)) {
        return true;
    }
    if (olay->type() == QEvent::ApplicationFontChange && _denetleyici) {
        _denetleyici->motor()->sistemYazitipleriniYenile();
    }
    return QWidget::event(olay);
}

// Closing stops the engine and the app at once; the app has no shutdown step of its own here.
void KonakPencere::closeEvent(QCloseEvent* olay) {
    _motoruDurdur();
    olay->accept();
}

void KonakPencere::_motoruDurdur() {
    _kanal.reset();
    _denetleyici.reset();
}

} // namespace zarvo
