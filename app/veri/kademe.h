#pragma once

#include "app/veri/json_alan.h"
#include "app/veri/kayitlar.h"
#include "platform/cihaz_bilgisi.h"

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <tuple>

namespace zarvo {

// The decoder tier the player options stand for: "dogrudan", "yazilim" or "standart".
QString kademeAdi(const SiraliMetinHaritasi& secenekler);

// Moves the options to a safer decoder tier, never to a faster one. An unknown tier or none
// gives the options unchanged.
SiraliMetinHaritasi kademeUygula(const SiraliMetinHaritasi& secenekler, const std::optional<QString>& kademe);

// The system text of the device profile: product name, display version and "(build)", empty
// parts left out.
QString sistemMetni(const CihazBilgisi& bilgi);

// The device profile: "sistem", then "cekirdek", "ramMb" and "ekran" where known. None when the
// device facts cannot be read.
QCoro::Task<std::optional<Json>> cihazKunyesi(std::function<CihazBilgisi()> bilgiOku);

// Connection kind, signal level and link speed for the player's measurements; this platform
// reports none.
QCoro::Task<std::tuple<QString, int, int>> agBilgisi();

} // namespace zarvo
