#pragma once

#include "platform/cihaz_bilgisi.h"

namespace zarvo {

// The Linux facts with "/etc/os-release" and "/etc/machine-id" read under `kok` (the root in the
// app, a fixture folder in tests).
CihazBilgisi linuxBilgileriOku(const QString& kok);

} // namespace zarvo
