#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zarvo {

// Checks that an update package comes from us and unpacks only inside its target folder. Each
// throws GuncellemeHatasi with the reason when the package fails.

// The signed facts of a package. The backend signs, with the update key, the UTF-8 text
// "Zarvo-Windows\nyapi=<build>\nboyut=<bytes>\nsha256=<64 lower-case hex digits>\n" (`metin`), so
// neither an older package relabelled with a higher build nor a changed file passes.
struct PaketManifestosu {
    int yapi = 0;
    qint64 boyut = 0;
    QString sha256; // lower-case hex digest of the package file
    QString imza;   // Ed25519 signature over `metin()`, Base64

    QByteArray metin() const;
    // The form kept beside a downloaded package, so a pending package is checked again at start.
    QByteArray jsona() const;
    static std::optional<PaketManifestosu> jsondan(const QByteArray& metin);
    bool operator==(const PaketManifestosu&) const = default;
};

// Whether an update key is set: a 32-byte Ed25519 public key. Without one no package can pass,
// so nothing is downloaded.
bool guncellemeAnahtariVar(const QByteArray& acikAnahtar);

// The check of a manifest before anything of its package is fetched: its signature against
// `acikAnahtar`, a signed build above `calisanYapi` and a signed size of at least one byte.
void manifestoyuDogrula(const PaketManifestosu& manifesto, const QByteArray& acikAnahtar, int calisanYapi);

// The whole check before an installation: the manifest (`manifestoyuDogrula`), the file's size and
// SHA-256 digest as signed, and its zip entry names (`zipAdlariniDenetle`).
void paketiDogrula(const QString& dosya, const PaketManifestosu& manifesto, const QByteArray& acikAnahtar,
                   int calisanYapi);

// The file is a zip whose every entry name is relative and stays inside the folder it is
// unpacked into: no leading slash or backslash, no drive or stream colon, no component made of
// dots (and blanks, which Windows drops) such as "..". Its end record counts exactly the entries
// of its central directory, and no entry carries a second, Unicode name in an extra field: either
// would let one unpacker see a name that another does not.
void zipAdlariniDenetle(const QString& dosya);

} // namespace zarvo
