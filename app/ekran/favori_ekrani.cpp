/*
 * Builds the My list page on KartSayfasi: a spinner until the counts arrive, then a grid of cards
 * or an empty view. _oku reads favourite counts per section and the continue-watching count from
 * the local catalogue, and _yenile turns them, with the download count and the adult-lock setting,
 * into cards through favoriKartlari. A tapped card runs _ac, which opens the matching page, asks
 * for the PIN first for the adult card, and reads the counts again once a page has opened.
 */
#include "app/ekran/favori_ekrani.h"

#include "app/arayuz/denetimler.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/ekran/indirilenler_ekrani.h"
#include "app/ekran/yarim_ekrani.h"
#include "app/ekran/yetiskin_ekrani.h"
#include "app/ekran/yetiskin_pin.h"
#include "app/icerik/indirme_servisi.h"
#include "app/icerik/katalog_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/gorev.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zarvo {

FavoriEkrani::FavoriEkrani(ListemGirdileri girdiler, QWidget* ust) : KartSayfasi(std::move(girdiler), ust) {
    _bekleme = new BeklemeGorunumu(this);
    // The spinner and the empty view go in at indices 1 and 2 of the body layout.
    _govde->insertWidget(1, _bekleme, 1);
    _bos = new BosGorunum(QStringLiteral("bookmark_border"), 480, this);
    _govde->insertWidget(2, _bos);
    // Called before the read, this shows only the spinner, since _sayilar is still empty.
    _yenile();
    arkaPlandaCalistir(_oku());
}

void FavoriEkrani::_yenile() {
    const auto m = Sozluk::su();
    _cubuk->baslik()->setText(m->favoriBaslik());
    _bos->metinleriAta(m->favoriBosBaslik(), m->favoriBosAciklama());
    _bekleme->setVisible(!_sayilar);
    // Until the first read completes, both the empty view and the card grid stay hidden.
    if (!_sayilar) {
        _bos->hide();
        _kartAlani->hide();
        return;
    }
    const IndirmeServisi* indirici = IndirmeServisi::su();
    // With no download service the download count is zero.
    const qint64 indirmeler = indirici ? indirici->gorunenler().size() : 0;
    _secilen = favoriKartlari(*_sayilar, _yarimSayisi, indirmeler, _g.ortam.tercihler->yetiskinKilidi());
    _bos->setVisible(_secilen.isEmpty());
    _kartAlani->setVisible(!_secilen.isEmpty());
    QList<BolumKarti::Girdiler> kartlar;
    for (const FavoriKarti& kart : _secilen) {
        BolumKarti::Girdiler k;
        // Each callback holds its own copy of the card, so a later rebuild of _secilen does not
        // change what an existing card opens.
        k.dokununca = [this, kart] {
            arkaPlandaCalistir(_ac(kart));
        };
        k.ozet = BolumOzeti{kart.sayi, std::nullopt};
        k.yalnizSayi = true;
        switch (kart.tur) {
        case FavoriKartTuru::bolum:
            k.baslik = bolumEtiketi(kart.bolum);
            k.simge = bolumSimgesi(kart.bolum);
            break;
        case FavoriKartTuru::yarim:
            k.baslik = m->yarimBaslik();
            k.simge = QStringLiteral("history");
            break;
        case FavoriKartTuru::indirilenler:
            k.baslik = m->indirilenler();
            k.simge = QStringLiteral("download");
            break;
        case FavoriKartTuru::yetiskin:
            k.baslik = m->yetiskinAlani();
            k.simge = QStringLiteral("lock");
            // The adult card shows a subtitle instead of a count.
            k.ozet.reset();
            k.yalnizSayi = false;
            k.altMetin = m->yetiskinAlaniAlt();
            break;
        }
        kartlar.append(k);
    }
    _kartlariAta(kartlar, int(kartlar.size()));
}

QCoro::Task<> FavoriEkrani::_oku() {
    const QPointer self(this);
    YerelKatalog& katalog = _g.ortam.katalog->yerelKatalog();
    const QString liste = _g.ortam.liste.kimlik;
    try {
        auto favoriOkuma = katalog.favoriSayilari(liste);
        const QMap<Bolum, qint64> favoriler = co_await favoriOkuma;
        // The page may have been destroyed during the read, so each await is followed by this
        // check.
        if (!self) {
            co_return;
        }
        auto yarimOkuma = katalog.izlemeSayisi(liste);
        const qint64 yarim = co_await yarimOkuma;
        if (!self) {
            co_return;
        }
        // Counts are stored only after both reads succeed, so a failure in the second leaves the
        // earlier values in place.
        _sayilar = favoriler;
        _yarimSayisi = yarim;
    } catch (...) {
        // A failed read leaves the page as it was: the spinner at first, else the last counts.
        co_return;
    }
    _yenile();
}

QCoro::Task<> FavoriEkrani::_ac(FavoriKarti kart) {
    const QPointer self(this);
    Sayfa* sayfa = nullptr;
    switch (kart.tur) {
    case FavoriKartTuru::bolum: {
        sayfa =
            _bolumEkrani(kart.bolum, Sozluk::su()->favoriBolumBasligi(bolumEtiketi(kart.bolum)), true, false);
        break;
    }
    case FavoriKartTuru::yarim:
        sayfa = new YarimEkrani(_g);
        break;
    case FavoriKartTuru::indirilenler:
        sayfa = new IndirilenlerEkrani(_g);
        break;
    case FavoriKartTuru::yetiskin: {
        // The PIN is asked before the adult page is created; a refusal or a closed page ends here.
        const bool izin = co_await yetiskinPinSor(this, *_g.ortam.tercihler);
        if (!self || !izin) {
            co_return;
        }
        sayfa = new YetiskinEkrani(_g);
        break;
    }
    }
    // The counts are read again only if the page actually opened, since favourites or progress may
    // have changed there.
    const bool acildi = co_await _sayfaAc(sayfa);
    if (self && acildi) {
        co_await _oku();
    }
}

void FavoriEkrani::changeEvent(QEvent* olay) {
    // The base handles the event first; then the cards are rebuilt with the new language's texts.
    KartSayfasi::changeEvent(olay);
    if (olay->type() == QEvent::LanguageChange) {
        _yenile();
    }
}

} // namespace zarvo
