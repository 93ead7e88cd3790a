/*
 * Fills the panel shown when no channel is playing, either with a hint or with resume and
 * favourite cards read from the local catalogue. The constructor builds the first content at once
 * and starts _oku in the background. When reading ends, _oku caps both lists, rebuilds through
 * _kur and emits okunduSinyali. Clicking a card passes its channel to the _ac callback, and a
 * language change rebuilds the content with new texts.
 */
#include "app/oynatici/bos_panel.h"

#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/olcu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/arayuz/yuzey.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/icerik/katalog_servisi.h"
#include "app/icerik/yerel_katalog.h"
#include "platform/gorev.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// Caps applied to the lists after reading: at most 6 favourites and 4 resume entries.
constexpr int enFazlaFavori = 6;
constexpr int enFazlaDevam = 4;

QLabel* ortaliYazi(const QString& metin, qreal boyut, QWidget* ust) {
    QLabel* etiket = yaziEtiketi(pikselYazisi(boyut), renk::soluk, metin, ust);
    etiket->setWordWrap(true);
    etiket->setAlignment(Qt::AlignCenter);
    return etiket;
}

// A section heading: a 20 px icon and a bold one-line title that takes the spare width.
QWidget* baslik(const QString& ikon, QColor ikonRengi, const QString& metin, QWidget* ust) {
    auto* satir = new QWidget(ust);
    auto* y = new QHBoxLayout(satir);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(8);
    y->addWidget(new SimgeGorunumu(ikon, 20, ikonRengi, satir));
    y->addWidget(
        new TekSatirEtiket(metin, pikselYazisi(14, QFont::DemiBold), QColor::fromRgba(renk::yazi), satir), 1);
    return satir;
}

// A focusable card: a play icon and the rest of `icerik`'s column.
OdakKaplamasi* kart(QWidget* ust, const std::function<void(QVBoxLayout*, QWidget*)>& doldur) {
    auto* kaplama = new OdakKaplamasi(
        [&](QWidget*) {
            auto* govde = new Yuzey(QColor::fromRgba(renk::yuzeyUstu), std::nullopt, 8);
            auto* y = new QHBoxLayout(govde);
            y->setContentsMargins(10, 8, 10, 8);
            y->setSpacing(10);
            y->addWidget(
                new SimgeGorunumu(QStringLiteral("play_arrow"), 22, QColor::fromRgba(renk::vurgu), govde));
            auto* sutun = new QVBoxLayout;
            sutun->setSpacing(4);
            doldur(sutun, govde);
            y->addLayout(sutun, 1);
            return govde;
        },
        8.0, nullptr, ust);
    kaplama->setCursor(Qt::PointingHandCursor);
    return kaplama;
}

} // namespace

BosPanel::BosPanel(CalmaListesi liste, KatalogServisi* katalog, std::function<void(Kanal)> ac, QWidget* ust)
    : QWidget(ust), _liste(std::move(liste)), _katalog(katalog), _ac(std::move(ac)) {
    setObjectName(QStringLiteral("bosPanel"));
    zeminVer(this, renk::yuzey);
    auto* y = new QVBoxLayout(this);
    y->setContentsMargins(0, 0, 0, 0);
    _kur();
    arkaPlandaCalistir(_oku());
}

// After each co_await the panel may already be gone, so self is checked before members are touched
// again. A failed read leaves that list empty. Without a catalogue both lists stay empty, yet
// _okundu still becomes true.
QCoro::Task<> BosPanel::_oku() {
    QPointer self(this);
    QList<Kanal> favoriler;
    QList<Izleme> devamlar;
    if (_katalog) {
        // A list that cannot be read stays empty: the hint shows instead.
        try {
            auto okuma = _katalog->yerelKatalog().favoriler(_liste.kimlik);
            const auto hepsi = co_await std::move(okuma);
            for (const auto& k : hepsi) {
                // Unplayable channels are filtered out before the cap of 6, so up to 6 playable
                // favourites can show.
                if (k.oynatilabilirMi()) {
                    favoriler.append(k);
                }
            }
        } catch (...) {
            favoriler.clear();
        }
        if (!self) {
            co_return;
        }
        try {
            auto okuma = _katalog->yerelKatalog().izlemeler(_liste.kimlik, enFazlaDevam);
            devamlar = co_await std::move(okuma);
        } catch (...) {
            devamlar.clear();
        }
    }
    if (!self) {
        co_return;
    }
    _favoriler = favoriler.mid(0, enFazlaFavori);
    _devamlar = devamlar.mid(0, enFazlaDevam);
    _okundu = true;
    _kur();
    emit okunduSinyali();
}

void BosPanel::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        _kur();
    }
    QWidget::changeEvent(olay);
}

void BosPanel::_kur() {
    // The previous content and all its cards are deleted before new ones are made, so a rebuild
    // never stacks two contents.
    delete _icerik;
    _icerik = new QWidget(this);
    layout()->addWidget(_icerik);
    const auto metin = Sozluk::su();
    auto* y = new QVBoxLayout(_icerik);
    // Whether the hint or the lists show is decided by ipucuGorunur. A large-screen context only
    // enlarges the icon, the texts and the spacing.
    if (ipucuGorunur()) {
        const bool buyuk = buyukEkranBaglam(this);
        y->setContentsMargins(24, 24, 24, 24);
        y->setSpacing(buyuk ? 14 : 10);
        y->addStretch();
        auto* ikon = new SimgeGorunumu(QStringLiteral("play_circle_outline"), buyuk ? 72 : 52,
                                       QColor::fromRgba(renk::soluk), _icerik);
        y->addWidget(ikon, 0, Qt::AlignHCenter);
        auto* secin = ortaliYazi(metin->kanalSecin(), buyuk ? 20 : 16, _icerik);
        secin->setObjectName(QStringLiteral("kanalSecin"));
        y->addWidget(secin);
        y->addWidget(ortaliYazi(metin->kisayolAciklama(), buyuk ? 15 : 13, _icerik));
        y->addStretch();
        return;
    }
    y->setContentsMargins(16, 16, 16, 16);
    y->setSpacing(6);
    if (!_devamlar.isEmpty()) {
        y->addWidget(baslik(QStringLiteral("play_circle_outline"), QColor::fromRgba(renk::vurgu),
                            metin->kaldiginizYerden(), _icerik));
        for (const Izleme& izleme : _devamlar) {
            auto* satir = kart(_icerik, [&](QVBoxLayout* sutun, QWidget* govde) {
                sutun->addWidget(new TekSatirEtiket(izleme.ad, pikselYazisi(14, QFont::Medium),
                                                    QColor::fromRgba(renk::yazi), govde));
                sutun->addWidget(new TekSatirEtiket(sureYazisi(izleme.konum), pikselYazisi(12),
                                                    QColor::fromRgba(renk::soluk), govde));
                // The resume bar appears only when the entry has a ratio, scaled to 0–1000: a
                // ratio of 0.25 gives 250.
                if (const auto oran = izleme.oran()) {
                    auto* cubuk = new QProgressBar(govde);
                    cubuk->setTextVisible(false);
                    cubuk->setFixedHeight(3);
                    cubuk->setRange(0, 1000);
                    cubuk->setValue(int(*oran * 1000));
                    sutun->addWidget(cubuk);
                }
            });
            satir->setObjectName(QStringLiteral("devamSatiri"));
            // The entry is captured by value because _devamlar is replaced when reading ends,
            // while older cards could still fire.
            connect(satir, &QAbstractButton::clicked, this, [this, izleme] {
                if (_ac) {
                    _ac(izleme.kanal());
                }
            });
            y->addWidget(satir);
        }
        if (!_favoriler.isEmpty()) {
            // The gap before the favourites appears only when both sections are present.
            y->addSpacing(14);
        }
    }
    if (!_favoriler.isEmpty()) {
        y->addWidget(baslik(QStringLiteral("bookmark"), QColor::fromRgba(renk::yazi),
                            metin->izlemekIstediklerim(), _icerik));
        // The favourites get their own scroll area with stretch 1, so they take the leftover
        // height under the resume cards. Without favourites a stretch keeps the resume cards at
        // the top.
        auto* kaydirma = kaydirmaAlani(_icerik);
        kaydirma->setStyleSheet(QStringLiteral("background: transparent;"));
        auto* liste = new QWidget;
        auto* ly = new QVBoxLayout(liste);
        ly->setContentsMargins(0, 0, 0, 0);
        ly->setSpacing(6);
        for (const Kanal& kanal : _favoriler) {
            auto* satir = kart(liste, [&](QVBoxLayout* sutun, QWidget* govde) {
                sutun->addWidget(new TekSatirEtiket(kanal.ad(), pikselYazisi(14, QFont::Medium),
                                                    QColor::fromRgba(renk::yazi), govde));
            });
            satir->setObjectName(QStringLiteral("favoriSatiri"));
            connect(satir, &QAbstractButton::clicked, this, [this, kanal] {
                if (_ac) {
                    _ac(kanal);
                }
            });
            ly->addWidget(satir);
        }
        ly->addStretch();
        kaydirma->setWidget(liste);
        y->addWidget(kaydirma, 1);
    } else {
        y->addStretch();
    }
}

} // namespace zarvo
