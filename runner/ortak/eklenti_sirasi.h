#pragma once

#include "motor/eklenti_adlari.h"

#include <array>

namespace zarvo {

// The native plug-ins in the order they are registered.
inline constexpr std::array<const char*, 6> eklentiSirasi = {
    eklenti::baglanti,    eklenti::guvenliDepo, eklenti::videoKitapliklari,
    eklenti::videoCikisi, eklenti::paylasim,    eklenti::urlAcici,
};

} // namespace zarvo
