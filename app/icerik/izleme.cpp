/*
 * Converts resume records to and from catalog rows, decides which playback positions are worth
 * keeping, and formats durations as clock text. Rows store positions as whole milliseconds, so
 * `satira` truncates through `tamMilisaniye` and `satirdan` reads them back as exact milliseconds.
 * `kanal` and `kanaldan` map a record to and from a playable entry.
 */
#include "app/icerik/izleme.h"

#include "app/icerik/satir_okuma.h"

namespace zarvo {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

// Truncates toward zero to the millisecond unit the rows store, so 1999 µs becomes 1.
qint64 tamMilisaniye(Sure sure) {
    return duration_cast<milliseconds>(sure).count();
}

} // namespace

Izleme Izleme::satirdan(const Satir& satir) {
    Izleme kayit;
    kayit.adres = satirMetni(satir, QLatin1String("adres"));
    kayit.ad = satirMetni(satir, QLatin1String("ad"));
    // An absent or unrecognised section name reads as a movie.
    kayit.bolum = bolumCozumle(satirMetni(satir, QLatin1String("bolum"))).value_or(Bolum::film);
    kayit.kategori = satirMetni(satir, QLatin1String("kategori"));
    kayit.logo = satirMetni(satir, QLatin1String("logo"));
    kayit.konum = milliseconds(satirSayisi(satir, QLatin1String("konum")));
    kayit.sure = milliseconds(satirSayisi(satir, QLatin1String("sure")));
    kayit.guncelleme = QDateTime::fromMSecsSinceEpoch(satirSayisi(satir, QLatin1String("guncelleme")));
    // Only a stored 1 counts as adult; any other value reads as false.
    kayit.yetiskin = satirSayisi(satir, QLatin1String("yetiskin")) == 1;
    return kayit;
}

Satir Izleme::satira(const QString& listeKimligi) const {
    return {
        {QStringLiteral("liste_kimligi"), listeKimligi},
        {QStringLiteral("adres"), adres},
        {QStringLiteral("ad"), ad},
        {QStringLiteral("bolum"), bolumAdi(bolum)},
        {QStringLiteral("kategori"), kategori},
        {QStringLiteral("logo"), logo},
        {QStringLiteral("konum"), tamMilisaniye(konum)},
        {QStringLiteral("sure"), tamMilisaniye(sure)},
        {QStringLiteral("guncelleme"), guncelleme.toMSecsSinceEpoch()},
        {QStringLiteral("yetiskin"), kanal().yetiskinMi() ? 1 : 0},
    };
}

// Example: a 100-minute movie stopped at 96 minutes fails because 96·100 is not below 100·95,
// while 94 minutes passes. With no known length, any movie or episode position from 180 s on is
// kept.
bool Izleme::kaydedilirMi(Bolum bolum, Sure konum, Sure sure) {
    if (bolum != Bolum::film && bolum != Bolum::dizi) {
        return false;
    }
    if (konum < std::chrono::seconds(180)) {
        return false;
    }
    // Compared in whole milliseconds, as stored: konum < 0.95 * sure.
    return sure <= Sure::zero() || tamMilisaniye(konum) * 100 < tamMilisaniye(sure) * 95;
}

Sure Izleme::devamKonumu() const {
    // A position under 5 s resumes from the start: 3 s gives zero.
    return std::max(konum - std::chrono::seconds(5), Sure::zero());
}

std::optional<double> Izleme::oran() const {
    if (sure <= Sure::zero()) {
        return std::nullopt;
    }
    // Both sides are whole milliseconds as stored. The clamp caps a position past the length at 1.
    const double oran = double(tamMilisaniye(konum)) / double(tamMilisaniye(sure));
    return std::clamp(oran, 0.0, 1.0);
}

Izleme Izleme::kanaldan(const Kanal& kanal, Sure konum, Sure sure, QDateTime guncelleme) {
    return {.adres = kanal.adres(),
            .ad = kanal.ad(),
            .bolum = kanal.bolum(),
            .kategori = kanal.kategori(),
            .logo = kanal.logo(),
            .konum = konum,
            .sure = sure,
            .guncelleme = std::move(guncelleme),
            .yetiskin = kanal.yetiskinMi()};
}

Kanal Izleme::kanal() const {
    // The address is the entry's id: the record keeps no other.
    return Kanal({.kimlik = adres,
                  .ad = ad,
                  .bolum = bolum,
                  .kategori = kategori,
                  .logo = logo,
                  .adres = adres,
                  .yetiskin = yetiskin});
}

QString sureYazisi(Sure sure) {
    using namespace std::chrono;
    const qint64 saat = duration_cast<hours>(sure).count();
    const qint64 tumDakika = duration_cast<minutes>(sure).count();
    const qint64 dakika = tumDakika - 60 * saat;
    // Minutes and seconds are remainders: 3723 s gives 1 hour, 62 total minutes, 2 minutes and 3
    // seconds, which prints "1:02:03".
    const qint64 saniye = duration_cast<seconds>(sure).count() - 60 * tumDakika;
    const auto ikiHane = [](qint64 sayi) {
        return QString::number(sayi).rightJustified(2, QLatin1Char('0'));
    };
    if (saat == 0) {
        return ikiHane(dakika) + QLatin1Char(':') + ikiHane(saniye);
    }
    return QString::number(saat) + QLatin1Char(':') + ikiHane(dakika) + QLatin1Char(':') + ikiHane(saniye);
}

} // namespace zarvo
