#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace zarvo {

// One database row: column names with their values, in column order. A missing column and a
// null value (an invalid QVariant) read alike.
using Satir = std::vector<std::pair<QString, QVariant>>;

// Column reads of a database row: a missing or null text column gives "", a missing, null or
// non-integer integer column gives 0.
QString satirMetni(const Satir& satir, QLatin1String sutun);
qint64 satirSayisi(const Satir& satir, QLatin1String sutun);
// The integer of a column; none when it is missing, null or no integer.
std::optional<qint64> satirTamSayisi(const Satir& satir, QLatin1String sutun);

} // namespace zarvo
