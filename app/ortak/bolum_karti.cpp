/*
 * Shows a section as a card that works as a button. The constructor builds the icon, a stretch,
 * the title and the subtitle in one column. _uygula then pushes the current inputs into them: the
 * scale factor goes to margins, spacing, icon and font sizes, and the presence of a tap action
 * decides focus and cursor. girdileriAta replaces the inputs and calls _uygula again, so the card
 * keeps its widgets. altyazi derives the subtitle from the inputs without touching the widget, and
 * changeEvent calls it again on a language change. The focus handlers keep _odakta for the border
 * in paintEvent, and showEvent focuses the card only on its first show.
 */
#include "app/ortak/bolum_karti.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zarvo {

BolumKarti::BolumKarti(Girdiler girdiler, QWidget* ust)
    : QAbstractButton(ust), _girdiler(std::move(girdiler)),
      _simge(new SimgeGorunumu({}, 30, QColor::fromRgba(renk::vurgu), this)),
      _baslik(new TekSatirEtiket({}, {}, QColor::fromRgba(renk::yazi), this)),
      _altyazi(new TekSatirEtiket({}, {}, QColor::fromRgba(renk::soluk), this)) {
    auto* sutun = new QVBoxLayout(this);
    sutun->addWidget(_simge, 0, Qt::AlignLeading | Qt::AlignTop);
    sutun->addStretch(1);
    sutun->addWidget(_baslik);
    sutun->addWidget(_altyazi);
    // The action is read from _girdiler at click time, so girdileriAta can change it without
    // reconnecting.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_girdiler.dokununca) {
            _girdiler.dokununca();
        }
    });
    _uygula();
}

void BolumKarti::girdileriAta(Girdiler girdiler) {
    _girdiler = std::move(girdiler);
    _uygula();
}

void BolumKarti::_uygula() {
    const qreal o = _girdiler.olcek;
    const bool etkin = bool(_girdiler.dokununca);
    setFocusPolicy(etkin ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(etkin ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Switching the policy to NoFocus does not take away focus the card already has.
    if (!etkin && hasFocus()) {
        clearFocus();
    }
    auto* sutun = static_cast<QVBoxLayout*>(layout());
    // At olcek 1.5, the margins become 24, the spacing 6 and the icon 45.
    const int bosluk = qRound(16 * o);
    sutun->setContentsMargins(bosluk, bosluk, bosluk, bosluk);
    sutun->setSpacing(qRound(4 * o));
    _simge->adAta(_girdiler.simge);
    _simge->boyutAta(30 * o);
    _baslik->setFont(pikselYazisi(15 * o, QFont::DemiBold));
    _baslik->metinAta(_girdiler.baslik);
    _altyazi->setFont(pikselYazisi(11.5 * o));
    _altyazi->metinAta(altyazi(_girdiler));
    setAccessibleName(_girdiler.baslik);
    update();
}

// The cases are checked in order: a fixed text wins; yalnizSayi gives the count alone; a section
// never synced gives nothing for Xtream and the not-downloaded text otherwise; any other case
// gives the grouped count, " · ", and the short date of the last sync.
QString BolumKarti::altyazi(const Girdiler& g, const QDateTime& simdi) {
    if (g.altMetin) {
        return *g.altMetin;
    }
    const auto metin = Sozluk::su();
    const qint64 adet = g.ozet ? g.ozet->adet : 0;
    if (g.yalnizSayi) {
        return metin->kayitSayisi(sayiyiGrupla(adet));
    }
    if (!g.ozet || !g.ozet->sonEsitleme) {
        return g.xtreamMi ? QString() : metin->indirilmedi();
    }
    return sayiyiGrupla(adet) + QStringLiteral(" · ") + kisaTarih(*g.ozet->sonEsitleme, simdi);
}

void BolumKarti::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    const qreal kalinlik = _odakta ? odakCercevesiKalinligi : 1;
    // The stroke is centred on the path, so insetting by half its width keeps the whole border
    // inside the widget.
    const QRectF alan = QRectF(rect()).adjusted(kalinlik / 2, kalinlik / 2, -kalinlik / 2, -kalinlik / 2);
    boya.setPen(QPen(QColor::fromRgba(_odakta ? renk::yazi : renk::cizgi), kalinlik));
    boya.setBrush(QColor::fromRgba(renk::yuzey));
    // Taking half the width off the radius keeps the outer edge of the border at a radius of 14
    // whatever its width.
    const qreal yaricap = 14 - kalinlik / 2;
    boya.drawRoundedRect(alan, yaricap, yaricap);
}

void BolumKarti::focusInEvent(QFocusEvent* olay) {
    QAbstractButton::focusInEvent(olay);
    _odakta = true;
    update();
}

void BolumKarti::focusOutEvent(QFocusEvent* olay) {
    QAbstractButton::focusOutEvent(olay);
    _odakta = false;
    update();
}

void BolumKarti::showEvent(QShowEvent* olay) {
    QAbstractButton::showEvent(olay);
    if (!_gosterildi) {
        _gosterildi = true;
        // Focus is taken only on the first show, and only when there is a tap action.
        if (_girdiler.otomatikOdak && _girdiler.dokununca) {
            setFocus(Qt::OtherFocusReason);
        }
    }
}

void BolumKarti::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        _altyazi->metinAta(altyazi(_girdiler));
    }
    QAbstractButton::changeEvent(olay);
}

} // namespace zarvo
