/*
 * Makes throwaway Ed25519 key pairs with libsodium, signs byte arrays with the secret half into
 * Base64 detached signatures, and reads fixture files whole. uret must run before imzala, because
 * imzala signs with the gizli bytes that uret fills.
 */
#include "tests/app/veri/guncelleme_yardim.h"

#include <QFile>
#include <sodium.h>
#include <stdexcept>

namespace zarvo::test {

AnahtarCifti AnahtarCifti::uret() {
    // sodium_init gives 0 or 1 when the library is usable, so calling it on every uret does no
    // harm; only a negative result stops here.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium");
    }
    AnahtarCifti cift;
    cift.acik.resize(crypto_sign_PUBLICKEYBYTES);
    cift.gizli.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(cift.acik.data()),
                        reinterpret_cast<unsigned char*>(cift.gizli.data()));
    return cift;
}

QString AnahtarCifti::imzala(const QByteArray& veri) const {
    QByteArray imza(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(imza.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(veri.constData()), veri.size(),
                         reinterpret_cast<const unsigned char*>(gizli.constData()));
    return QString::fromLatin1(imza.toBase64());
}

QByteArray dosyaOku(const QString& yol) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("fixture missing");
    }
    return dosya.readAll();
}

} // namespace zarvo::test
