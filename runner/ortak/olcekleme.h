#pragma once

namespace zarvo {

// A logical length on a monitor of `dpi` dots per inch, in physical pixels: scaled by dpi / 96
// and truncated toward zero (125 % turns 10 into 12, not 13).
int dpiIleOlcekle(int mantiksal, unsigned dpi);

// A rectangle in one unit, logical or physical pixels.
struct Dikdortgen {
    int x = 0;
    int y = 0;
    int genislik = 0;
    int yukseklik = 0;
    bool operator==(const Dikdortgen&) const = default;
};

// The window's first rectangle `istenen` on a screen whose work area is `alan`: where the area
// is smaller, the window keeps inside it, as far from its far edges as from its near ones.
Dikdortgen alanaSigdir(Dikdortgen istenen, Dikdortgen alan);

} // namespace zarvo
