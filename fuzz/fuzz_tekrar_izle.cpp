// The catch-up address templates of a playlist's entries, filled for a programme whose start and
// length come from the input too, and the provider's timeshift address with the input as account.
#include "app/icerik/tekrar_izle.h"
#include "fuzz/fuzz_ortak.h"

#include <algorithm>
#include <cstring>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    // The first 16 bytes: the programme's start and length, any 64-bit values.
    qint64 sayilar[2] = {0, 0};
    const std::size_t sayiBaytlari = std::min(boyut, sizeof sayilar);
    std::memcpy(sayilar, veri, sayiBaytlari);
    const QString metin = QString::fromUtf8(fuzz::baytlar(veri + sayiBaytlari, boyut - sayiBaytlari));
    const QDateTime simdi = QDateTime::fromMSecsSinceEpoch(1'750'000'000'000);
    const QDateTime baslangic = QDateTime::fromMSecsSinceEpoch(sayilar[0]);
    const std::chrono::milliseconds uzunluk(sayilar[1]);

    TekrarIzle::sablonuDoldur(metin, baslangic, uzunluk, simdi);
    const QString ilk = metin.section(QLatin1Char('\n'), 0, 0);
    const QString kalan = metin.section(QLatin1Char('\n'), 1);
    for (const char* kip : {"append", "default", "shift"}) {
        const Kanal kanal({.kimlik = ilk,
                           .ad = QStringLiteral("Kanal"),
                           .adres = QStringLiteral("http://panel.example/live/a/b/1.ts"),
                           .arsivGun = 3,
                           .catchupKaynagi = kalan,
                           .catchupKipi = QString::fromLatin1(kip)});
        const CalmaListesi liste{.tur = ListeTuru::xtream,
                                 .adres = QStringLiteral("http://panel.example:8080/player_api.php"),
                                 .kullanici = ilk,
                                 .parola = kalan};
        TekrarIzle::adres(kanal, liste, baslangic, uzunluk, simdi);
        TekrarIzle::adres(Kanal({.kimlik = ilk, .adres = kanal.adres(), .arsivGun = 1}), liste, baslangic,
                          uzunluk, simdi);
    }
    return 0;
}
