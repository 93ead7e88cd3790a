#include "app/arayuz/tek_dugmeli_diyalog.h"

#include "app/arayuz/simge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zarvo {

TekDugmeliDiyalog::TekDugmeliDiyalog(QWidget* ust, const Baslik& baslik, QWidget* icerik,
                                     const QString& dugmeMetni, DugmeTuru dugmeTuru)
    : SoruDiyalogu(ust), _baslik(new QLabel(this)), _dugme(new QPushButton(dugmeMetni, this)) {
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(24, 24, 24, 20);
    sutun->setSpacing(16);

    auto* baslikSatiri = new QHBoxLayout;
    baslikSatiri->setSpacing(10);
    if (!baslik.simge.isEmpty()) {
        baslikSatiri->addWidget(
            new SimgeGorunumu(baslik.simge, 24, QColor::fromRgba(baslik.simgeRengi), this));
    }
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setText(baslik.metin);
    _baslik->setFont(yaziTipi(YaziStili::baslik));
    _baslik->setWordWrap(true);
    baslikSatiri->addWidget(_baslik, 1);
    sutun->addLayout(baslikSatiri);

    if (icerik) {
        icerik->setParent(this);
        sutun->addWidget(icerik);
    }

    dugmeTuruVer(_dugme, dugmeTuru);
    _dugme->setDefault(true);
    connect(_dugme, &QPushButton::clicked, this, &SoruDiyalogu::evet);
    auto* dugmeSatiri = new QHBoxLayout;
    dugmeSatiri->addStretch(1);
    dugmeSatiri->addWidget(_dugme);
    sutun->addLayout(dugmeSatiri);
}

QLabel* TekDugmeliDiyalog::metinIcerigi(const QString& metin) {
    auto* etiket = new QLabel;
    etiket->setTextFormat(Qt::PlainText);
    etiket->setText(metin);
    etiket->setWordWrap(true);
    etiket->setFont(yaziTipi(YaziStili::govde));
    etiket->setMinimumWidth(320);
    etiket->setMaximumWidth(520);
    return etiket;
}

QCoro::Task<> TekDugmeliDiyalog::goster() {
    co_await sor();
}

void TekDugmeliDiyalog::showEvent(QShowEvent* olay) {
    SoruDiyalogu::showEvent(olay);
    (_ilkOdak ? _ilkOdak.data() : _dugme)->setFocus(Qt::OtherFocusReason);
}

} // namespace zarvo
