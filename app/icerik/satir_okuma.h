#pragma once

#include "app/icerik/kanal.h"

#include <optional>

namespace zarvo {

// Column reads of a database row: a missing or null text column gives "", a missing, null or
// non-integer integer column gives 0.
QString satirMetni(const Satir& satir, QLatin1String sutun);
qint64 satirSayisi(const Satir& satir, QLatin1String sutun);
// The integer of a column; none when it is missing, null or no integer.
std::optional<qint64> satirTamSayisi(const Satir& satir, QLatin1String sutun);

} // namespace zarvo
