#pragma once

#include "app/veri/kayitlar.h"

namespace zarvo {

class DurumServisi;
class KatalogServisi;
class Tercihler;

// What a screen with a player is given, and hands on unchanged to its player and to the screens
// it opens: the playlist and the services the player reads and reports to.
struct OynaticiOrtami {
    CalmaListesi liste{};              // its id keys the resume records and the last channel
    KatalogServisi* katalog = nullptr; // the guide and the catalog store
    DurumServisi* durum = nullptr;     // options, measurements, the backend probe
    Tercihler* tercihler = nullptr;    // aspect, subtitle size, last channel
    int arabellekSaniye = 16;          // the player's buffer in MiB (the status's setting)
};

} // namespace zarvo
