/*
 * Runs a list page whose rows play in one player panel that lives as long as the page. The body
 * holds a list area, which shows the rows, a spinner or an empty view one at a time, and the
 * panel; _yerlestir lays both out from _tamEkranda, shrinking the panel to 1 × 1 and lowering it
 * while the list shows. Playing a row and the back step switch that flag; on return the focused
 * row is found again by name and the panel pauses in the background before _listeyeDonuldu.
 */
#include "app/ekran/oynaticili_sayfa.h"

#include "app/arayuz/bos_gorunum.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yuzey.h"
#include "app/ortak/ag_gorseli.h"
#include "app/oynatici/oynatici_gorunumu.h"
#include "platform/gorev.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo {

OynaticiliSayfa::OynaticiliSayfa(ListemGirdileri girdiler, OynaticiDuzeni duzen, QWidget* ust)
    : Sayfa(ust), _g(std::move(girdiler)), _duzen(std::move(duzen)) {
    setAutoFillBackground(true);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    _cubuk = new SayfaCubugu(this);
    sutun->addWidget(_cubuk);
    _govde = new QWidget(this);
    sutun->addWidget(_govde, 1);

    _alan = new QWidget(_govde);
    auto* alan = new QVBoxLayout(_alan);
    alan->setContentsMargins(0, 0, 0, 0);
    _liste = kaydirmaAlani(_alan);
    _liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _satirKutusu = new QWidget;
    _satirlar = new QVBoxLayout(_satirKutusu);
    _satirlar->setContentsMargins(12, 8, 12, 16);
    _satirlar->setSpacing(8);
    // This trailing stretch is the one item _satirlariTemizle keeps; rows inserted before it stay
    // at the top and are cleared from the front.
    _satirlar->addStretch(1);
    _liste->setWidget(_satirKutusu);
    alan->addWidget(_liste);

    _bekleme = new BeklemeGorunumu(_alan);
    alan->addWidget(_bekleme, 1);

    _bos = new BosGorunum(QString(), 0, _alan);
    alan->addWidget(_bos, 1);
    _alanGoster(true, false);

    // The panel exists, with its player, from the start: off screen under the list.
    _panel = oynaticiPaneliKur(_panelGirdileri(), _govde, _duzen);
    _yerlestir();
}

OynaticiliSayfa::~OynaticiliSayfa() {
    // The panel saves its position and ends its session as it goes.
    delete _panel;
}

OynaticiGirdileri OynaticiliSayfa::_panelGirdileri() {
    OynaticiGirdileri o{.ortam = _g.ortam, .tamEkranda = _tamEkranda};
    // A guarded pointer: when the panel calls this after the page is gone, nothing happens.
    o.buyut = [self = QPointer(this)] {
        if (self) {
            self->_tamEkranaGec(!self->_tamEkranda);
        }
    };
    return o;
}

void OynaticiliSayfa::resizeEvent(QResizeEvent* olay) {
    Sayfa::resizeEvent(olay);
    _yerlestir();
}

void OynaticiliSayfa::_yerlestir() {
    _cubuk->setVisible(!_tamEkranda);
    // The body takes its size from the page's layout; placing follows it at once.
    layout()->activate();
    QPalette p = palette();
    p.setColor(QPalette::Window, _tamEkranda ? QColor(Qt::black) : QColor::fromRgba(renk::zemin));
    setPalette(p);
    if (!_panel) {
        return;
    }
    // Off screen, nothing of it may take the focus; enabled first, so that its view can take the
    // focus as the full page opens.
    _panel->setEnabled(_tamEkranda);
    // The panel's inputs are reassigned only when its mode differs from the page's, so a plain
    // resize leaves them alone.
    if (_panel->tamEkranda() != _tamEkranda) {
        _panel->girdileriAta(_panelGirdileri());
    }
    const QRect govde = _govde->rect();
    _alan->setGeometry(govde);
    _alan->setVisible(!_tamEkranda);
    _panel->setAttribute(Qt::WA_TransparentForMouseEvents, !_tamEkranda);
    // Off the full page the panel stays shown, but as a 1 × 1 box below the list that ignores the
    // mouse.
    _panel->setGeometry(_tamEkranda ? govde : QRect(0, 0, 1, 1));
    _panel->show();
    if (_tamEkranda) {
        _panel->raise();
    } else {
        _panel->lower();
    }
}

void OynaticiliSayfa::_tamEkranaGec(bool acik) {
    // Asking for the state already in force does nothing, so no second layout or pause follows.
    if (acik == _tamEkranda) {
        return;
    }
    _tamEkranda = acik;
    _yerlestir();
    if (acik) {
        // The player's area takes the focus itself once it plays.
        return;
    }
    // The row is looked up by object name, as the rows may have been rebuilt while playing; when
    // no row carries that name, nothing takes the focus.
    if (!_odakAdi.isEmpty()) {
        if (auto* satir = _satirKutusu->findChild<QWidget*>(_odakAdi)) {
            satir->setFocus(Qt::OtherFocusReason);
        }
    }
    if (_panel) {
        // The pause runs in the background with guarded pointers; _listeyeDonuldu runs only when
        // the page still exists once the pause completes.
        arkaPlandaCalistir(
            [](QPointer<OynaticiliSayfa> self, QPointer<OynaticiPaneli> panel) -> QCoro::Task<> {
                co_await panel->duraklat();
                if (self) {
                    self->_listeyeDonuldu();
                }
            }(this, _panel));
    }
}

bool OynaticiliSayfa::geriDonulebilir() {
    // On the full page, back only returns to the list and reports that the page must not be left
    // yet.
    if (_tamEkranda) {
        _tamEkranaGec(false);
        return false;
    }
    return true;
}

QCoro::Task<> OynaticiliSayfa::_tamSayfadaOynat(Kanal kanal) {
    // The row that played takes the focus back when the list returns.
    if (QWidget* odak = QApplication::focusWidget(); odak && _satirKutusu->isAncestorOf(odak)) {
        _odakAdi = odak->objectName();
    }
    _tamEkranaGec(true);
    QPointer panel = _panel;
    if (!panel) {
        co_return;
    }
    // Opening the entry the panel holds does nothing: paused, it plays on.
    const bool tutulan = panel->kanal() && panel->kanal()->adres() == kanal.adres() && !panel->uyari() &&
                         !panel->tekrarProgrami();
    co_await panel->kanaliAc(std::move(kanal));
    // The panel is checked again after the await; an entry it already held that is still not
    // playing is resumed.
    if (tutulan && panel && !panel->oynatici().oynuyor()) {
        co_await panel->oynatici().duraklat(false);
    }
}

QCoro::Task<> OynaticiliSayfa::_tutuyorsaBirak(QString adres) {
    QPointer panel = _panel;
    if (panel && panel->kanal() && panel->kanal()->adres() == adres) {
        co_await panel->durdurVeUnut();
    }
}

void OynaticiliSayfa::_satirlariTemizle() {
    QWidget* odak = QApplication::focusWidget();
    // Remembers whether the focus was in the rows, and which row, so _satirlarBitti can focus it
    // again once new rows are in.
    _odakSatirda = odak && _satirKutusu->isAncestorOf(odak);
    if (_odakSatirda) {
        _odakAdi = odak->objectName();
    }
    while (_satirlar->count() > 1) {
        QLayoutItem* oge = _satirlar->takeAt(0);
        delete oge->widget();
        delete oge;
    }
}

void OynaticiliSayfa::_satirlarBitti() {
    // Acts only when the focus was in the rows as they were emptied, and leaves the focus alone
    // while the full page shows.
    if (!_odakSatirda || _tamEkranda) {
        return;
    }
    _odakSatirda = false;
    if (auto* satir = _satirKutusu->findChild<QWidget*>(_odakAdi)) {
        satir->setFocus(Qt::OtherFocusReason);
    }
}

void OynaticiliSayfa::_alanGoster(bool bekleme, bool bos) {
    _bekleme->setVisible(bekleme);
    // The spinner wins: with bekleme set, the empty view and the rows are both hidden whatever bos
    // says.
    _bos->setVisible(!bekleme && bos);
    _liste->setVisible(!bekleme && !bos);
}

void OynaticiliSayfa::_bosGorunumAta(const QString& simgeAdi, const QString& baslik,
                                     const QString& aciklama) {
    _bos->simgeAta(simgeAdi);
    _bos->metinleriAta(baslik, aciklama);
}

QAbstractButton* satirDugmesi(QWidget* kapak, QVBoxLayout* metinler) {
    return new OdakKaplamasi(
        [&](QWidget*) {
            auto* icerik = new QWidget;
            auto* sira = new QHBoxLayout(icerik);
            sira->setContentsMargins(10, 8, 4, 8);
            sira->setSpacing(12);
            sira->addWidget(kapak);
            metinler->setSpacing(6);
            // The stretches before and after the text lines centre them in the row's height.
            metinler->insertStretch(0, 1);
            metinler->addStretch(1);
            sira->addLayout(metinler, 1);
            return icerik;
        },
        10);
}

QWidget* satirKutusu(const QString& adres, QAbstractButton* dugme, QToolButton* islem) {
    // Painted, not styled: a style sheet would override the colours of the texts on it.
    auto* kutu = new Yuzey(QColor::fromRgba(renk::yuzey), std::nullopt, 10);
    auto* sira = new QHBoxLayout(kutu);
    sira->setContentsMargins(0, 0, 6, 0);
    sira->setSpacing(0);
    // The names carry the address, so findChild can find the row again after the rows are rebuilt.
    dugme->setObjectName(QStringLiteral("satir:") + adres);
    sira->addWidget(dugme, 1);
    islem->setObjectName(QStringLiteral("islem:") + adres);
    dugmeTuruVer(islem, DugmeTuru::simge);
    islem->setIconSize(QSize(20, 20));
    sira->addWidget(islem, 0, Qt::AlignVCenter);
    return kutu;
}

QProgressBar* ilerlemeCubugu(std::optional<double> oran) {
    auto* cubuk = new QProgressBar;
    cubuk->setTextVisible(false);
    cubuk->setFixedHeight(3);
    // Without a value the bar moves on its own.
    cubuk->setRange(0, oran ? 1000 : 0);
    cubuk->setValue(oran ? qRound(*oran * 1000) : 0);
    return cubuk;
}

QWidget* satirKapagi(const QString& logo, const QString& yedek) {
    auto* kapak = new AgGorseli(QSize(54, 74), AgGorseli::Sigdirma::kapla);
    kapak->setFixedSize(54, 74);
    kapak->koseYaricapiAta(6);
    kapak->yedekSimgeAta(yedek, 26, QColor::fromRgba(renk::soluk));
    kapak->adresAta(logo);
    return kapak;
}

} // namespace zarvo
