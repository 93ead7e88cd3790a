#include "app/veri/surum_kaydi.h"

#include "app/veri/json_alan.h"

#include <QRegularExpression>
#include <limits>

namespace zarvo {

namespace {

// A value as text: a JSON text as it stands, a number or boolean in its JSON notation (so 51.0
// stays "51.0" and is no integer); missing, null, an array or an object as the empty text.
QString metinBicimi(const Json& nesne, const char* anahtar) {
    const Json* bulunan = alanDegeri(nesne, anahtar);
    return bulunan ? degerMetni(*bulunan).value_or(QString()) : QString();
}

qint64 tamsayi(const QString& metin) {
    static const QRegularExpression rakamlar(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!rakamlar.match(metin).hasMatch()) {
        return 0;
    }
    bool oldu = false;
    const qint64 sayi = metin.toLongLong(&oldu);
    return oldu ? sayi : 0;
}

} // namespace

std::optional<SurumKaydi> SurumKaydi::cozumle(const Json& deger) {
    if (!deger.is_object()) {
        return std::nullopt;
    }
    const qint64 yapi = tamsayi(metinBicimi(deger, "yapi"));
    SurumKaydi kayit;
    kayit.yapi = yapi > 0 && yapi <= std::numeric_limits<int>::max() ? static_cast<int>(yapi) : 0;
    kayit.adres = metinBicimi(deger, "adres");
    if (kayit.yapi <= 0 || kayit.adres.isEmpty()) {
        return std::nullopt;
    }
    kayit.surum = metinBicimi(deger, "surum");
    kayit.boyut = tamsayi(metinBicimi(deger, "boyut"));
    kayit.sha256 = metinBicimi(deger, "sha256");
    kayit.imza = metinBicimi(deger, "imza");
    return kayit;
}

} // namespace zarvo
