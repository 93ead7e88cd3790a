/*
 * Builds the downloads page on top of OynaticiliSayfa: a summary block, then one row per download,
 * grouped under its series name. _yenile rebuilds all of it from scratch whenever the download
 * service emits degisti or the language changes. A row's main button goes to _dokun, which plays a
 * finished download or re-adds a failed one. The row's delete button and the bar's delete-all
 * button run coroutines that first have the player release the file through _tutuyorsaBirak and
 * only then ask the service to delete, re-checking the page and the service after each await.
 */
#include "app/ekran/indirilenler_ekrani.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/ekran/satir_metinleri.h"
#include "app/icerik/indirme_servisi.h"
#include "platform/gorev.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo {

IndirilenlerEkrani::IndirilenlerEkrani(ListemGirdileri girdiler, QWidget* ust, OynaticiDuzeni duzen)
    : OynaticiliSayfa(std::move(girdiler), std::move(duzen), ust) {
    _tumunuSil = new QPushButton(this);
    dugmeTuruVer(_tumunuSil, DugmeTuru::metin);
    connect(_tumunuSil, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(_hepsiniSil()); });
    _cubuk->islemler()->addWidget(_tumunuSil);
    // Without a service the page is still built once and shows the empty view, but it never
    // refreshes on its own.
    if (auto* servis = IndirmeServisi::su()) {
        connect(servis, &IndirmeServisi::degisti, this, &IndirilenlerEkrani::_yenile);
    }
    _yenile();
}

void IndirilenlerEkrani::_yenile() {
    const auto m = Sozluk::su();
    const IndirmeServisi* servis = IndirmeServisi::su();
    // No service counts as no downloads, so the empty view shows and the delete-all button is
    // hidden.
    const QList<Indirme> hepsi = servis ? servis->gorunenler() : QList<Indirme>();
    _cubuk->baslik()->setText(m->indirilenler());
    _tumunuSil->setText(m->tumunuSil());
    _tumunuSil->setVisible(!hepsi.isEmpty());
    _bosGorunumAta(QStringLiteral("download"), m->indirilenler(), m->indirilenlerBos());
    // The old rows go before the new ones are inserted. sira starts at 0, so the summary comes
    // first, then each series header right before its records, in the order indirmeGruplari
    // returns them.
    _satirlariTemizle();
    if (!hepsi.isEmpty()) {
        int sira = 0;
        auto* ozet = new QWidget;
        auto* ozetSutunu = new QVBoxLayout(ozet);
        ozetSutunu->setContentsMargins(4, 0, 4, 4);
        ozetSutunu->addWidget(solukYazi(
            m->indirmeToplam(servis->tamamlananSayisi(), megabaytMetni(tamMegabayt(servis->toplamBoyut()))),
            13));
        // The background note is added only while the service reports a download running.
        if (servis->calisiyor()) {
            ozetSutunu->addWidget(solukYazi(m->indirmeArkaPlanBilgiMasaustu(), 12));
        }
        _satirlar->insertWidget(sira++, ozet);
        for (const IndirmeGrubu& grup : indirmeGruplari(hepsi)) {
            // Records whose series name is empty get no header line.
            if (!grup.seri.isEmpty()) {
                auto* baslik = new QLabel(grup.seri);
                baslik->setTextFormat(Qt::PlainText);
                baslik->setFont(pikselYazisi(14, QFont::Bold));
                baslik->setContentsMargins(4, 6, 4, 0);
                _satirlar->insertWidget(sira++, baslik);
            }
            for (const Indirme& kayit : grup.kayitlar) {
                _satirlar->insertWidget(sira++, _satir(kayit));
            }
        }
    }
    _alanGoster(false, hepsi.isEmpty());
    _satirlarBitti();
}

QWidget* IndirilenlerEkrani::_satir(const Indirme& kayit) {
    const auto m = Sozluk::su();
    // A finished download gets a play cover and plays on a tap; every other state gets the
    // download cover.
    const bool tamam = kayit.durum == IndirmeDurumu::tamam;
    auto* metinler = new QVBoxLayout;
    metinler->addWidget(new TekSatirEtiket(indirmeBasligi(kayit), pikselYazisi(14.5, QFont::DemiBold),
                                           QColor::fromRgba(renk::yazi)));
    // Only a running download gets a progress bar.
    if (kayit.durum == IndirmeDurumu::indiriliyor) {
        metinler->addWidget(ilerlemeCubugu(kayit.oran()));
    }
    auto* durum =
        new TekSatirEtiket(indirmeDurumMetni(*m, kayit), pikselYazisi(12),
                           QColor::fromRgba(kayit.durum == IndirmeDurumu::hata ? renk::hata : renk::soluk));
    durum->setObjectName(QStringLiteral("durum"));
    metinler->addWidget(durum);
    QAbstractButton* dugme = satirDugmesi(
        satirKapagi(kayit.logo, tamam ? QStringLiteral("play_arrow") : QStringLiteral("download")), metinler);
    // The record is captured by value, so the tap acts on the state shown when this row was built,
    // not on the service's current one.
    connect(dugme, &QAbstractButton::clicked, this, [this, kayit] { _dokun(kayit); });
    auto* sil = new QToolButton;
    sil->setIcon(simge(QStringLiteral("delete"), QColor::fromRgba(renk::soluk)));
    sil->setToolTip(m->sil());
    // Only the address is captured, and the service deletes by that address.
    connect(sil, &QToolButton::clicked, this,
            [this, adres = kayit.adres] { arkaPlandaCalistir(_sil(adres)); });
    return satirKutusu(kayit.adres, dugme, sil);
}

void IndirilenlerEkrani::_dokun(const Indirme& kayit) {
    // Waiting and running downloads ignore the tap; their row's delete button is the only action
    // left.
    switch (kayit.durum) {
    case IndirmeDurumu::tamam:
        arkaPlandaCalistir(_tamSayfadaOynat(kayit.kanal()));
        break;
    case IndirmeDurumu::hata:
        if (auto* servis = IndirmeServisi::su()) {
            // The service is passed as a QPointer and the record by value, so the coroutine holds
            // its own inputs after _dokun returns.
            arkaPlandaCalistir([](QPointer<IndirmeServisi> servis, Indirme kayit) -> QCoro::Task<> {
                try {
                    co_await servis->ekle(kayit.kanal(), kayit.listeKimligi);
                } catch (...) {
                    // The record keeps its failure and its text.
                }
            }(servis, kayit));
        }
        break;
    case IndirmeDurumu::bekliyor:
    case IndirmeDurumu::indiriliyor:
        break;
    }
}

QCoro::Task<> IndirilenlerEkrani::_sil(QString adres) {
    const QPointer self(this);
    // The player lets go of the file first: an open file cannot be deleted everywhere.
    co_await _tutuyorsaBirak(adres);
    QPointer<IndirmeServisi> servis = IndirmeServisi::su();
    // Checked after the await because the page or the service may be gone once the player has let
    // go of the file.
    if (self && servis) {
        co_await servis->sil(adres);
    }
}

// Asks once, showing the count and total size of the listed downloads. A refusal, a closed page or
// a missing service ends it without deleting anything.
QCoro::Task<> IndirilenlerEkrani::_hepsiniSil() {
    const QPointer self(this);
    const auto m = Sozluk::su();
    QPointer<IndirmeServisi> servis = IndirmeServisi::su();
    if (!servis) {
        co_return;
    }
    // What goes: the downloads listed here, as many as the question says.
    const QString kapsam =
        m->indirmeToplam(servis->gorunenler().size(), megabaytMetni(tamMegabayt(servis->toplamBoyut())));
    const bool sil = co_await ikiDugmeliSor(this, m->tumunuSilSoru(), kapsam, m->kalsin(), m->sil());
    if (!self || !sil || !servis) {
        co_return;
    }
    // Only the file the page's player is showing is released first, and only when it is one of the
    // service's downloads; a network stream stays untouched.
    if (const OynaticiPaneli* panel = oynaticiPaneli(); panel && panel->kanal()) {
        if (servis->kayit(panel->kanal()->adres())) {
            co_await _tutuyorsaBirak(panel->kanal()->adres());
        }
    }
    // Checked again because the release is an await, during which the page or the service may go
    // away.
    if (self && servis) {
        co_await servis->hepsiniSil();
    }
}

void IndirilenlerEkrani::changeEvent(QEvent* olay) {
    OynaticiliSayfa::changeEvent(olay);
    // A language change rebuilds the page, since _yenile reads every text from Sozluk again.
    if (olay->type() == QEvent::LanguageChange) {
        _yenile();
    }
}

} // namespace zarvo
