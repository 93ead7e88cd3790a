#pragma once

#include <QString>
#include <optional>

namespace zarvo {

// Content section of an entry; stored by its value name ("canli", …).
enum class Bolum { canli, film, dizi, radyo };
// Every section, in declaration order.
inline constexpr Bolum tumBolumler[] = {Bolum::canli, Bolum::film, Bolum::dizi, Bolum::radyo};

// Adult filter of catalog queries: adult rows hidden, adult rows only, no filter.
enum class YetiskinKipi { gizle, yalniz, hepsi };
// Whether the filter `kip` shows an entry whose adult result is `yetiskin`.
inline bool kipGosterir(YetiskinKipi kip, bool yetiskin) {
    return kip == YetiskinKipi::hepsi || yetiskin == (kip == YetiskinKipi::yalniz);
}

// Access state the home screen shows.
enum class Erisim { yukleniyor, acik, cihazTaninmadi, kayitYapilamadi };

// Kind of a playlist: an M3U address, or an Xtream Codes server with its account; `diger` is a
// kind the backend may name that this app does not know (synchronised as an M3U address, shown
// as no known kind). Stored by its value name ("m3u_baglanti", "xtream", "diger").
enum class ListeTuru { m3uBaglanti, xtream, diger };

// Value names ("canli", "m3u_baglanti").
QString bolumAdi(Bolum bolum);
QString listeTuruAdi(ListeTuru tur);

// The section whose value name equals `ad` exactly (letter case matters); none otherwise.
std::optional<Bolum> bolumCozumle(const QString& ad);
// The playlist kind of a value name (letter case matters); any other name is `diger`.
ListeTuru listeTuruCozumle(const QString& ad);

} // namespace zarvo
