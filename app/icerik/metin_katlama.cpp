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

QString aramaKatlamasi(const QString& metin) {
    const qsizetype n = metin.size();
    const auto* d = reinterpret_cast<const char16_t*>(metin.utf16());
    qsizetype i = 0;
    while (i < n && d[i] < 0x80) {
        ++i;
    }
    if (i == n) {
        // Most names are ASCII: one pass, one copy.
        QString katli(n, Qt::Uninitialized);
        char16_t* k = reinterpret_cast<char16_t*>(katli.data());
        for (qsizetype j = 0; j < n; ++j) {
            const char16_t c = d[j];
            k[j] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        }
        return katli;
    }
    // Qt's folding is the simple one ("ß" stays): the upper case first gives the full forms
    // ("SS", "FI"), and turns "ı" into "I". "İ" is taken as "i" before, or it would fold to "i"
    // with a combining dot; the capital "ẞ" is its own upper case and folds to "ß" alone.
    QString kopya = metin;
    kopya.replace(QChar(0x0130), QLatin1Char('i'));
    kopya.replace(QChar(0x1E9E), QLatin1String("ss"));
    return kopya.toUpper().toCaseFolded();
}

} // namespace zarvo
