/*
 * Keeps the operation, key and reason of a secure-store failure and formats them as the error's
 * text.
 */
#include "platform/guvenli_depo.h"

namespace zarvo {

GuvenliDepoHatasi::GuvenliDepoHatasi(QString islem, QString anahtar, QString neden)
    : _islem(std::move(islem)), _anahtar(std::move(anahtar)), _neden(std::move(neden)) {}

QString GuvenliDepoHatasi::metin() const {
    return QStringLiteral("GuvenliDepoHatasi(%1 %2): %3").arg(_islem, _anahtar, _neden);
}

} // namespace zarvo
