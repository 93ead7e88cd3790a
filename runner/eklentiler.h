#pragma once

#include <QString>

namespace zarvo {

class Motor;

// Registers the native plug-ins with the engine, in their order, each with the registrar of its
// name.
void eklentileriKaydet(Motor& motor);

// The file of the player library: LIBMPV_LIBRARY_PATH when set, else the name of the library of
// the client API the app is built with, which the dynamic loader finds.
QString oynaticiKitapligiYolu();

} // namespace zarvo
