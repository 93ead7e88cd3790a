#pragma once

namespace zarvo {

class Motor;

// Registers the native plug-ins with the engine, in their order, each with the registrar of its
// name.
void eklentileriKaydet(Motor& motor);

} // namespace zarvo
