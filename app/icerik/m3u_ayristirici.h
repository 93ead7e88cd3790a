#pragma once

#include "app/icerik/kanal.h"

#include <QString>
#include <QStringView>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zarvo {

// Turns the text of an extended M3U playlist into catalog entries, each placed in its section.
// Stateless and pure: it never fails on malformed input, lines it cannot use are skipped.
class M3uAyristirici {
public:
    // The entries in the order of their address lines.
    static std::vector<Kanal> coz(QStringView metin);
    // `coz` on a background worker, so a large playlist never holds up the caller's thread.
    static QCoro::Task<std::vector<Kanal>> arkaPlandaCoz(QString metin);
    // The guide address named by the header line; empty when there is none.
    static QString yayinAkisiAdresi(QStringView metin);
};

} // namespace zarvo
