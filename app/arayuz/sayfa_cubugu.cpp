#include "app/arayuz/sayfa_cubugu.h"

#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zarvo {

GeriDugmesi::GeriDugmesi(QWidget* ust) : QToolButton(ust) {
    dugmeTuruVer(this, DugmeTuru::simge);
    setIcon(simge(geriOkuAdi(layoutDirection()), QColor::fromRgba(renk::yazi)));
    setIconSize(QSize(24, 24));
    setToolTip(Sozluk::su()->geri());
    connect(this, &QToolButton::clicked, this, [this] { geriAdimi(this); });
}

void GeriDugmesi::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        setToolTip(Sozluk::su()->geri());
    } else if (olay->type() == QEvent::LayoutDirectionChange) {
        setIcon(simge(geriOkuAdi(layoutDirection()), QColor::fromRgba(renk::yazi)));
    }
    QToolButton::changeEvent(olay);
}

SayfaCubugu::SayfaCubugu(QWidget* ust) : QWidget(ust) {
    auto* sira = new QHBoxLayout(this);
    sira->setContentsMargins(8, 6, 12, 6);
    sira->setSpacing(8);
    sira->addWidget(new GeriDugmesi);
    _baslik = new QLabel;
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setFont(yaziTipi(YaziStili::baslikOrta));
    sira->addWidget(_baslik, 1);
    _islemler = new QHBoxLayout;
    sira->addLayout(_islemler);
}

} // namespace zarvo
