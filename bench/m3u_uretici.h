#pragma once

#include <QByteArray>

namespace zarvo::bench {

// How the entries of each section are spread over its categories.
enum class KategoriDizilisi {
    bitisik, // each category's entries one after the other, as providers list them
    karisik, // each entry in a category drawn at random
};

// A playlist like a provider's, `girisSayisi` entries in blocks: 40 % live channels
// ("/live/…/N.ts", guide ids, some with catch-up attributes), 35 % movies with a year marker and
// movie-database posters, 25 % series episodes with "S01 E02" markers; names in Turkish, Latin,
// Cyrillic, Greek, Arabic and Japanese letters; categories and logos. The same count and spread
// always give the same bytes; the names are the same in both spreads.
QByteArray m3uUret(int girisSayisi, KategoriDizilisi dizilis = KategoriDizilisi::bitisik);

} // namespace zarvo::bench
