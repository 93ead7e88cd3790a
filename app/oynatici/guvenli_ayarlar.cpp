/*
 * Builds the player's fixed option map once, on the first call, as a function-local static, and
 * returns that same map to every caller.
 */
#include "app/oynatici/guvenli_ayarlar.h"

namespace zarvo {

const SiraliMetinHaritasi& oynaticiGuvenliAyarlari() {
    static const SiraliMetinHaritasi ayarlar{
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"input-cursor", "no"},
        {"terminal", "no"},
        {"save-position-on-quit", "no"},
        {"resume-playback", "no"},
        {"tls-verify", "yes"},
    };
    return ayarlar;
}

} // namespace zarvo
