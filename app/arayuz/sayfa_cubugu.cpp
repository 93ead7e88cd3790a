/*
 * Builds the bar shown at the top of a pushed page. The bar holds a back button, then a title
 * label that takes the spare width, then an empty row for actions. The back button keeps its
 * tooltip and its arrow in step with the language and the layout direction by setting them again
 * in changeEvent. A click hands the button itself to geriAdimi.
 */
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
    _simgeyiKoy();
    setIconSize(QSize(24, 24));
    setToolTip(Sozluk::su()->geri());
    // The lambda captures this and connects with the button as context, so the connection goes
    // away with the button.
    connect(this, &QToolButton::clicked, this, [this] { geriAdimi(this); });
}

void GeriDugmesi::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        setToolTip(Sozluk::su()->geri());
    } else if (olay->type() == QEvent::LayoutDirectionChange) {
        // The arrow name depends on layoutDirection(), so a flip of direction needs the icon
        // rebuilt; the old icon would keep pointing the old way.
        _simgeyiKoy();
    }
    QToolButton::changeEvent(olay);
}

// The arrow points to the leading edge of the current direction.
void GeriDugmesi::_simgeyiKoy() {
    setIcon(simge(geriOkuAdi(layoutDirection()), QColor::fromRgba(renk::yazi)));
}

SayfaCubugu::SayfaCubugu(QWidget* ust) : QWidget(ust) {
    auto* sira = new QHBoxLayout(this);
    sira->setContentsMargins(8, 6, 12, 6);
    sira->setSpacing(8);
    // The button is made without a parent; addWidget reparents it to this bar, which then owns it.
    sira->addWidget(new GeriDugmesi);
    _baslik = new QLabel;
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setFont(yaziTipi(YaziStili::baslikOrta));
    // Stretch 1 gives the title all the width left over, so the actions row is pushed to the
    // trailing end.
    sira->addWidget(_baslik, 1);
    _islemler = new QHBoxLayout;
    sira->addLayout(_islemler);
}

} // namespace zarvo
