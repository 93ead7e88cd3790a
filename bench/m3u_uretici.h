#pragma once

#include <QByteArray>

namespace zarvo::bench {

// A playlist like a provider's, `girisSayisi` entries in blocks: 40 % live channels
// ("/live/…/N.ts", guide ids, some with catch-up attributes), 35 % movies with a year marker and
// movie-database posters, 25 % series episodes with "S01 E02" markers; names in Turkish, Latin,
// Cyrillic, Greek, Arabic and Japanese letters; categories and logos. The same count always gives
// the same bytes.
QByteArray m3uUret(int girisSayisi);

} // namespace zarvo::bench
