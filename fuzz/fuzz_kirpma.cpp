// The redaction of reports: no secret fed in comes out. The input gives a user name, a password
// and a text; the two are registered as known secrets and also written into account addresses.
#include "fuzz/fuzz_ortak.h"
#include "platform/kirpma.h"

#include <algorithm>

using namespace zarvo;

namespace {

// What `gizliBilgiyiKirp` writes itself ("***", "?***", "%3F***") cannot be told from a secret
// that holds it; such characters are left out of the secrets.
QString gizliYap(QString deger) {
    deger.remove(QLatin1Char('*'));
    deger.remove(QLatin1Char('?'));
    deger.remove(QLatin1Char('%'));
    return deger;
}

// The characters an address's user info and path segment hold as they stand.
bool adresKarakteriMi(QChar c) {
    return (c.isLetterOrNumber() && c.unicode() < 0x80) || QStringView(u"-._~").contains(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    const QString girdi = QString::fromUtf8(fuzz::baytlar(veri, boyut));
    const QString kullanici = gizliYap(girdi.section(QLatin1Char('\n'), 0, 0));
    const QString parola = gizliYap(girdi.section(QLatin1Char('\n'), 1, 1));
    const QString metin = girdi.section(QLatin1Char('\n'), 2);

    // By the address rules alone: the account of a stream address never shows.
    gizliDegerleriBildir(QStringLiteral("fuzz"), {});
    gizliBilgiyiKirp(metin);
    if (!kullanici.isEmpty() && !parola.isEmpty() &&
        std::all_of(kullanici.begin(), kullanici.end(), adresKarakteriMi) &&
        std::all_of(parola.begin(), parola.end(), adresKarakteriMi)) {
        const QString adres = QStringLiteral("http://%1:%2@h.tv/live/%1/%2/1.ts").arg(kullanici, parola);
        if (gizliBilgiyiKirp(adres) != QStringLiteral("http://***@h.tv/live/***/***/1.ts")) {
            fuzz::bozuk("an account address kept its user or password");
        }
        // The short form, with what players and playlists write after the stream id (a user
        // named like a stream kind makes it the long form).
        const bool turAdi = QStringList{QStringLiteral("live"), QStringLiteral("movie"),
                                        QStringLiteral("series"), QStringLiteral("timeshift")}
                                .contains(kullanici, Qt::CaseInsensitive);
        for (const char* ek :
             {"", ";x=1", ".ts;a=1", "|User-Agent=x", "&x", ".ts:0", ".ts|User-Agent=a/5.0 (b)"}) {
            const QString kisa =
                QStringLiteral("http://h.tv/%1/%2/1234").arg(kullanici, parola) + QLatin1String(ek);
            if (!turAdi &&
                gizliBilgiyiKirp(kisa) != QStringLiteral("http://h.tv/***/***/1234") + QLatin1String(ek)) {
                fuzz::bozuk("a short stream address kept its user or password");
            }
        }
    }

    // As known values: wherever they stand, plain or in an address.
    QStringList gizliler;
    for (const QString& g : {kullanici, parola}) {
        if (g.size() >= 4) {
            gizliler.append(g);
        }
    }
    if (gizliler.isEmpty()) {
        return 0;
    }
    gizliDegerleriBildir(QStringLiteral("fuzz"), gizliler);
    const QString yazi = metin + QStringLiteral(" http://") + kullanici + QLatin1Char(':') + parola +
                         QStringLiteral("@h.tv/live/") + kullanici + QLatin1Char('/') + parola +
                         QStringLiteral("/1.ts ") + parola + QLatin1Char(' ') + metin;
    const QString temiz = gizliBilgiyiKirp(yazi);
    for (const QString& g : gizliler) {
        if (temiz.contains(g)) {
            fuzz::bozuk("a known secret came out of the redaction");
        }
    }
    return 0;
}
