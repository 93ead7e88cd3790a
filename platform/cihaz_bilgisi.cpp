/*
 * Splits a product version at its first '+' into its version part and its build number.
 */
#include "platform/cihaz_bilgisi.h"

namespace zarvo {

QString surumParcasi(const QString& urunSurumu) {
    return urunSurumu.section(QLatin1Char('+'), 0, 0);
}

int yapiParcasi(const QString& urunSurumu) {
    bool sayi = false;
    // Takes everything after the first '+', so "1+50+7" gives "50+7", which is not a number and
    // yields 0.
    const int yapi = urunSurumu.section(QLatin1Char('+'), 1).toInt(&sayi);
    return sayi ? yapi : 0;
}

} // namespace zarvo
