#pragma once

#include <QString>
#include <optional>

namespace zarvo {

class Metin;

// Size of the player's subtitles; stored by value name ("ayar_altyazi_boyutu").
enum class AltyaziBoyutu { kucuk, orta, buyuk };
inline constexpr AltyaziBoyutu tumAltyaziBoyutlari[] = {AltyaziBoyutu::kucuk, AltyaziBoyutu::orta,
                                                        AltyaziBoyutu::buyuk};

// How the picture fits its area; stored by value name ("ayar_goruntu_orani"): `orijinal` the
// whole picture with its aspect (bars where needed), `kapla` the area filled with its aspect
// (the overflow cropped), `ger` stretched to the area.
enum class EnBoyKipi { orijinal, kapla, ger };
inline constexpr EnBoyKipi tumEnBoyKipleri[] = {EnBoyKipi::orijinal, EnBoyKipi::kapla, EnBoyKipi::ger};

QString altyaziBoyutuAdi(AltyaziBoyutu boyut);
// The size of a stored name; an unknown name or none gives `orta`.
AltyaziBoyutu altyaziBoyutuAddan(const std::optional<QString>& ad);
// Font size in logical pixels.
double altyaziPuntosu(AltyaziBoyutu boyut);
QString altyaziBoyutuEtiketi(const Metin& metin, AltyaziBoyutu boyut);

QString enBoyKipiAdi(EnBoyKipi kip);
// The fit of a stored name; an unknown name or none gives `orijinal`.
EnBoyKipi enBoyKipiAddan(const std::optional<QString>& ad);
// The next fit in the order orijinal, kapla, ger, orijinal.
EnBoyKipi sonrakiEnBoyKipi(EnBoyKipi kip);
QString enBoyKipiEtiketi(const Metin& metin, EnBoyKipi kip);

} // namespace zarvo
