#pragma once

#include <QString>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace zarvo {

// The functions of the player library that the player and its video view call. The library is
// not linked: it and the some 200 shared objects it pulls in would be loaded before the app's
// entry, on the way to the home screen's first frame. The first player loads it, or the load
// started in the background once the home screen is shown (oynatici_hazirligi.h).
struct MpvIslevleri {
    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminate_destroy;
    decltype(&::mpv_set_option_string) set_option_string;
    decltype(&::mpv_request_log_messages) request_log_messages;
    decltype(&::mpv_observe_property) observe_property;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback;
    decltype(&::mpv_command_node_async) command_node_async;
    decltype(&::mpv_get_property_async) get_property_async;
    decltype(&::mpv_set_property_async) set_property_async;
    decltype(&::mpv_wait_event) wait_event;
    decltype(&::mpv_error_string) error_string;
    decltype(&::mpv_render_context_create) render_context_create;
    decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback;
    decltype(&::mpv_render_context_render) render_context_render;
    decltype(&::mpv_render_context_report_swap) render_context_report_swap;
    decltype(&::mpv_render_context_free) render_context_free;
};

// The file to load the library from (the player library plug-in's path); set before the first
// load. Unset or empty, the library of the client API the app is built with, by the name the
// dynamic loader finds.
void mpvKitapligiYoluAta(const QString& yol);

// The library's functions, loaded on the first call from any thread (a caller meanwhile waits
// for that load); null when the library or one of the functions is missing.
const MpvIslevleri* mpvIslevleri();

} // namespace zarvo
