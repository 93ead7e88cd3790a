// The screens the home screen opens, in one place: each is pushed on the home screen's page
// stack with what it needs, and the home screen reads its summaries again where a screen may
// have changed them.
#include "app/ekran/ana_ekran.h"
#include "app/ekran/ayarlar_ekrani.h"
#include "app/ekran/bilgi_ekrani.h"
#include "app/ekran/bolum_ekrani.h"
#include "app/ekran/favori_ekrani.h"
#include "app/ekran/liste_secim_ekrani.h"
#include "app/veri/durum_servisi.h"
#include "platform/gorev.h"

namespace zarvo {

// The player's buffer is the status record's setting, 16 without one.
OynaticiOrtami AnaEkran::_oynaticiOrtami(CalmaListesi liste) const {
    return OynaticiOrtami{
        .liste = std::move(liste),
        .katalog = &_katalog,
        .durum = &_durum,
        .tercihler = &_tercihler,
        .arabellekSaniye =
            int(_durum.durum() ? _durum.durum()->ayarlar.arabellekSaniye : Ayarlar{}.arabellekSaniye),
    };
}

QCoro::Task<> AnaEkran::bolumuAc(Bolum bolum, QString baslik, CalmaListesi liste) {
    SayfaYigini* yigin = _yigin();
    if (!yigin) {
        co_return;
    }
    BolumEkraniGirdileri girdiler;
    girdiler.bolum = bolum;
    girdiler.baslik = baslik;
    girdiler.ortam = _oynaticiOrtami(liste);
    girdiler.icerikIstemcisi = _icerikIstemcisi;
    QPointer self(this);
    auto acilis = yigin->acVeBekle(new BolumEkrani(girdiler, &_sistem));
    co_await std::move(acilis);
    if (self) {
        _yenidenOku(liste);
    }
}

QCoro::Task<> AnaEkran::listeSec() {
    SayfaYigini* yigin = _yigin();
    if (!yigin) {
        co_return;
    }
    const std::optional<CalmaListesi> secili = _durum.seciliListe();
    QPointer self(this);
    auto acilis = yigin->acVeBekle(
        new ListeSecimEkrani(_durum.durum() ? _durum.durum()->listeler : std::vector<CalmaListesi>{},
                             secili ? std::optional(secili->kimlik) : std::nullopt));
    const std::optional<CalmaListesi> secilen = ListeSecimEkrani::secilen(co_await std::move(acilis));
    if (!self || !secilen) {
        co_return;
    }
    co_await _durum.listeSec(*secilen);
    if (self) {
        _yenidenOku(*secilen);
    }
}

QCoro::Task<> AnaEkran::favorileriAc(CalmaListesi liste) {
    SayfaYigini* yigin = _yigin();
    if (!yigin) {
        co_return;
    }
    ListemGirdileri girdiler;
    girdiler.ortam = _oynaticiOrtami(liste);
    girdiler.sistem = &_sistem;
    girdiler.icerikIstemcisi = _icerikIstemcisi;
    QPointer self(this);
    auto acilis = yigin->acVeBekle(new FavoriEkrani(girdiler));
    co_await std::move(acilis);
    if (self) {
        _yenidenOku(liste);
    }
}

QCoro::Task<> AnaEkran::ayarlariAc() {
    SayfaYigini* yigin = _yigin();
    if (!yigin) {
        co_return;
    }
    QPointer self(this);
    auto acilis = yigin->acVeBekle(new AyarlarEkrani(_tercihler, _durum, _sistem));
    co_await std::move(acilis);
    // The adult lock may have changed: the counts are read again when it did.
    if (self) {
        if (const std::optional<CalmaListesi> liste = _durum.seciliListe()) {
            arkaPlandaCalistir(_ozetleriOku(*liste));
        }
    }
}

QCoro::Task<> AnaEkran::bilgiyiAc() {
    if (SayfaYigini* yigin = _yigin()) {
        auto acilis = yigin->acVeBekle(new BilgiEkrani(_durum, _saglayiciBitis));
        co_await std::move(acilis);
    }
}

} // namespace zarvo
