/*
 * Builds a provider-style M3U playlist in memory from a fixed-seed generator, so the same
 * arguments give the same bytes. Each index falls into the live, movie or series block by its
 * position. Each entry takes a name drawn from a multi-script table and writes one #EXTINF line,
 * followed by its stream address on the shared host. The category lambda takes a draw from the
 * generator in both spreads, so every later draw (names, years) stays in step whichever spread is
 * chosen.
 */
#include "bench/m3u_uretici.h"

#include <QString>
#include <array>
#include <random>

namespace zarvo::bench {

namespace {

const std::array<const char*, 12> adlar{"Haber",   "Kuruluş Osman", "Gece Yarısı",      "Spor Arena",
                                        "Новости", "Тихий Дон",     "Ειδήσεις",         "Ζορμπάς",
                                        "الجزيرة", "الرسالة",       "千と千尋の神隠し", "Çocuk Dünyası"};
const std::array<const char*, 8> canliGruplari{"TR | Ulusal",  "TR | Spor",  "RU | Новости",  "GR | Ειδήσεις",
                                               "AR | الأخبار", "DE | Sport", "JP | ニュース", "TR | Çocuk"};
const std::array<const char*, 6> filmGruplari{"VOD | Aksiyon", "VOD | Dram",  "VOD | Комедия",
                                              "VOD | Δράμα",   "VOD | أفلام", "VOD | Bilim Kurgu"};
const std::array<const char*, 5> diziGruplari{"DİZİ | Yerli", "DİZİ | Yabancı", "SERIES | Сериалы",
                                              "SERIES | Σειρές", "SERIES | مسلسلات"};

constexpr const char* sunucu = "http://saglayici.example.tv:8080";

} // namespace

QByteArray m3uUret(int girisSayisi, KategoriDizilisi dizilis) {
    // The seed is fixed and the generator is local, so each call starts the same sequence of
    // draws.
    std::mt19937 rastgele(20241215);
    // Picks an element by taking the raw draw modulo the table's size, so each call consumes
    // exactly one draw.
    auto sec = [&](auto& dizi) {
        return dizi[rastgele() % dizi.size()];
    };
    // Integer division truncates and the series block takes the remainder: 10 entries give 4 live,
    // 3 movies, 3 series; 7 entries give 2, 2 and 3.
    const int canliSayisi = girisSayisi * 40 / 100;
    const int filmSayisi = girisSayisi * 35 / 100;
    // The category of the entry at `sira` of the `adet` entries of its section. The random draw
    // is made in both spreads, so the other draws (names, years) stay the same.
    auto kategori = [&](auto& gruplar, int sira, int adet) {
        const auto cekilen = rastgele() % gruplar.size();
        // In the contiguous spread the index is sira*size/adet, computed in 64 bits so large
        // counts cannot overflow. With 8 live groups and 100 live entries, entry 37 gives 37*8/100
        // = 2. Since sira < adet, the index stays below size, and each group gets an unbroken run.
        return QString::fromUtf8(gruplar[dizilis == KategoriDizilisi::bitisik
                                             ? std::size_t(qint64(sira) * qint64(gruplar.size()) / adet)
                                             : cekilen]);
    };

    QString metin;
    // Roughly 300 characters per entry, so appending rarely reallocates.
    metin.reserve(qsizetype(girisSayisi) * 300);
    metin +=
        QStringLiteral("#EXTM3U url-tvg=\"%1/xmltv.php?username=u&password=p\"\n").arg(QLatin1String(sunucu));
    for (int i = 0; i < girisSayisi; ++i) {
        const QString ad = QString::fromUtf8(sec(adlar));
        if (i < canliSayisi) {
            // The name number cycles through 0 to 96, so names repeat across large playlists.
            const QString kanalAdi = QStringLiteral("%1 %2 HD").arg(ad).arg(i % 97);
            // Every fourth live channel (i = 0, 4, 8, …) gets catch-up attributes. The braced
            // placeholders stay literal for the reader to fill.
            const QString geriIzleme =
                i % 4 == 0 ? QStringLiteral(
                                 " catchup=\"default\" catchup-days=\"7\" catchup-source=\"%1/timeshift/u/p/"
                                 "{duration}/{Y}-{m}-{d}:{H}-{M}/%2.ts\"")
                                 .arg(QLatin1String(sunucu))
                                 .arg(i)
                           : QString();
            // %1 is the index, used for the guide id, the logo and the stream path. %2 appears
            // both in tvg-name and after the comma.
            metin += QStringLiteral(
                         "#EXTINF:-1 tvg-id=\"kanal%1.tv\" tvg-name=\"%2\" tvg-logo=\"http://logo.example.tv/"
                         "kanal/%1.png\" group-title=\"%3\"%4,%2\n%5/live/u/p/%1.ts\n")
                         .arg(QString::number(i), kanalAdi, kategori(canliGruplari, i, canliSayisi),
                              geriIzleme, QLatin1String(sunucu));
        } else if (i < canliSayisi + filmSayisi) {
            // The year draw comes before this entry's category draw, giving a year from 1960 to
            // 2024 (0 to 64 added).
            const QString filmAdi =
                QStringLiteral("%1 %2 (%3)").arg(ad).arg(i % 13).arg(1960 + int(rastgele() % 65));
            // Movies and series carry an empty tvg-id, so only live entries can match a guide
            // channel.
            metin +=
                QStringLiteral("#EXTINF:-1 tvg-id=\"\" tvg-name=\"%2\" tvg-logo=\"https://image.tmdb.org/t/p/"
                               "w600_and_h900_bestv2/%1.jpg\" group-title=\"%3\",%2\n%4/movie/u/p/%1.mkv\n")
                    .arg(QString::number(i), filmAdi, kategori(filmGruplari, i - canliSayisi, filmSayisi),
                         QLatin1String(sunucu));
        } else {
            // Season 1 to 7 and episode 1 to 24, zero-padded to two digits: i = 30 gives S03 E07.
            const QString bolumAdi = QStringLiteral("%1 %2 S%3 E%4")
                                         .arg(ad)
                                         .arg(i % 31)
                                         .arg(1 + i % 7, 2, 10, QLatin1Char('0'))
                                         .arg(1 + i % 24, 2, 10, QLatin1Char('0'));
            // The series position is counted from the block's start, and its size is the remainder
            // left after live and movies.
            metin += QStringLiteral(
                         "#EXTINF:-1 tvg-id=\"\" tvg-name=\"%2\" tvg-logo=\"http://logo.example.tv/dizi/"
                         "%1.jpg\" group-title=\"%3\",%2\n%4/series/u/p/%1.mkv\n")
                         .arg(QString::number(i), bolumAdi,
                              kategori(diziGruplari, i - canliSayisi - filmSayisi,
                                       girisSayisi - canliSayisi - filmSayisi),
                              QLatin1String(sunucu));
        }
    }
    // The text is built as a QString and encoded as UTF-8 only once, at the end.
    return metin.toUtf8();
}

} // namespace zarvo::bench
