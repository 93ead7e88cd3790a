/*
 * Builds the address of a past programme for a channel that keeps an archive. A channel's own
 * catch-up template is filled by sablonuDoldur, which puts epoch seconds and local date parts in
 * place of tokens. Otherwise, for an Xtream playlist, a timeshift URL is assembled with the
 * encoded credentials, the local start to the minute and the length rounded up to whole minutes.
 */
#include "app/icerik/tekrar_izle.h"

#include "app/icerik/xtream_istemcisi.h"

#include <utility>

namespace zarvo {

QString TekrarIzle::sablonuDoldur(QString sablon, const QDateTime& baslangic,
                                  std::chrono::milliseconds uzunluk, const QDateTime& simdi) {
    // Epoch seconds, truncated. The end is start plus length, and the offset is now minus start.
    // For example, start 1000, length 1800 s and now 4600 give end 2800 and offset 3600.
    const qint64 bas = baslangic.toMSecsSinceEpoch() / 1000;
    const qint64 sure = std::chrono::duration_cast<std::chrono::seconds>(uzunluk).count();
    const qint64 su = simdi.toMSecsSinceEpoch() / 1000;
    const QDateTime yerel = baslangic.toLocalTime();
    const auto iki = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    // Longer tokens go first, so that none is cut by a shorter one ("{duration}" before "{d}").
    const std::pair<const char*, QString> jetonlar[] = {
        {"${start}", QString::number(bas)},       {"${end}", QString::number(bas + sure)},
        {"${timestamp}", QString::number(bas)},   {"${utc}", QString::number(bas)},
        {"${lutc}", QString::number(su)},         {"${duration}", QString::number(sure)},
        {"${offset}", QString::number(su - bas)}, {"{utc}", QString::number(bas)},
        {"{lutc}", QString::number(su)},          {"{start}", QString::number(bas)},
        {"{end}", QString::number(bas + sure)},   {"{duration}", QString::number(sure)},
        {"{offset}", QString::number(su - bas)},  {"{Y}", QString::number(yerel.date().year())},
        {"{m}", iki(yerel.date().month())},       {"{d}", iki(yerel.date().day())},
        {"{H}", iki(yerel.time().hour())},        {"{M}", iki(yerel.time().minute())},
        {"{S}", iki(yerel.time().second())},
    };
    // replace rewrites every occurrence. The "${...}" forms must also come before "{...}":
    // otherwise "{start}" inside "${start}" would be replaced first, leaving "$1000".
    for (const auto& [jeton, deger] : jetonlar) {
        sablon.replace(QLatin1String(jeton), deger);
    }
    return sablon;
}

std::optional<QString> TekrarIzle::adres(const Kanal& kanal, const CalmaListesi& liste,
                                         const QDateTime& baslangic, std::chrono::milliseconds uzunluk,
                                         const QDateTime& simdi) {
    // Without archive days there is no catch-up, even when a template is present.
    if (kanal.arsivGun() <= 0) {
        return std::nullopt;
    }
    if (!kanal.catchupKaynagi().isEmpty()) {
        const QString dolu = sablonuDoldur(kanal.catchupKaynagi(), baslangic, uzunluk, simdi);
        // An appended template brings its own "?" or "&".
        return kanal.catchupKipi() == QLatin1String("append") ? kanal.adres() + dolu : dolu;
    }
    if (liste.tur != ListeTuru::xtream) {
        return std::nullopt;
    }
    const QString taban = XtreamIstemcisi::tabanAdresi(liste.adres);
    if (taban.isEmpty()) {
        return std::nullopt;
    }
    const qint64 saniye = std::chrono::duration_cast<std::chrono::seconds>(uzunluk).count();
    // Rounded up to whole minutes. For example, 1801 s gives 30 + 1 = 31, and 1800 s gives exactly
    // 30.
    const qint64 dakika = saniye / 60 + (saniye % 60 > 0 ? 1 : 0);
    // The start is sent in local time, to the minute, with the seconds dropped.
    const QDateTime yerel = baslangic.toLocalTime();
    return taban + QStringLiteral("/streaming/timeshift.php?username=") +
           xtream::bilesenKodla(liste.kullanici) + QStringLiteral("&password=") +
           xtream::bilesenKodla(liste.parola) + QStringLiteral("&stream=") + kanal.kimlik() +
           QStringLiteral("&start=") + yerel.toString(QStringLiteral("yyyy-MM-dd:HH-mm")) +
           QStringLiteral("&duration=") + QString::number(dakika);
}

} // namespace zarvo
