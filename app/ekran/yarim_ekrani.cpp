/*
 * Shows the continue-watching list of the selected playlist and keeps it in step with the local
 * catalog. _oku reads up to `sinir` records and stores them, and _yenile rebuilds every row from
 * _kayitlar; reading again after a removal, after a return to the list, and retranslating on a
 * language change all go through these two. Each row either plays its record in the page-filling
 * player or removes it.
 */
#include "app/ekran/yarim_ekrani.h"

#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/ekran/satir_metinleri.h"
#include "app/icerik/katalog_servisi.h"
#include "platform/gorev.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo {

YarimEkrani::YarimEkrani(ListemGirdileri girdiler, QWidget* ust, OynaticiDuzeni duzen)
    : OynaticiliSayfa(std::move(girdiler), std::move(duzen), ust) {
    // The first _yenile runs with no records, so the page shows its loading state until _oku
    // finishes.
    _yenile();
    arkaPlandaCalistir(_oku());
}

void YarimEkrani::_yenile() {
    const auto m = Sozluk::su();
    _cubuk->baslik()->setText(m->yarimBaslik());
    _bosGorunumAta(QStringLiteral("history"), m->yarimBosBaslik(), m->yarimBosAciklama());
    // The rows are cleared first, so a rebuild never leaves rows from the previous list; they are
    // inserted from index 0 in list order.
    _satirlariTemizle();
    if (_kayitlar) {
        int sira = 0;
        for (const Izleme& kayit : *_kayitlar) {
            _satirlar->insertWidget(sira++, _satir(kayit));
        }
    }
    // The first flag is set while nothing has been read yet and the second when the read came back
    // empty, so an empty list shows the empty view rather than the spinner.
    _alanGoster(!_kayitlar, _kayitlar && _kayitlar->isEmpty());
    _satirlarBitti();
}

QWidget* YarimEkrani::_satir(const Izleme& kayit) {
    const auto m = Sozluk::su();
    auto* metinler = new QVBoxLayout;
    metinler->addWidget(
        new TekSatirEtiket(kayit.ad, pikselYazisi(14.5, QFont::DemiBold), QColor::fromRgba(renk::yazi)));
    if (const auto oran = kayit.oran()) {
        metinler->addWidget(ilerlemeCubugu(*oran));
    }
    metinler->addWidget(solukYazi(yarimAltMetni(*m, kayit), 12));
    QAbstractButton* dugme = satirDugmesi(satirKapagi(kayit.logo, QStringLiteral("play_arrow")), metinler);
    // The record is captured by value, so the row's click still has its data after _kayitlar is
    // replaced.
    connect(dugme, &QAbstractButton::clicked, this, [this, kayit] { arkaPlandaCalistir(_devamEt(kayit)); });
    auto* cikar = new QToolButton;
    cikar->setIcon(simge(QStringLiteral("close"), QColor::fromRgba(renk::soluk)));
    cikar->setToolTip(m->yarimListedenCikar());
    connect(cikar, &QToolButton::clicked, this, [this, kayit] { arkaPlandaCalistir(_sil(kayit)); });
    return satirKutusu(kayit.adres, dugme, cikar);
}

QCoro::Task<> YarimEkrani::_oku() {
    const QPointer self(this);
    try {
        auto okuma = _g.ortam.katalog->yerelKatalog().izlemeler(_g.ortam.liste.kimlik, sinir);
        QList<Izleme> kayitlar = co_await okuma;
        // The page may be destroyed during the read; then nothing is stored.
        if (!self) {
            co_return;
        }
        _kayitlar = std::move(kayitlar);
    } catch (...) {
        // A failed read leaves the page as it was: the spinner at first, else the last list.
        co_return;
    }
    _yenile();
}

QCoro::Task<> YarimEkrani::_devamEt(Izleme kayit) {
    co_await _tamSayfadaOynat(kayit.kanal());
}

QCoro::Task<> YarimEkrani::_sil(Izleme kayit) {
    const QPointer self(this);
    // A panel that still holds the record would save it again when it pauses or goes.
    co_await _tutuyorsaBirak(kayit.adres);
    if (!self) {
        co_return;
    }
    try {
        co_await _g.ortam.katalog->yerelKatalog().izlemeSil(_g.ortam.liste.kimlik, kayit.adres);
    } catch (...) {
        // The row stays; the read below shows what the catalog holds.
    }
    if (self) {
        // The list is read again even when the delete failed, so the rows always match what the
        // catalog holds.
        co_await _oku();
    }
}

void YarimEkrani::_listeyeDonuldu() {
    // Coming back from the player reads the list again, so a position saved while playing shows on
    // the row.
    arkaPlandaCalistir(_oku());
}

void YarimEkrani::changeEvent(QEvent* olay) {
    OynaticiliSayfa::changeEvent(olay);
    if (olay->type() == QEvent::LanguageChange) {
        _yenile();
    }
}

} // namespace zarvo
