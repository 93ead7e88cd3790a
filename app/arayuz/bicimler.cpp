#include "app/arayuz/bicimler.h"

#include "app/dil/bicimle.h"

#include <cmath>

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

namespace {

// Sizes are written in Latin digits, as every count of the screens, also where the locale has
// digits of its own; the separators are the locale's wherever its digits are Latin.
QLocale boyutYereli(const QLocale& yerel) {
    return yerel.zeroDigit() == QStringLiteral("0") ? yerel : QLocale::c();
}

// A size and its Latin unit stay together and read as written inside right-to-left text.
QString boyutBirimiyle(const QString& sayi, QLatin1StringView birim, const QLocale& yerel) {
    const QString yazi = sayi + QLatin1Char(' ') + birim;
    return yerel.textDirection() == Qt::RightToLeft ? yonuYalit(yazi) : yazi;
}

} // namespace

QString boyutMetni(qint64 bayt, const QLocale& yerel) {
    if (bayt < 1000 * mebibayt) {
        return megabaytMetni(std::llround(static_cast<double>(bayt) / mebibayt), yerel);
    }
    const double g = static_cast<double>(bayt) / gibibayt;
    return boyutBirimiyle(boyutYereli(yerel).toString(g, 'f', g < 10 ? 1 : 0), QLatin1StringView("GB"),
                          yerel);
}

QString megabaytMetni(qint64 megabayt, const QLocale& yerel) {
    return boyutBirimiyle(boyutYereli(yerel).toString(megabayt), QLatin1StringView("MB"), yerel);
}

qint64 tamMegabayt(qint64 bayt) {
    return bayt / mebibayt;
}

} // namespace zarvo
