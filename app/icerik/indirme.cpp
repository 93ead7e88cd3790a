/*
 * Maps download records to and from catalog rows, names and parses download states, and applies
 * partial changes to records. A record read by `satirdan` falls back to defaults for unknown
 * names, and `satira` writes the same column names back. `kanaldan` and `kanal` convert between a
 * record and a playable entry, and `kopyala` applies an `IndirmeDegisikligi`.
 */
#include "app/icerik/indirme.h"

#include "app/icerik/satir_okuma.h"

#include <algorithm>

namespace zarvo {

namespace {

// The states in declaration order; parsing walks this table, so a new state must be added here or
// its name will never parse.
const IndirmeDurumu tumDurumlar[] = {IndirmeDurumu::bekliyor, IndirmeDurumu::indiriliyor,
                                     IndirmeDurumu::tamam, IndirmeDurumu::hata};

QVariant zamanSutunu(const std::optional<QDateTime>& zaman) {
    // A missing time is stored as a null column, not as zero, so reading it back leaves `izlenme`
    // unset.
    return zaman ? QVariant(zaman->toMSecsSinceEpoch()) : QVariant();
}

} // namespace

QString indirmeDurumuAdi(IndirmeDurumu durum) {
    switch (durum) {
    case IndirmeDurumu::bekliyor:
        return QStringLiteral("bekliyor");
    case IndirmeDurumu::indiriliyor:
        return QStringLiteral("indiriliyor");
    case IndirmeDurumu::tamam:
        return QStringLiteral("tamam");
    case IndirmeDurumu::hata:
        return QStringLiteral("hata");
    }
    // Reached only for a value outside the four states; it gives an empty name, which parsing
    // rejects.
    return {};
}

std::optional<IndirmeDurumu> indirmeDurumuCozumle(const QString& ad) {
    // Linear match on the exact, case-sensitive name, so "Tamam" parses to none.
    for (const IndirmeDurumu durum : tumDurumlar) {
        if (indirmeDurumuAdi(durum) == ad) {
            return durum;
        }
    }
    return std::nullopt;
}

Indirme Indirme::satirdan(const Satir& satir) {
    const auto metin = [&](const char* sutun) {
        return satirMetni(satir, QLatin1String(sutun));
    };
    const auto sayi = [&](const char* sutun) {
        return satirSayisi(satir, QLatin1String(sutun));
    };
    Indirme kayit;
    kayit.listeKimligi = metin("liste_kimligi");
    kayit.kimlik = metin("kimlik");
    kayit.ad = metin("ad");
    // Unparseable section or state text falls back here, not with an error: film for the section,
    // hata for the state.
    kayit.bolum = bolumCozumle(metin("bolum")).value_or(Bolum::film);
    kayit.kategori = metin("kategori");
    kayit.logo = metin("logo");
    kayit.adres = metin("adres");
    kayit.seriAdi = metin("seri_adi");
    kayit.sezon = int(sayi("sezon"));
    kayit.bolumNo = int(sayi("bolum_no"));
    kayit.dosyaYolu = metin("dosya_yolu");
    kayit.boyut = sayi("boyut");
    kayit.indirilen = sayi("indirilen");
    kayit.durum = indirmeDurumuCozumle(metin("durum")).value_or(IndirmeDurumu::hata);
    kayit.hata = metin("hata");
    kayit.olusturma = QDateTime::fromMSecsSinceEpoch(sayi("olusturma"));
    // `izlenme` is filled only when the column holds a whole number; otherwise it stays none.
    if (const auto izlenme = satirTamSayisi(satir, QLatin1String("izlenme"))) {
        kayit.izlenme = QDateTime::fromMSecsSinceEpoch(*izlenme);
    }
    // Only exactly 1 reads as adult; 0, 2 or a missing value read as not adult.
    kayit.yetiskin = sayi("yetiskin") == 1;
    return kayit;
}

Satir Indirme::satira() const {
    return {
        {QStringLiteral("liste_kimligi"), listeKimligi},
        {QStringLiteral("kimlik"), kimlik},
        {QStringLiteral("ad"), ad},
        {QStringLiteral("bolum"), bolumAdi(bolum)},
        {QStringLiteral("kategori"), kategori},
        {QStringLiteral("logo"), logo},
        {QStringLiteral("adres"), adres},
        {QStringLiteral("seri_adi"), seriAdi},
        {QStringLiteral("sezon"), sezon},
        {QStringLiteral("bolum_no"), bolumNo},
        {QStringLiteral("dosya_yolu"), dosyaYolu},
        {QStringLiteral("boyut"), boyut},
        {QStringLiteral("indirilen"), indirilen},
        {QStringLiteral("durum"), indirmeDurumuAdi(durum)},
        {QStringLiteral("hata"), hata},
        {QStringLiteral("olusturma"), olusturma.toMSecsSinceEpoch()},
        {QStringLiteral("izlenme"), zamanSutunu(izlenme)},
        {QStringLiteral("yetiskin"), kanal().yetiskinMi() ? 1 : 0},
    };
}

Indirme Indirme::kopyala(const IndirmeDegisikligi& d) const {
    Indirme kopya = *this;
    kopya.boyut = d.boyut.value_or(boyut);
    kopya.dosyaYolu = d.dosyaYolu.value_or(dosyaYolu);
    kopya.durum = d.durum.value_or(durum);
    kopya.hata = d.hata.value_or(hata);
    kopya.indirilen = d.indirilen.value_or(indirilen);
    // `izlenme` is replaced only when the change gives one, so a change can never clear it back to
    // none.
    if (d.izlenme) {
        kopya.izlenme = d.izlenme;
    }
    return kopya;
}

std::optional<double> Indirme::oran() const {
    // A size of 0 or below means not yet learned, so no fraction can be formed.
    if (boyut < 1) {
        return std::nullopt;
    }
    // Example: 150 of 100 bytes gives 1.5, which is clamped to 1.0; a negative count is clamped to
    // 0.0.
    return std::clamp(double(indirilen) / double(boyut), 0.0, 1.0);
}

QString Indirme::grup() const {
    return bolum == Bolum::dizi ? seriAdi : QString();
}

Indirme Indirme::kanaldan(const Kanal& kanal, const QString& listeKimligi) {
    // Fields not named keep their defaults: state bekliyor, no file path, size and count 0,
    // invalid creation time and no watch time.
    return {.listeKimligi = listeKimligi,
            .kimlik = kanal.kimlik(),
            .ad = kanal.ad(),
            .bolum = kanal.bolum(),
            .kategori = kanal.kategori(),
            .logo = kanal.logo(),
            .adres = kanal.adres(),
            .seriAdi = kanal.seriAdi(),
            .sezon = kanal.sezon(),
            .bolumNo = kanal.bolumNo(),
            .yetiskin = kanal.yetiskinMi()};
}

Kanal Indirme::kanal() const {
    // Only the entry fields the record stores are passed; download state, file and times do not
    // reach the entry.
    return Kanal({.kimlik = kimlik,
                  .ad = ad,
                  .bolum = bolum,
                  .kategori = kategori,
                  .logo = logo,
                  .adres = adres,
                  .seriAdi = seriAdi,
                  .sezon = sezon,
                  .bolumNo = bolumNo,
                  .yetiskin = yetiskin});
}

} // namespace zarvo
