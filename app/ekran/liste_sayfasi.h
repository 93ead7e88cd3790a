#pragma once

#include <QString>

namespace zarvo {

// The maker's playlist web page of a device and its QR image, both on the backend's host.
// `arkaUcKoku` is the backend's origin ("https://host[:port]"), the one the API client uses.
struct ListeSayfasi {
    QString arkaUcKoku;

    // "<origin>/playlist?cihaz=<id>", the id URI-component-encoded.
    QString sayfaAdresi(const QString& kimlik) const;
    // "<origin>/api/zarvo/v1/liste-qr/<id>", the id URI-component-encoded.
    QString qrAdresi(const QString& kimlik) const;
    // The page's address without its scheme and query: "host[:port]/playlist".
    QString gorunenAdres() const;
};

// The origin of the build settings' backend.
QString varsayilanArkaUcKoku();

} // namespace zarvo
