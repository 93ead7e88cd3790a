#pragma once

#include <QByteArray>
#include <QString>

namespace zarvo {

// Checks that an update package comes from us and unpacks only inside its target folder. Each
// throws GuncellemeHatasi with the reason when the package fails.

// The detached Ed25519 signature `imzaBase64` over the file's bytes, checked against the 32-byte
// `acikAnahtar`. A missing key, a missing or malformed signature and a wrong one all fail.
void paketImzasiniDogrula(const QString& dosya, const QString& imzaBase64, const QByteArray& acikAnahtar);

// The file is a zip whose every entry name is relative and stays inside the folder it is
// unpacked into: no leading slash or backslash, no drive or stream colon, no component made of
// dots (and blanks, which Windows drops) such as "..".
void zipAdlariniDenetle(const QString& dosya);

} // namespace zarvo
