#pragma once

#include "app/veri/kayitlar.h"

namespace zarvo {

// The player's fixed settings, set before it starts and after every other option: it runs no
// scripts and no site-extraction hook, reads no configuration files, takes no keyboard or mouse
// input of its own, and verifies TLS certificates.
const SiraliMetinHaritasi& oynaticiGuvenliAyarlari();

} // namespace zarvo
