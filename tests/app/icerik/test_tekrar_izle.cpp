/*
 * Checks how catch-up addresses are built. sablonuDoldur fills a channel template from a
 * programme's start, its length and the current time. adres then chooses between that template and
 * an Xtream timeshift address. Every case starts one hour before simdi.
 */
#include "app/icerik/tekrar_izle.h"

#include <gtest/gtest.h>

namespace test_tekrar_izle {

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

Kanal kanal(int arsivGun, const QString& sablon, const QString& kip) {
    KanalAlanlari a;
    a.kimlik = QStringLiteral("1234");
    a.adres = QStringLiteral("http://h.tv/live/u/p/1234.ts");
    a.arsivGun = arsivGun;
    a.catchupKaynagi = sablon;
    a.catchupKipi = kip;
    return Kanal(a);
}

// The panel address ends in a path with a trailing slash, and the user name and password need
// percent-encoding.
CalmaListesi liste(ListeTuru tur) {
    CalmaListesi l;
    l.tur = tur;
    l.adres = QStringLiteral("https://panel.example:8443/player_api.php/");
    l.kullanici = QStringLiteral("ali veli");
    l.parola = QStringLiteral("p@ss/1");
    return l;
}

// The start is on the local clock, so the date and time tokens read back 21:05:07, and offset is
// simdi minus the start, which is 3600 seconds.
const QDateTime baslangic(QDate(2025, 2, 3), QTime(21, 5, 7), Qt::LocalTime);
const QDateTime simdi = baslangic.addSecs(3600);
const qint64 bas = baslangic.toSecsSinceEpoch();

} // namespace

TEST(TekrarIzle, SablonJetonlari) {
    struct Durum {
        QString sablon;
        QString beklenen;
    };
    // The length of 5430500 ms counts as 5430 whole seconds, so end is the start plus 5430.
    // Unknown or upper-case tokens stay unchanged.
    const Durum durumlar[] = {
        {"a=${start}&b={start}", QStringLiteral("a=%1&b=%1").arg(bas)},
        {"{d}/{duration}", QStringLiteral("03/%1").arg(5430)},
        {"${end}|{end}|${timestamp}|${utc}|{utc}", QStringLiteral("%1|%1|%2|%2|%2").arg(bas + 5430).arg(bas)},
        {"${lutc}|{lutc}|${offset}|{offset}|${duration}",
         QStringLiteral("%1|%1|3600|3600|5430").arg(simdi.toSecsSinceEpoch())},
        {"{Y}-{m}-{d} {H}:{M}:{S}", "2025-02-03 21:05:07"},
        {"{x}{START}", "{x}{START}"},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(TekrarIzle::sablonuDoldur(d.sablon, baslangic, 5430500ms, simdi), d.beklenen)
            << d.sablon.toStdString();
    }
}

TEST(TekrarIzle, AdresSecimi) {
    struct Durum {
        const char* ad;
        Kanal kanal;
        CalmaListesi liste;
        std::chrono::milliseconds uzunluk;
        std::optional<QString> beklenen;
    };
    // With no archive depth nothing is built. In append mode the template follows the channel
    // address. An Xtream list without a template gets a timeshift address rounded up to minutes:
    // 5430 s gives 91, and 59.9 s gives 1.
    const Durum durumlar[] = {
        {"no depth, template ignored", kanal(0, "?utc={utc}", "append"), liste(ListeTuru::m3uBaglanti), 60s,
         std::nullopt},
        {"append", kanal(3, "?utc={utc}&len={duration}", "append"), liste(ListeTuru::m3uBaglanti), 60s,
         QStringLiteral("http://h.tv/live/u/p/1234.ts?utc=%1&len=60").arg(bas)},
        {"other mode: template alone", kanal(3, "http://arsiv.tv/{Y}{m}{d}.ts", "default"),
         liste(ListeTuru::xtream), 60s, QStringLiteral("http://arsiv.tv/20250203.ts")},
        {"m3u without template", kanal(3, "", "default"), liste(ListeTuru::m3uBaglanti), 60s, std::nullopt},
        {"xtream timeshift", kanal(3, "", ""), liste(ListeTuru::xtream), 90min + 30s,
         QStringLiteral(
             "https://panel.example:8443/streaming/timeshift.php?username=ali%20veli&password=p%40ss%2F1"
             "&stream=1234&start=2025-02-03:21-05&duration=91")},
        {"a started minute counts", kanal(3, "", ""), liste(ListeTuru::xtream), 59900ms,
         QStringLiteral(
             "https://panel.example:8443/streaming/timeshift.php?username=ali%20veli&password=p%40ss%2F1"
             "&stream=1234&start=2025-02-03:21-05&duration=1")},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(TekrarIzle::adres(d.kanal, d.liste, baslangic, d.uzunluk, simdi), d.beklenen) << d.ad;
    }
    // An address of only spaces and a slash leaves no base, so no address results.
    CalmaListesi tabansiz = liste(ListeTuru::xtream);
    tabansiz.adres = QStringLiteral("  /  ");
    EXPECT_EQ(TekrarIzle::adres(kanal(3, "", ""), tabansiz, baslangic, 60s, simdi), std::nullopt);
}

} // namespace test_tekrar_izle
