#pragma once

#include "app/veri/kayitlar.h"

#include <QString>

namespace zarvo {

// The backend's options together with the build's extra options ("ad=deger,ad=deger", which
// override options of the same name), keeping only those that may be applied: a permitted name and
// a value of 1 to 200 characters.
SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar);
// The same with the extra options text given; `oynaticiSecenekleri` passes the build's.
SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar, const QString& ekSecenekler);

// Whether an option name may be applied: a plain option name that can neither read nor write
// files, run code, open control sockets, reach proxies or cookies, nor change where picture and
// sound go.
bool oynaticiSecenegiGecerli(const QString& ad);

// Whether a player error text is transient (decoding, audio device), or harmless (seeking,
// file cache) and not worth reporting.
bool oynaticiHatasiGecici(const QString& metin);
bool oynaticiHatasiZararsiz(const QString& metin);

} // namespace zarvo
