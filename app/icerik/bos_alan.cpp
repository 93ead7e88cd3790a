/*
 * Hands the folder to the wired answerer and awaits its reply, or answers none when nothing is
 * wired.
 */
#include "app/icerik/bos_alan.h"

namespace zarvo {

QCoro::Task<std::optional<qint64>> bosAlanOku(QString yol, BosAlanSorusu soru) {
    if (!soru) {
        co_return std::nullopt;
    }
    co_return co_await soru(std::move(yol));
}

} // namespace zarvo
