/*
 * Loads the player library at run time through QLibrary and resolves every function that
 * MpvIslevleri holds. mpvIslevleri keeps the result in a function-local static, so the load and
 * its outcome, success or failure, happen once. mpvKitapligiYoluAta only takes effect when called
 * before that first load.
 */
#include "app/oynatici/mpv_kitapligi.h"

#include "motor/eklenti_hizmetleri.h"

#include <QLibrary>
#include <QtDebug>
#include <optional>

namespace zarvo {

namespace {

// The path lives in a function-local static, so it exists whenever the setter runs, even during
// static initialisation.
QString& kitaplikYolu() {
    static QString yol;
    return yol;
}

template <class Islev> bool coz(QLibrary& kitaplik, const char* ad, Islev& islev) {
    // resolve gives null for a missing symbol; the cast targets the exact pointer type taken from
    // the library's declaration by decltype.
    islev = reinterpret_cast<Islev>(kitaplik.resolve(ad));
    return islev != nullptr;
}

// Never unloaded: the library's own threads may outlive any player, and a QLibrary leaves what it
// loaded in place when it goes.
std::optional<MpvIslevleri> yukle() {
    // The build fails if the client API headers are of a major version other than 2.
    static_assert(MPV_CLIENT_API_VERSION >> 16 == 2, "oynaticiKitapligiAdi names another version");
    static QLibrary kitaplik;
    kitaplik.setFileName(kitaplikYolu().isEmpty() ? QString::fromLatin1(oynaticiKitapligiAdi)
                                                  : kitaplikYolu());
    if (!kitaplik.load()) {
        qWarning().noquote() << "The player library could not be loaded:" << kitaplik.errorString();
        return std::nullopt;
    }
    MpvIslevleri m{};
    // The && chain stops at the first missing symbol, so errorString describes that one.
    const bool tamam =
        coz(kitaplik, "mpv_create", m.create) && coz(kitaplik, "mpv_initialize", m.initialize) &&
        coz(kitaplik, "mpv_terminate_destroy", m.terminate_destroy) &&
        coz(kitaplik, "mpv_set_option_string", m.set_option_string) &&
        coz(kitaplik, "mpv_request_log_messages", m.request_log_messages) &&
        coz(kitaplik, "mpv_observe_property", m.observe_property) &&
        coz(kitaplik, "mpv_set_wakeup_callback", m.set_wakeup_callback) &&
        coz(kitaplik, "mpv_command_node_async", m.command_node_async) &&
        coz(kitaplik, "mpv_get_property_async", m.get_property_async) &&
        coz(kitaplik, "mpv_set_property_async", m.set_property_async) &&
        coz(kitaplik, "mpv_wait_event", m.wait_event) && coz(kitaplik, "mpv_error_string", m.error_string) &&
        coz(kitaplik, "mpv_render_context_create", m.render_context_create) &&
        coz(kitaplik, "mpv_render_context_set_update_callback", m.render_context_set_update_callback) &&
        coz(kitaplik, "mpv_render_context_render", m.render_context_render) &&
        coz(kitaplik, "mpv_render_context_report_swap", m.render_context_report_swap) &&
        coz(kitaplik, "mpv_render_context_free", m.render_context_free);
    if (!tamam) {
        qWarning().noquote() << "The player library lacks a function:" << kitaplik.errorString();
        return std::nullopt;
    }
    return m;
}

} // namespace

void mpvKitapligiYoluAta(const QString& yol) {
    kitaplikYolu() = yol;
}

const MpvIslevleri* mpvIslevleri() {
    // A function-local static is initialised once and thread-safely; a failed load is cached too,
    // so later calls return null without trying again.
    static const std::optional<MpvIslevleri> islevler = yukle();
    return islevler ? &*islevler : nullptr;
}

} // namespace zarvo
