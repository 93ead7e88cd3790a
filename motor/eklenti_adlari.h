#pragma once

// Names of the host's native plug-ins; the app finds each plug-in's service under its name.
namespace zarvo::eklenti {

inline constexpr const char* baglanti = "baglanti";                    // network connectivity
inline constexpr const char* guvenliDepo = "guvenli_depo";             // secure storage
inline constexpr const char* videoKitapliklari = "video_kitapliklari"; // the player library's binaries
inline constexpr const char* videoCikisi = "video_cikisi";             // video output
inline constexpr const char* paylasim = "paylasim";                    // share
inline constexpr const char* urlAcici = "url_acici";                   // URL launcher

// Published by the host itself, not by a plug-in: the display of the app's first view.
inline constexpr const char* ilkEkran = "ilk_ekran";

} // namespace zarvo::eklenti
