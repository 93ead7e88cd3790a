/*
 * Builds the language chooser: a dialog with a device-language row and one row per entry of
 * diller(), and a button that opens it and shows the current choice. dilSecimiAc reads the stored
 * code from the preferences, marks and focuses the matching row, and on a click writes that row's
 * code (none for the device row) in the background before closing. DilDugmesi builds its content
 * once through the focus target's builder, then _yenile re-reads the preferences and the
 * dictionary whenever the preferences change or the interface language changes.
 */
#include "app/ortak/dil_secimi.h"

#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yuzey.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/veri/tercihler.h"
#include "platform/gorev.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zarvo {

namespace {

const QString ceviriSimgesi = QStringLiteral("translate");
constexpr int dilSatiriGenisligi = 268; // two columns in the dialog's 560

// One row of the language dialog: a radio mark and the language's own name, read left to right
// in every interface language.
OdakKaplamasi* dilSatiri(const QString& etiket, bool secili) {
    auto* satir = new OdakKaplamasi(
        [&](QWidget*) {
            auto* icerik = new QWidget;
            auto* duzen = new QHBoxLayout(icerik);
            duzen->setContentsMargins(10, 8, 10, 8);
            duzen->setSpacing(10);
            duzen->addWidget(new SimgeGorunumu(secili ? QStringLiteral("radio_button_checked")
                                                      : QStringLiteral("radio_button_unchecked"),
                                               20, QColor::fromRgba(secili ? renk::vurgu : renk::soluk)));
            auto* ad = new TekSatirEtiket(etiket, pikselYazisi(15, secili ? QFont::DemiBold : QFont::Normal),
                                          QColor::fromRgba(secili ? renk::yazi : renk::soluk));
            ad->setLayoutDirection(Qt::LeftToRight);
            duzen->addWidget(ad);
            duzen->addStretch(1);
            return icerik;
        },
        6.0);
    satir->setProperty("secili", secili);
    satir->setAccessibleName(etiket);
    return satir;
}

} // namespace

QCoro::Task<> dilSecimiAc(QWidget* baglam, Tercihler* tercihler) {
    const auto metin = Sozluk::su();
    // No preferences object counts as no stored language, so the device row comes out marked.
    const std::optional<QString> secili = tercihler ? tercihler->dil() : std::nullopt;
    // The guarded pointer lets a click that comes after the preferences are destroyed skip the
    // write instead of reaching a dead object.
    QPointer<Tercihler> tercih(tercihler);

    auto* govde = new QWidget;
    auto* sutun = new QVBoxLayout(govde);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(8);

    // Stays null when a code is stored but matches no language, so the dialog keeps its own first
    // focus.
    QWidget* seciliSatir = nullptr;
    auto* cihazSatiri = dilSatiri(metin->dilCihazDili(), !secili);
    // As wide as a language row, at the head of the first column: Down goes to the row under it.
    cihazSatiri->setFixedWidth(dilSatiriGenisligi);
    sutun->addWidget(cihazSatiri, 0, Qt::AlignLeading);
    if (!secili) {
        seciliSatir = cihazSatiri;
    }
    auto* cizgi = new QFrame;
    cizgi->setFixedHeight(1);
    cizgi->setAutoFillBackground(true);
    QPalette p = cizgi->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(renk::cizgi));
    cizgi->setPalette(p);
    sutun->addWidget(cizgi);

    auto* dilAlani = new QWidget;
    auto* akis = new AkisYerlesimi(dilAlani, 8, 4, AkisYerlesimi::Hiza::bas);
    // Each row is paired with the code it writes; the device row's nullopt clears the stored
    // choice.
    QList<std::pair<OdakKaplamasi*, std::optional<QString>>> satirlar{{cihazSatiri, std::nullopt}};
    for (const Dil& dil : diller()) {
        // A row is marked only on an exact code match; with nothing stored, no language row is.
        const bool bu = secili && *secili == dil.kod;
        auto* satir = dilSatiri(dil.ad, bu);
        satir->setFixedWidth(dilSatiriGenisligi);
        akis->addWidget(satir);
        satirlar.append({satir, dil.kod});
        if (bu) {
            seciliSatir = satir;
        }
    }
    sutun->addWidget(dilAlani);

    auto* kaydirma = kaydirmaAlani();
    kaydirma->setWidget(govde);
    govde->setAutoFillBackground(false); // the dialog's surface shows through
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setFixedWidth(560);
    kaydirma->viewport()->setAutoFillBackground(false);
    // As tall as the rows need, up to most of the window's height; it scrolls beyond that.
    const int enFazla = baglam ? baglam->window()->height() * 3 / 5 : 480;
    kaydirma->setFixedHeight(std::min(govde->heightForWidth(560), std::max(200, enFazla)));

    auto* diyalog = new TekDugmeliDiyalog(baglam ? baglam->window() : nullptr,
                                          {metin->dilDegistir(), ceviriSimgesi, renk::vurgu}, kaydirma,
                                          metin->kapat(), DugmeTuru::dolu);
    diyalog->setAttribute(Qt::WA_DeleteOnClose);
    diyalog->setObjectName(QStringLiteral("dilPenceresi"));
    for (const auto& [satir, kod] : satirlar) {
        // The init-capture gives each lambda its own copy of its row's code; the write is started
        // in the background and evet() closes the dialog at once, without waiting for the
        // preferences to be saved.
        QObject::connect(satir, &QAbstractButton::clicked, diyalog, [diyalog, tercih, kod = kod] {
            if (tercih) {
                arkaPlandaCalistir(tercih->dilYaz(kod));
            }
            diyalog->evet();
        });
    }
    if (seciliSatir) {
        diyalog->ilkOdakAta(seciliSatir);
    }
    // Completes when the dialog closes, whether by a row or any other way.
    co_await diyalog->goster();
}

DilDugmesi::DilDugmesi(Tercihler* tercihler, bool cerceveli, QWidget* ust, Secilmemisse secilmemisse)
    : QWidget(ust), _tercihler(tercihler), _secilmemisse(secilmemisse) {
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The builder both lays out the content and assigns _ad; _yenile at the end of the constructor
    // reads _ad, which only this builder sets.
    _hedef = new OdakKaplamasi(
        [this, cerceveli](QWidget*) {
            QWidget* icerik =
                cerceveli ? new Yuzey(QColor::fromRgba(renk::yuzey), Kenar{1, renk::cizgi}, 8) : new QWidget;
            auto* satir = new QHBoxLayout(icerik);
            satir->setContentsMargins(10, 8, 12, 8);
            satir->setSpacing(6);
            icerik->setLayoutDirection(Qt::LeftToRight);
            satir->addWidget(new SimgeGorunumu(ceviriSimgesi, 20, QColor::fromRgba(renk::vurgu)));
            _ad = new TekSatirEtiket({}, pikselYazisi(13, QFont::Medium), QColor::fromRgba(renk::soluk));
            satir->addWidget(_ad);
            return icerik;
        },
        8.0, nullptr, this);
    duzen->addWidget(_hedef);
    // Each click opens a fresh dialog in the background; the button does not wait for it to close.
    connect(_hedef, &QAbstractButton::clicked, this,
            [this] { arkaPlandaCalistir(dilSecimiAc(this, _tercihler)); });
    if (_tercihler) {
        connect(_tercihler, &Tercihler::degisti, this, &DilDugmesi::_yenile);
    }
    _yenile();
}

void DilDugmesi::_yenile() {
    // With nothing found and yalnizSimge, the label is emptied and hidden, leaving only the icon;
    // with cihazDili it shows the device-language text instead.
    const auto dil = dilBul(_tercihler ? _tercihler->dil() : std::nullopt);
    const bool cihazDili = !dil && _secilmemisse == Secilmemisse::cihazDili;
    _ad->metinAta(dil ? dil->ad : cihazDili ? Sozluk::su()->dilCihazDili() : QString());
    _ad->setVisible(dil || cihazDili);
    // The tooltip and accessible name are set here, not once, so a LanguageChange picks up the new
    // dictionary's wording.
    _hedef->setToolTip(Sozluk::su()->dilDegistir());
    _hedef->setAccessibleName(Sozluk::su()->dilDegistir());
}

void DilDugmesi::changeEvent(QEvent* olay) {
    // Rebuilding the texts on a language switch keeps the label and tooltip current; the base
    // handler still runs for every event.
    if (olay->type() == QEvent::LanguageChange) {
        _yenile();
    }
    QWidget::changeEvent(olay);
}

} // namespace zarvo
