#pragma once

#include <cstdint>

namespace zarvo {

// Window style bits that full screen takes away (the values of the Windows headers).
namespace pencere_stili {
inline constexpr std::uint32_t enBuyuk = 0x01000000;      // WS_MAXIMIZE
inline constexpr std::uint32_t baslik = 0x00C00000;       // WS_CAPTION
inline constexpr std::uint32_t kalinCerceve = 0x00040000; // WS_THICKFRAME

inline constexpr std::uint32_t diyalogCercevesi = 0x00000001; // WS_EX_DLGMODALFRAME
inline constexpr std::uint32_t pencereKenari = 0x00000100;    // WS_EX_WINDOWEDGE
inline constexpr std::uint32_t istemciKenari = 0x00000200;    // WS_EX_CLIENTEDGE
inline constexpr std::uint32_t duraganKenar = 0x00020000;     // WS_EX_STATICEDGE

// SetWindowPos flags: entering is SWP_NOOWNERZORDER | SWP_FRAMECHANGED; leaving adds
// SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE.
inline constexpr std::uint32_t girisKonumBayraklari = 0x0220;
inline constexpr std::uint32_t cikisKonumBayraklari = 0x0227;
} // namespace pencere_stili

// The style in full screen: exactly the maximise, caption and thick-frame bits removed.
constexpr std::uint32_t tamEkranStili(std::uint32_t stil) {
    return stil & ~(pencere_stili::enBuyuk | pencere_stili::baslik | pencere_stili::kalinCerceve);
}

// The extended style in full screen: exactly the four edge bits removed.
constexpr std::uint32_t tamEkranGenisStili(std::uint32_t genisStil) {
    return genisStil & ~(pencere_stili::diyalogCercevesi | pencere_stili::pencereKenari |
                         pencere_stili::istemciKenari | pencere_stili::duraganKenar);
}

} // namespace zarvo
