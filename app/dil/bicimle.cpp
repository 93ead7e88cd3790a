/*
 * Fills named placeholders into a template in a single left-to-right scan, and wraps text in
 * Unicode first-strong-isolate marks. bicimle copies each literal run, looks up each braced name
 * among the given pairs and emits the first matching value; yonuYalit brackets the text with
 * U+2068 and U+2069.
 */
#include "app/dil/bicimle.h"

#include <algorithm>

namespace zarvo {

QString bicimle(const QString& kalip, std::initializer_list<std::pair<QStringView, QString>> degerler) {
    QString sonuc;
    sonuc.reserve(kalip.size());
    qsizetype i = 0;
    while (i < kalip.size()) {
        const qsizetype ac = kalip.indexOf(u'{', i);
        if (ac < 0) {
            sonuc += QStringView(kalip).mid(i);
            break;
        }
        sonuc += QStringView(kalip).mid(i, ac - i);
        const qsizetype kapa = kalip.indexOf(u'}', ac + 1);
        // With no closing brace the lookup is skipped and the brace is kept: "{a} x {b" with a =
        // "1" gives "1 x {b".
        const auto deger =
            kapa < 0 ? degerler.end() : std::find_if(degerler.begin(), degerler.end(), [&](const auto& d) {
                return d.first == QStringView(kalip).mid(ac + 1, kapa - ac - 1);
            });
        if (deger == degerler.end()) {
            sonuc += u'{';
            // The scan resumes just after an unmatched "{", so the rest is searched again: "{{a}"
            // gives "{" followed by the value of a.
            i = ac + 1;
        } else {
            // When names repeat, the first pair with a matching name wins.
            sonuc += deger->second;
            i = kapa + 1;
        }
    }
    return sonuc;
}

QString yonuYalit(const QString& metin) {
    return QChar(0x2068) + metin + QChar(0x2069);
}

} // namespace zarvo
