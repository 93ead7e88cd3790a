/*
 * Builds the backend addresses of a device's playlist page and QR image, and the short address
 * shown to the user, all from the backend origin.
 */
#include "app/ekran/liste_sayfasi.h"

#include "app/veri/arka_uc_ayari.h"

#include <QUrl>

namespace zarvo {

namespace {
// Percent-encoding keeps characters such as /, ? or & in the id from ending the path or query; the
// result is ASCII, hence fromLatin1.
QString kodla(const QString& kimlik) {
    return QString::fromLatin1(QUrl::toPercentEncoding(kimlik));
}
} // namespace

QString ListeSayfasi::sayfaAdresi(const QString& kimlik) const {
    return arkaUcKoku + QStringLiteral("/playlist?cihaz=") + kodla(kimlik);
}

QString ListeSayfasi::qrAdresi(const QString& kimlik) const {
    return arkaUcKoku + QStringLiteral("/api/zarvo/v1/liste-qr/") + kodla(kimlik);
}

QString ListeSayfasi::gorunenAdres() const {
    const QUrl koken(arkaUcKoku);
    return koken.authority(QUrl::FullyEncoded) + QStringLiteral("/playlist");
}

QString varsayilanArkaUcKoku() {
    return QStringLiteral(ZARVO_ARKA_UC_KOKU);
}

} // namespace zarvo
