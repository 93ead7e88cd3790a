#include "app/arayuz/bicimler.h"

namespace zarvo {

namespace {
constexpr qint64 mebibayt = 1024 * 1024;
constexpr qint64 gibibayt = 1024 * mebibayt;
} // namespace

QString saatYazisi(const QDateTime& zaman) {
    return zaman.toString(QStringLiteral("HH:mm"));
}

QString tarihYazisi(const QDateTime& zaman) {
    return zaman.toString(QStringLiteral("dd.MM.yyyy"));
}

QString kisaTarih(const QDateTime& zaman, const QDateTime& simdi) {
    const QDateTime yerel = zaman.toLocalTime();
    if (yerel.date() == simdi.toLocalTime().date()) {
        return saatYazisi(yerel);
    }
    return yerel.toString(QStringLiteral("dd.MM HH:mm"));
}

QString sayiyiGrupla(qint64 sayi) {
    const bool eksi = sayi < 0;
    QString rakamlar = QString::number(sayi).remove(QLatin1Char('-'));
    for (qsizetype yer = rakamlar.size() - 3; yer > 0; yer -= 3) {
        rakamlar.insert(yer, QLatin1Char('.'));
    }
    return eksi ? QLatin1Char('-') + rakamlar : rakamlar;
}

QString boyutMetni(qint64 bayt, const QLocale& yerel) {
    if (bayt < 1000 * mebibayt) {
        return yerel.toString(static_cast<double>(bayt) / mebibayt, 'f', 0) + QStringLiteral(" MB");
    }
    const double g = static_cast<double>(bayt) / gibibayt;
    return yerel.toString(g, 'f', g < 10 ? 1 : 0) + QStringLiteral(" GB");
}

qint64 tamMegabayt(qint64 bayt) {
    return bayt / mebibayt;
}

} // namespace zarvo
