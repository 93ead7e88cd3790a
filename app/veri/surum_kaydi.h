#pragma once

#include "app/veri/json_alan.h"

#include <QString>
#include <optional>

namespace zarvo {

// The backend's record of the newest version: what to show, what to compare with the running
// build, where the package lies and how to check it.
struct SurumKaydi {
    QString surum;    // version text shown to the user
    int yapi = 0;     // build number
    QString adres;    // address of the package (a zip file)
    qint64 boyut = 0; // size of the package in bytes, 0 when the backend gives none
    QString sha256;   // SHA-256 digest of the package, lower-case hex
    QString imza;     // Ed25519 signature over the package's manifest (PaketManifestosu), Base64

    // None unless `deger` is an object with a build number above 0 and a non-empty address.
    // "yapi" and "boyut" count when they are a JSON integer or a text of decimal digits;
    // anything else (51.0 among them) reads as 0.
    static std::optional<SurumKaydi> cozumle(const Json& deger);

    bool operator==(const SurumKaydi&) const = default;
};

} // namespace zarvo
