/*
 * Builds the my-list card pages: a page bar over a body whose stretches centre a flow of section
 * cards, resized with the page. Subclasses hand in card inputs through _kartlariAta, build section
 * screens with _bolumEkrani and show them with _sayfaAc, which looks for the enclosing page stack
 * among the parents. Section icons and labels come from fixed icon names and the current
 * dictionary, with live as the fallback.
 */
#include "app/ekran/kart_sayfasi.h"

#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/dil/sozluk.h"
#include "app/ekran/bolum_ekrani.h"
#include "app/ekran/kart_duzeni.h"

#include <QVBoxLayout>
#include <cmath>

namespace zarvo {

QString bolumSimgesi(Bolum bolum) {
    switch (bolum) {
    case Bolum::film:
        return QStringLiteral("movie");
    case Bolum::dizi:
        return QStringLiteral("video_library");
    default:
        return QStringLiteral("live_tv");
    }
}

QString bolumEtiketi(Bolum bolum) {
    const auto m = Sozluk::su();
    switch (bolum) {
    case Bolum::film:
        return m->bolumFilmler();
    case Bolum::dizi:
        return m->bolumDiziler();
    default:
        return m->bolumCanli();
    }
}

KartSayfasi::KartSayfasi(ListemGirdileri girdiler, QWidget* ust) : Sayfa(ust), _g(std::move(girdiler)) {
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    _cubuk = new SayfaCubugu(this);
    dikey->addWidget(_cubuk);
    auto* govde = new QWidget(this);
    dikey->addWidget(govde, 1);
    _govde = new QVBoxLayout(govde);
    // The stretches above and below keep the card block vertically centred in the body.
    _govde->addStretch(1);
    _kartAlani = new QWidget(govde);
    _akis = new AkisYerlesimi(_kartAlani, 12, 12);
    _govde->addWidget(_kartAlani);
    _govde->addStretch(1);
}

void KartSayfasi::_kartlariAta(const QList<BolumKarti::Girdiler>& girdiler, int genislikAdedi) {
    _genislikAdedi = genislikAdedi;
    // Surplus cards are deleted from the end, then existing ones are reused in place and only
    // missing ones created; for example 4 cards and 2 inputs deletes 2 and refills 2.
    while (_kartlar.size() > girdiler.size()) {
        delete _kartlar.takeLast();
    }
    for (qsizetype i = 0; i < girdiler.size(); ++i) {
        if (i < _kartlar.size()) {
            _kartlar[i]->girdileriAta(girdiler[i]);
        } else {
            auto* kart = new BolumKarti(girdiler[i], _kartAlani);
            _akis->addWidget(kart);
            _kartlar.append(kart);
        }
    }
    _boyutla();
}

void KartSayfasi::resizeEvent(QResizeEvent* olay) {
    Sayfa::resizeEvent(olay);
    _boyutla();
}

void KartSayfasi::_boyutla() {
    const qreal genislik = width();
    const int kenar = kartSayfasiKenari(genislik);
    _govde->setContentsMargins(kenar, 10, kenar, 10);
    // Floored to a whole pixel width; the margins are set again on each call, as they change at
    // 720.
    const int kartGenisi = int(std::floor(kartGenisligi(genislik, _genislikAdedi)));
    for (BolumKarti* kart : _kartlar) {
        kart->setFixedSize(kartGenisi, 108);
    }
    _akis->invalidate();
}

Sayfa* KartSayfasi::_bolumEkrani(Bolum bolum, const QString& baslik, bool favoriler, bool yetiskin) const {
    BolumEkraniGirdileri g;
    g.bolum = bolum;
    g.baslik = baslik;
    g.ortam = _g.ortam;
    g.favoriler = favoriler;
    g.yetiskin = yetiskin;
    g.icerikIstemcisi = _g.icerikIstemcisi;
    return new BolumEkrani(g, _g.sistem);
}

QCoro::Task<bool> KartSayfasi::_sayfaAc(Sayfa* sayfa) {
    // Walks up the parents to the nearest SayfaYigini and waits there until the opened page has
    // left.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* yigin = qobject_cast<SayfaYigini*>(w)) {
            auto bekleyen = yigin->acVeBekle(sayfa);
            co_await bekleyen;
            co_return true;
        }
    }
    // With no stack above, nobody else owns the new page, so it is deleted here.
    delete sayfa;
    co_return false;
}

} // namespace zarvo
