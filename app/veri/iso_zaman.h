#pragma once

#include <QDateTime>
#include <QStringView>
#include <optional>

namespace zarvo {

// A date and time in ISO 8601 form, extended ("2024-03-01T20:00:00.5+03:00") or basic
// ("20240301", "20300102T030405Z", "20240301T2000+0300"); none when the text is neither. A time
// without a zone is local time, a date alone its midnight.
std::optional<QDateTime> isoZamani(QStringView metin);

} // namespace zarvo
