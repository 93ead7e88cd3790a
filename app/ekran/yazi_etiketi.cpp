/*
 * Small helpers for screen labels: a plain-text label in one of the theme's text styles and
 * colours, a centred heading with muted text under it, and a palette text colour for any widget.
 */
#include "app/ekran/yazi_etiketi.h"

#include <QBoxLayout>
#include <QLabel>

namespace zarvo {

QLabel* yaziEtiketi(YaziStili stil, QRgb renk, const QString& metin) {
    // The label is made without a parent; adding it to a layout, as baslikVeAciklamaEkle does,
    // gives it one.
    auto* etiket = new QLabel(metin);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setFont(yaziTipi(stil));
    yaziRengiVer(etiket, renk);
    return etiket;
}

std::pair<QLabel*, QLabel*> baslikVeAciklamaEkle(QBoxLayout* sutun, YaziStili baslikStili) {
    QLabel* baslik = yaziEtiketi(baslikStili, renk::yazi);
    QFont kalin = baslik->font();
    // The weight is set after the style's font is taken, so the heading keeps that style's size
    // and face.
    kalin.setWeight(QFont::DemiBold);
    baslik->setFont(kalin);
    QLabel* aciklama = yaziEtiketi(YaziStili::govde, renk::soluk);
    for (QLabel* l : {baslik, aciklama}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        sutun->addWidget(l);
    }
    return {baslik, aciklama};
}

void yaziRengiVer(QWidget* gorunum, QRgb renk) {
    QPalette p = gorunum->palette();
    // QLabel paints its text in the WindowText role, so this colours the label's text and leaves
    // its background alone.
    p.setColor(QPalette::WindowText, QColor::fromRgba(renk));
    gorunum->setPalette(p);
}

} // namespace zarvo
