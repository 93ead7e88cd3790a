/*
 * Builds plain-text labels in a theme text style or font and a palette colour, a centred
 * heading-and-description pair for a column, and a palette-filled background. Colours go into the
 * widget's palette through yaziRengiVer and zeminVer, never a style sheet, and every label is made
 * by the second yaziEtiketi overload.
 */
#include "app/arayuz/yazi_etiketi.h"

#include <QBoxLayout>
#include <QLabel>

namespace zarvo {

// Turns the style into its font through yaziTipi and makes the label without a parent; the layout
// it is added to adopts it.
QLabel* yaziEtiketi(YaziStili stil, QRgb renk, const QString& metin) {
    return yaziEtiketi(yaziTipi(stil), renk, metin);
}

QLabel* yaziEtiketi(const QFont& yazi, QRgb renk, const QString& metin, QWidget* ust) {
    auto* etiket = new QLabel(ust);
    // Plain text keeps markup-like characters in `metin`, such as "<b>", shown as typed instead of
    // rendered.
    etiket->setTextFormat(Qt::PlainText);
    etiket->setText(metin);
    etiket->setFont(yazi);
    yaziRengiVer(etiket, renk);
    return etiket;
}

std::pair<QLabel*, QLabel*> baslikVeAciklamaEkle(QBoxLayout* sutun, YaziStili baslikStili) {
    QLabel* baslik = yaziEtiketi(baslikStili, renk::yazi);
    // The style's own weight is replaced, so a baslikOrta heading goes from medium to semi-bold.
    QFont kalin = baslik->font();
    kalin.setWeight(QFont::DemiBold);
    baslik->setFont(kalin);
    QLabel* aciklama = yaziEtiketi(YaziStili::govde, renk::soluk);
    for (QLabel* l : {baslik, aciklama}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        // The heading is added first, so it sits above the description in the column.
        sutun->addWidget(l);
    }
    return {baslik, aciklama};
}

void zeminVer(QWidget* gorunum, QRgb renk) {
    QPalette p = gorunum->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(renk));
    p.setColor(QPalette::Base, QColor::fromRgba(renk));
    gorunum->setPalette(p);
    // Without auto-fill the widget does not paint its Window colour, and the palette change alone
    // would show nothing.
    gorunum->setAutoFillBackground(true);
}

} // namespace zarvo
