/*
 * An empty-state view: a centred icon, title and muted explanation stacked between two equal
 * stretches, with the texts and icon set afterwards through metinleriAta and simgeAta.
 */
#include "app/arayuz/bos_gorunum.h"

#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zarvo {

BosGorunum::BosGorunum(const QString& simgeAdi, int aciklamaGenisligi, QWidget* ust) : QWidget(ust) {
    auto* sutun = new QVBoxLayout(this);
    sutun->setSpacing(10);
    sutun->addStretch(1);
    _simge = new SimgeGorunumu(simgeAdi, 56, QColor::fromRgba(renk::soluk), this);
    sutun->addWidget(_simge, 0, Qt::AlignHCenter);
    _baslik = new QLabel(this);
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setFont(yaziTipi(YaziStili::baslikOrta));
    _baslik->setAlignment(Qt::AlignCenter);
    sutun->addWidget(_baslik);
    _aciklama = solukYazi(QString(), 14, this);
    _aciklama->setAlignment(Qt::AlignCenter);
    // A width of 0 or below leaves the explanation as wide as the column.
    if (aciklamaGenisligi > 0) {
        _aciklama->setMaximumWidth(aciklamaGenisligi);
        // Centred between stretches: an aligned label would not get the height its lines need.
        auto* satir = new QHBoxLayout;
        satir->addStretch();
        // Stretch factor 1 lets the label grow up to its maximum width while the side stretches
        // share the rest equally.
        satir->addWidget(_aciklama, 1);
        satir->addStretch();
        sutun->addLayout(satir);
    } else {
        sutun->addWidget(_aciklama);
    }
    sutun->addStretch(1);
}

void BosGorunum::simgeAta(const QString& simgeAdi) {
    _simge->adAta(simgeAdi);
}

void BosGorunum::metinleriAta(const QString& baslik, const QString& aciklama) {
    _baslik->setText(baslik);
    _aciklama->setText(aciklama);
}

} // namespace zarvo
