/*
 * Builds the archive warning page: a column at most 560 pixels wide, centred, holding an icon, a
 * title, a text and two buttons (close and open anyway), each wired to a callback given to the
 * constructor. The texts come from the current dictionary and are set again on each language
 * change. `hemenCik` ends the process with code 0 without running exit handlers.
 */
#include "app/ekran/arsiv_uyarisi.h"

#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

namespace zarvo {

ArsivUyarisi::ArsivUyarisi(std::function<void()> devamEt, std::function<void()> kapat, QWidget* ust)
    : Sayfa(ust) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgba(renk::zemin));
    setPalette(p);

    auto* dis = new QHBoxLayout(this);
    auto* sutunAlani = new QWidget;
    sutunAlani->setMaximumWidth(560);
    dis->addWidget(sutunAlani, 0, Qt::AlignCenter);
    auto* sutun = new QVBoxLayout(sutunAlani);
    sutun->setSpacing(16);
    sutun->addWidget(new SimgeGorunumu(QStringLiteral("folder_zip"), 64, QColor::fromRgba(renk::uyari)), 0,
                     Qt::AlignHCenter);
    _baslik = yaziEtiketi(YaziStili::baslik, renk::yazi);
    _metin = yaziEtiketi(YaziStili::govde, renk::soluk);
    for (QLabel* l : {_baslik, _metin}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        sutun->addWidget(l);
    }
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(12);
    dugmeler->addStretch(1);
    _kapat = new QPushButton;
    dugmeTuruVer(_kapat, DugmeTuru::dolu);
    _devam = new QPushButton;
    dugmeTuruVer(_devam, DugmeTuru::cerceveli);
    dugmeler->addWidget(_kapat);
    dugmeler->addWidget(_devam);
    dugmeler->addStretch(1);
    sutun->addSpacing(8);
    sutun->addLayout(dugmeler);
    // The page is the connection's context, so neither callback runs once the page is destroyed.
    connect(_kapat, &QPushButton::clicked, this, std::move(kapat));
    connect(_devam, &QPushButton::clicked, this, std::move(devamEt));
    _metinleriKoy();
}

void ArsivUyarisi::hemenCik() {
    // `std::_Exit` neither runs exit handlers nor flushes C streams, so every open stream is
    // flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

void ArsivUyarisi::showEvent(QShowEvent* olay) {
    Sayfa::showEvent(olay);
    // The page stack focuses the first focusable widget, which is this one too; said again for
    // a warning shown by other means.
    QTimer::singleShot(0, _kapat, qOverload<>(&QWidget::setFocus));
}

void ArsivUyarisi::changeEvent(QEvent* olay) {
    // The texts are put again before the base class sees the event.
    if (olay->type() == QEvent::LanguageChange) {
        _metinleriKoy();
    }
    Sayfa::changeEvent(olay);
}

// Runs from the constructor and on each language change, reading whichever dictionary is current
// then.
void ArsivUyarisi::_metinleriKoy() {
    const auto metin = Sozluk::su();
    _baslik->setText(metin->arsivUyariBaslik());
    _metin->setText(metin->arsivUyariMetin());
    _kapat->setText(metin->kapat());
    _devam->setText(metin->arsivYineDeAc());
}

} // namespace zarvo
