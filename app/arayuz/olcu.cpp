#include "app/arayuz/olcu.h"

#include <QWidget>
#include <cmath>

namespace zarvo {

int gorselPikseli(qreal mantiksalBoyut, qreal oran) {
    // A whole product must stay whole: 10 * 1.1 is 11.000000000000002 in binary floating point,
    // and rounding that up would decode a picture one pixel larger than it is drawn.
    constexpr qreal payi = 1e-6;
    return int(std::ceil(mantiksalBoyut * oran - payi));
}

int gorselPikseli(const QWidget* baglam, qreal mantiksalBoyut) {
    return gorselPikseli(mantiksalBoyut, baglam->devicePixelRatioF());
}

bool buyukEkranBaglam(const QWidget* baglam) {
    return baglam->window()->height() >= 500;
}

} // namespace zarvo
