#include "app/ekran/yazi_etiketi.h"

#include <QLabel>

namespace zarvo {

QLabel* yaziEtiketi(YaziStili stil, QRgb renk, const QString& metin) {
    auto* etiket = new QLabel(metin);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setFont(yaziTipi(stil));
    yaziRengiVer(etiket, renk);
    return etiket;
}

void yaziRengiVer(QWidget* gorunum, QRgb renk) {
    QPalette p = gorunum->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(renk));
    gorunum->setPalette(p);
}

} // namespace zarvo
