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

SayfaCubugu::SayfaCubugu(QWidget* ust) : QWidget(ust) {
    auto* sira = new QHBoxLayout(this);
    sira->setContentsMargins(8, 6, 12, 6);
    sira->setSpacing(8);
    _geri = new QToolButton;
    dugmeTuruVer(_geri, DugmeTuru::simge);
    _geri->setIcon(simge(QStringLiteral("arrow_back"), QColor::fromRgba(renk::yazi)));
    _geri->setIconSize(QSize(24, 24));
    _geri->setToolTip(Sozluk::su()->geri());
    connect(_geri, &QToolButton::clicked, this, [this] { geriAdimi(this); });
    sira->addWidget(_geri);
    _baslik = new QLabel;
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setFont(yaziTipi(YaziStili::baslikOrta));
    sira->addWidget(_baslik, 1);
    _islemler = new QHBoxLayout;
    sira->addLayout(_islemler);
}

void SayfaCubugu::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        _geri->setToolTip(Sozluk::su()->geri());
    }
    QWidget::changeEvent(olay);
}

} // namespace zarvo
