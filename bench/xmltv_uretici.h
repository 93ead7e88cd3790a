#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace zarvo::bench {

// A guide like a provider's: `kanalSayisi` channels with programmes of 30 to 105 minutes over
// `gunSayisi` days, each with title, description and category, names in several scripts.
QByteArray xmltvUret(int kanalSayisi, int gunSayisi);
QSet<QString> xmltvKanallari(int kanalSayisi);

} // namespace zarvo::bench
