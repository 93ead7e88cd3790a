/*
 * Writes an XMLTV guide as bytes. All channel elements come first; then each channel gets a chain
 * of programmes from midnight UTC on a fixed day, each starting where the last ended, until the
 * requested days are covered. Lengths and titles come from a fixed-seed generator, so the same
 * arguments give the same guide. xmltvKanallari returns the same ids as the channel elements, and
 * these match the tvg-id of the M3U generator's live channel with the same number.
 */
#include "bench/xmltv_uretici.h"

#include <QDateTime>
#include <random>

namespace zarvo::bench {

namespace {

// Titles are written into the XML as they stand, so the ampersand entry is already escaped.
const char* const basliklar[] = {"Akşam Haberleri",    "Новости дня",
                                 "Ελληνικές Ειδήσεις", "الأخبار المسائية",
                                 "Morning Show",       "Film: The Long Night",
                                 "Çocuk Kuşağı",       "Спорт сегодня",
                                 "ニュース",           "Documentary &amp; Nature",
                                 "Talk Show",          "Hava Durumu"};

QString kanalKimligi(int i) {
    return QStringLiteral("kanal%1.tv").arg(i);
}

} // namespace

QSet<QString> xmltvKanallari(int kanalSayisi) {
    QSet<QString> kimlikler;
    for (int i = 0; i < kanalSayisi; ++i) {
        kimlikler.insert(kanalKimligi(i));
    }
    return kimlikler;
}

QByteArray xmltvUret(int kanalSayisi, int gunSayisi) {
    std::mt19937 rastgele(42);
    std::uniform_int_distribution<int> sure(30, 105);
    QByteArray xml;
    // The estimate assumes about one programme per hour at about 330 bytes each.
    xml.reserve(qsizetype(kanalSayisi) * gunSayisi * 24 * 330);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv "
           "generator-info-name=\"bench\">\n";
    for (int k = 0; k < kanalSayisi; ++k) {
        xml += "  <channel id=\"" + kanalKimligi(k).toUtf8() + "\">\n    <display-name lang=\"tr\">Kanal " +
               QByteArray::number(k) + "</display-name>\n    <icon src=\"http://logo.example/" +
               QByteArray::number(k) + ".png\"/>\n  </channel>\n";
    }
    const QDateTime bas(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
    const QDateTime son = bas.addDays(gunSayisi);
    for (int k = 0; k < kanalSayisi; ++k) {
        const QByteArray kimlik = kanalKimligi(k).toUtf8();
        // The loop stops once a programme reaches the end, so the last one may run past it. Zero
        // days give channels with no programmes.
        for (QDateTime t = bas; t < son;) {
            // Each length is 30 to 105 whole minutes, so every stop is later than its start.
            const QDateTime bitis = t.addSecs(60 * sure(rastgele));
            const char* baslik = basliklar[rastgele() % std::size(basliklar)];
            xml += "  <programme start=\"" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toUtf8() +
                   " +0000\" stop=\"" + bitis.toString(QStringLiteral("yyyyMMddHHmmss")).toUtf8() +
                   " +0000\" channel=\"" + kimlik + "\">\n    <title lang=\"tr\">" + baslik +
                   "</title>\n    <desc lang=\"tr\">" + baslik +
                   " — bölümün kısa açıklaması, oyuncular ve konu hakkında birkaç cümle.</desc>\n"
                   "    <category lang=\"en\">News</category>\n  </programme>\n";
            // Chaining start to stop leaves no gaps or overlaps within a channel.
            t = bitis;
        }
    }
    xml += "</tv>\n";
    return xml;
}

} // namespace zarvo::bench
