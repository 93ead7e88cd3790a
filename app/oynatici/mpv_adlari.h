/*
 * Gathers the name strings that the app passes to the player library as compile-time constants,
 * grouped by when they apply: observed or set properties, options set before start-up, per-file
 * options, and commands.
 */
#pragma once

// Names of the player library's properties, commands and options that the app uses.
namespace zarvo::mpv {

// Properties.
inline constexpr const char* duraklatildi = "pause";
inline constexpr const char* cekirdekBosta = "core-idle";
inline constexpr const char* onbellekIcinDurdu = "paused-for-cache";
inline constexpr const char* konum = "time-pos";
inline constexpr const char* sure = "duration";
// A slash selects one field of the video-params node, so the width and height arrive as plain
// numbers.
inline constexpr const char* videoGenisligi = "video-params/w";
inline constexpr const char* videoYuksekligi = "video-params/h";
// The vid, aid and sid values are "auto", "no" or a track id, the same ids that Iz holds.
inline constexpr const char* videoIzi = "vid";
inline constexpr const char* sesIzi = "aid";
inline constexpr const char* altyaziIzi = "sid";
// Read as a node: a list of maps with type, id, title and lang, which is what izleriOku expects.
inline constexpr const char* izListesi = "track-list";
inline constexpr const char* sesDuzeyi = "volume";
inline constexpr const char* donanimCozucu = "hwdec-current";
inline constexpr const char* videoBicimi = "video-format";
inline constexpr const char* videoKodegi = "video-codec";
inline constexpr const char* kareDusmesi = "frame-drop-count";
inline constexpr const char* cozucuKareDusmesi = "decoder-frame-drop-count";
inline constexpr const char* onbellekSuresi = "demuxer-cache-duration";
inline constexpr const char* onbellekHizi = "cache-speed";
inline constexpr const char* videoBitHizi = "video-bitrate";
inline constexpr const char* sesBitHizi = "audio-bitrate";
inline constexpr const char* kapsayiciKareHizi = "container-fps";
inline constexpr const char* tahminiKareHizi = "estimated-vf-fps";
inline constexpr const char* enBoyKorunur = "keepaspect";
inline constexpr const char* kirpma = "panscan";
inline constexpr const char* altyaziPuntosu = "sub-font-size"; // scaled pixels at a height of 720
inline constexpr const char* altyaziRengi = "sub-color";
inline constexpr const char* altyaziZemini = "sub-back-color";
inline constexpr const char* altyaziKenari = "sub-border-size";
inline constexpr const char* altyaziAltBoslugu = "sub-margin-y"; // scaled pixels, as the size

// Options set before the player starts.
inline constexpr const char* tamponBaytlari = "demuxer-max-bytes";
// The constructor gives this the same byte count as the forward buffer.
inline constexpr const char* geriTamponBaytlari = "demuxer-max-back-bytes";
// The constructor sets this to "libmpv", so frames reach the app only through a render context.
inline constexpr const char* videoCikisi = "vo";
inline constexpr const char* donanimCozme = "hwdec";

// Per-file options of an open.
inline constexpr const char* referanslaraErisim = "access-references";
inline constexpr const char* cozucu = "demuxer";
// Only meaningful when the demuxer option picks lavf.
inline constexpr const char* lavfCozucusu = "demuxer-lavf-format";

// Commands.
inline constexpr const char* dosyaYukle = "loadfile";
inline constexpr const char* durdur = "stop";
inline constexpr const char* sar = "seek";

} // namespace zarvo::mpv
