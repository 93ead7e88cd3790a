#include "runner/ortak/olcekleme.h"

#include <algorithm>
#include <utility>

namespace zarvo {

int dpiIleOlcekle(int mantiksal, unsigned dpi) {
    return static_cast<int>(mantiksal * (dpi / 96.0));
}

namespace {
// One axis: the start moved into [alanBas, alanBas + alanBoy), the length cut to what the area
// leaves with the same margin at its end.
std::pair<int, int> eksenSigdir(int bas, int boy, int alanBas, int alanBoy) {
    const int sinir = alanBas + alanBoy;
    bas = std::clamp(bas, alanBas, std::max(alanBas, sinir - 1));
    const int pay = bas - alanBas;
    boy = std::min(boy, std::max(1, alanBoy - 2 * pay));
    if (bas + boy > sinir) {
        bas = std::max(alanBas, sinir - boy);
    }
    return {bas, boy};
}
} // namespace

Dikdortgen alanaSigdir(Dikdortgen istenen, Dikdortgen alan) {
    const auto [x, genislik] = eksenSigdir(istenen.x, istenen.genislik, alan.x, alan.genislik);
    const auto [y, yukseklik] = eksenSigdir(istenen.y, istenen.yukseklik, alan.y, alan.yukseklik);
    return {x, y, genislik, yukseklik};
}

} // namespace zarvo
