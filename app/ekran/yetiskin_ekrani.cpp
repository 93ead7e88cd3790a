/*
 * Shows the adult area as a card page with one count-only card per section in alanBolumleri, a
 * lock icon in the bar and a centred explanation label. The constructor builds the cards with zero
 * counts, then starts _oku in the background. _oku stores the counts and rebuilds the cards
 * through _yenile. A tapped card runs _ac, which counts again once its section screen has opened.
 * A language change also runs _yenile, so every text comes from the current dictionary.
 */
#include "app/ekran/yetiskin_ekrani.h"

#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/icerik/katalog_servisi.h"
#include "platform/gorev.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zarvo {

namespace {
// The three sections in card order, shared by _yenile for the cards and _oku for the counts.
constexpr Bolum alanBolumleri[] = {Bolum::canli, Bolum::film, Bolum::dizi};
} // namespace

YetiskinEkrani::YetiskinEkrani(ListemGirdileri girdiler, QWidget* ust)
    : KartSayfasi(std::move(girdiler), ust) {
    auto* kilit = new SimgeGorunumu(QStringLiteral("lock"), 22, QColor::fromRgba(renk::yazi), _cubuk);
    static_cast<QBoxLayout*>(_cubuk->layout())->insertWidget(1, kilit);
    _aciklama = solukYazi(QString(), 13, this);
    _aciklama->setAlignment(Qt::AlignCenter);
    _aciklama->setMaximumWidth(560);
    // Centred between stretches: an aligned label would not get the height its lines need.
    auto* aciklamaSatiri = new QHBoxLayout;
    aciklamaSatiri->addStretch();
    aciklamaSatiri->addWidget(_aciklama, 1);
    aciklamaSatiri->addStretch();
    // The gap goes in at index 2 and the row at index 3, so the label follows the body's first two
    // items after 18 pixels.
    _govde->insertSpacing(2, 18);
    _govde->insertLayout(3, aciklamaSatiri);
    // Cards first show 0 for every section, since _sayilar is still empty until _oku finishes.
    _yenile();
    arkaPlandaCalistir(_oku());
}

void YetiskinEkrani::_yenile() {
    const auto m = Sozluk::su();
    _cubuk->baslik()->setText(m->yetiskinAlani());
    _aciklama->setText(m->yetiskinAlaniAciklama());
    QList<BolumKarti::Girdiler> kartlar;
    for (const Bolum b : alanBolumleri) {
        BolumKarti::Girdiler k;
        k.baslik = bolumEtiketi(b);
        k.simge = bolumSimgesi(b);
        k.dokununca = [this, b] {
            arkaPlandaCalistir(_ac(b));
        };
        // A section with no stored count shows 0 through the value default.
        k.ozet = BolumOzeti{_sayilar.value(b, 0), std::nullopt};
        k.yalnizSayi = true;
        k.otomatikOdak = b == Bolum::canli;
        kartlar.append(k);
    }
    _kartlariAta(kartlar, 3);
}

QCoro::Task<> YetiskinEkrani::_oku() {
    // The page can be deleted while a count is awaited, so the QPointer is checked after each
    // co_await before anything is written.
    const QPointer self(this);
    YerelKatalog& katalog = _g.ortam.katalog->yerelKatalog();
    const QString liste = _g.ortam.liste.kimlik;
    // Counts collect here and replace _sayilar only after all three have arrived, so the page
    // never mixes old and new counts.
    QMap<Bolum, qint64> yeni;
    try {
        for (const Bolum b : alanBolumleri) {
            // An M3U playlist's series section holds episodes: its series are counted by name.
            auto okuma = b == Bolum::dizi && _g.ortam.liste.tur != ListeTuru::xtream
                             ? katalog.diziSayisi(liste, YetiskinKipi::yalniz)
                             : katalog.adet(liste, b, YetiskinKipi::yalniz);
            const qint64 adet = co_await okuma;
            if (!self) {
                co_return;
            }
            yeni.insert(b, adet);
        }
    } catch (...) {
        // The counts stay as they were.
        co_return;
    }
    _sayilar = yeni;
    _yenile();
}

QCoro::Task<> YetiskinEkrani::_ac(Bolum bolum) {
    const QPointer self(this);
    const bool acildi = co_await _sayfaAc(
        _bolumEkrani(bolum, Sozluk::su()->yetiskinBolumBasligi(bolumEtiketi(bolum)), false, true));
    // Counts are read again only when the section screen reports it opened and the page still
    // exists.
    if (self && acildi) {
        co_await _oku();
    }
}

void YetiskinEkrani::showEvent(QShowEvent* olay) {
    KartSayfasi::showEvent(olay);
    if (_gosterildi) {
        return;
    }
    // The focus hand-off below happens only on the first show; later shows keep whatever focus the
    // page had.
    _gosterildi = true;
    // The page stack focuses the page's first control (the back button) once the page shows; the
    // live card takes the focus after that.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer(this)] {
            // The page may have been deleted, hidden or left without cards before the queued call
            // runs.
            if (self && self->isVisible() && !self->kartlar().isEmpty()) {
                self->kartlar().first()->setFocus(Qt::OtherFocusReason);
            }
        },
        Qt::QueuedConnection);
}

void YetiskinEkrani::changeEvent(QEvent* olay) {
    KartSayfasi::changeEvent(olay);
    if (olay->type() == QEvent::LanguageChange) {
        _yenile();
    }
}

} // namespace zarvo
