#pragma once

#include "runner/windows/motor_arayuzu.h"

namespace zarvo {

// Registers the six native plug-in libraries in their order, each with its registrar.
void eklentileriKaydet(ZmMotor* motor);

} // namespace zarvo
