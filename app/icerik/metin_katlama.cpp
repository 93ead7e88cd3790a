#include "app/icerik/metin_katlama.h"

namespace zarvo {

QString turkceKucukHarf(const QString& metin) {
    constexpr QChar buyukNoktaliI(0x0130);
    if (!metin.contains(buyukNoktaliI))
        return metin.toLower();
    QString kopya = metin;
    kopya.replace(buyukNoktaliI, QLatin1Char('i'));
    return kopya.toLower();
}

} // namespace zarvo
