/*
 * Builds the text forms of the network and backend errors. The server's error text is cut of
 * credentials once, at construction, so every later read and text form holds the cut version.
 */
#include "app/veri/ag_hatalari.h"

#include "platform/kirpma.h"

namespace zarvo {

QString AgHatasi::metin() const {
    return QStringLiteral("AgHatasi: ") + nedenMetni();
}

ApiHatasi::ApiHatasi(int durumKodu, const QString& hata, QString kod)
    : _durumKodu(durumKodu), _hata(gizliBilgiyiKirp(hata)), _kod(std::move(kod)) {}

QString ApiHatasi::metin() const {
    return QStringLiteral("ApiHatasi(%1, ").arg(_durumKodu) + _kod + QStringLiteral("): ") + _hata;
}

QString MetinCozmeHatasi::metin() const {
    return QStringLiteral("MetinCozmeHatasi(") + _karakterKumesi + QLatin1Char(')');
}

} // namespace zarvo
