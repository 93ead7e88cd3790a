#pragma once

#include <QRect>

namespace zarvo {

// The arrangement of the section screen's body (the space below the app bar) for a width and
// height in logical pixels. Zero sizes mean the part is not shown.
struct BolumYerlesimi {
    bool kategoriSutunu = false;
    bool sagBolme = false; // the player pane or the content pane
    bool dikey = false;    // portrait: player on top (list sections), content pane at the bottom
    int kategoriGenisligi = 0;
    int girisGenisligi = 0;     // the entry area
    int sagGenislik = 0;        // landscape right pane
    int oynaticiYuksekligi = 0; // portrait list sections: the player on top
    int icerikYuksekligi = 0;   // portrait poster sections with a selection: the content pane

    bool operator==(const BolumYerlesimi&) const = default;
};

// `afisli`: a poster section; `secili`: an entry is selected (poster sections show the content
// pane in portrait only then).
BolumYerlesimi bolumYerlesimi(int genislik, int yukseklik, bool afisli, bool secili);

// Columns of the poster grid for the entry area's width: width / 150 rounded, 2 to 9.
int afisSutunSayisi(int genislik);

// The player above the content panel in a pane of `genislik` × `yukseklik`: 16:9 across the
// width, but never more than half the pane's height, so the content panel keeps its room.
QSize icerikOynaticiBoyutu(int genislik, int yukseklik);

} // namespace zarvo
