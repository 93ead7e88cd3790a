#pragma once

#include "app/veri/kayitlar.h"

#include <QString>

namespace zarvo {

// The backend's options together with the build's extra options ("ad=deger,ad=deger", which
// override options of the same name), keeping only those `izinliOynaticiSecenekleri` keeps.
SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar);
// The same with the extra options text given; `oynaticiSecenekleri` passes the build's.
SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar, const QString& ekSecenekler);

// The options of `ayar` that may be applied, in order: a permitted name (`oynaticiSecenegiGecerli`)
// whose value has 1 to 200 characters and passes that option's own value check.
SiraliMetinHaritasi izinliOynaticiSecenekleri(const SiraliMetinHaritasi& ayar);

// Whether an option name is one a backend may tune: buffer and cache sizes, network timeouts,
// user agent and referrer, hardware decoding, decoder threads, frame dropping and the built-in
// quality profiles. Only the player library's own (resolved) names pass, never an older alias, so
// the name checked is the name that takes effect.
bool oynaticiSecenegiGecerli(const QString& ad);

// The player's fixed settings, set before the player handle is initialised and never open to the
// backend: no configuration files, no scripts (built-in ones included), no youtube-dl hook, and
// TLS certificates verified. Every one must be set; a player that refuses one must not be used.
const SiraliMetinHaritasi& oynaticiSabitAyarlari();

// Whether a player error text is transient (decoding, audio device), or harmless (seeking,
// file cache) and not worth reporting.
bool oynaticiHatasiGecici(const QString& metin);
bool oynaticiHatasiZararsiz(const QString& metin);
// A line of the sound output ("ao/alsa: Playback open error", "Failed to initialize audio driver",
// the library's "audio output initialization failed"): without sound the picture still plays, so
// it is never a reason why a stream did not open.
bool oynaticiSesCikisiHatasi(const QString& metin);

} // namespace zarvo
