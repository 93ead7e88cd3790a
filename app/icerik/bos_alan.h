#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// Asks the device for the free bytes of the volume holding a folder; the app root wires it to
// the device channel. It answers none when the channel has no handler or the platform fails.
using BosAlanSorusu = std::function<QCoro::Task<std::optional<qint64>>(QString yol)>;

// The free bytes of the volume holding `yol`, or none when nobody answers the question.
QCoro::Task<std::optional<qint64>> bosAlanOku(QString yol, BosAlanSorusu soru);

} // namespace zarvo
