#include "app/icerik/kanal.h"

#include "app/icerik/metin_katlama.h"
#include "app/icerik/satir_okuma.h"

#include <array>
#include <string_view>

namespace zarvo {

namespace {

// The adult keywords, in lower case, in UTF-8.
constexpr std::array<std::string_view, 9> yetiskinSozcukBaytlari{
    "adult", "xxx", "porn", "erotic", "erotik", "+18", "18+", "yeti\xC5\x9Fkin", "yetiskin"};

const std::array<QString, 9>& yetiskinSozcukleri() {
    static const std::array<QString, 9> sozcukler = [] {
        std::array<QString, 9> s;
        for (std::size_t i = 0; i < s.size(); ++i) {
            s[i] = QString::fromUtf8(yetiskinSozcukBaytlari[i].data(),
                                     qsizetype(yetiskinSozcukBaytlari[i].size()));
        }
        return s;
    }();
    return sozcukler;
}

constexpr qsizetype kisaMetin = 256;

const QString seriOneki = QStringLiteral("seri:");

// The keyword test on a category, kept for the last category tested on this thread: a list's
// entries come in runs of one category, and a write tests every one of them.
bool kategoriYetiskinMi(const QString& kategori) {
    thread_local QString sonKategori;
    thread_local bool sonSonuc = false;
    if (kategori.isEmpty()) {
        return false;
    }
    if (kategori != sonKategori) {
        sonSonuc = Kanal::yetiskinIsaretiMi(kategori);
        sonKategori = kategori;
    }
    return sonSonuc;
}

} // namespace

Kanal::Kanal(KanalAlanlari alanlar) : _a(std::move(alanlar)) {}

Kanal::Kanal(const Kanal& diger) : _a(diger._a), _yetiskinSonucu(diger._yetiskinSonucu.load()) {}

Kanal::Kanal(Kanal&& diger) noexcept
    : _a(std::move(diger._a)), _yetiskinSonucu(diger._yetiskinSonucu.load()) {}

Kanal& Kanal::operator=(const Kanal& diger) {
    _a = diger._a;
    _yetiskinSonucu.store(diger._yetiskinSonucu.load());
    return *this;
}

Kanal& Kanal::operator=(Kanal&& diger) noexcept {
    _a = std::move(diger._a);
    _yetiskinSonucu.store(diger._yetiskinSonucu.load());
    return *this;
}

bool Kanal::yetiskinMi() const {
    const signed char bilinen = _yetiskinSonucu.load(std::memory_order_relaxed);
    if (bilinen != bilinmiyor)
        return bilinen == evet;
    const bool sonuc = _a.yetiskin || kategoriYetiskinMi(_a.kategori) || yetiskinIsaretiMi(_a.ad) ||
                       (!_a.seriAdi.isEmpty() && yetiskinIsaretiMi(_a.seriAdi));
    _yetiskinSonucu.store(sonuc ? evet : hayir, std::memory_order_relaxed);
    return sonuc;
}

bool Kanal::diziBasligiMi() const {
    return _a.bolum == Bolum::dizi && _a.adres.startsWith(seriOneki);
}

bool Kanal::oynatilabilirMi() const {
    return !_a.adres.isEmpty() && !diziBasligiMi();
}

Kanal Kanal::satirdan(const Satir& satir) {
    KanalAlanlari a;
    a.kimlik = satirMetni(satir, QLatin1String("kimlik"));
    a.ad = satirMetni(satir, QLatin1String("ad"));
    a.bolum = bolumCozumle(satirMetni(satir, QLatin1String("bolum"))).value_or(Bolum::canli);
    a.kategori = satirMetni(satir, QLatin1String("kategori"));
    a.logo = satirMetni(satir, QLatin1String("logo"));
    a.adres = satirMetni(satir, QLatin1String("adres"));
    a.arsivGun = int(satirSayisi(satir, QLatin1String("arsiv_gun")));
    a.catchupKaynagi = satirMetni(satir, QLatin1String("catchup_kaynagi"));
    a.catchupKipi = satirMetni(satir, QLatin1String("catchup_kipi"));
    a.seriAdi = satirMetni(satir, QLatin1String("seri_adi"));
    a.sezon = int(satirSayisi(satir, QLatin1String("sezon")));
    a.bolumNo = int(satirSayisi(satir, QLatin1String("bolum_no")));
    a.yetiskin = satirSayisi(satir, QLatin1String("yetiskin")) == 1;
    return Kanal(std::move(a));
}

Satir Kanal::satira(const QString& listeKimligi) const {
    return Satir{
        {QStringLiteral("liste_kimligi"), listeKimligi},
        {QStringLiteral("kimlik"), _a.kimlik},
        {QStringLiteral("ad"), _a.ad},
        {QStringLiteral("bolum"), bolumAdi(_a.bolum)},
        {QStringLiteral("kategori"), _a.kategori},
        {QStringLiteral("logo"), _a.logo},
        {QStringLiteral("adres"), _a.adres},
        {QStringLiteral("arsiv_gun"), _a.arsivGun},
        {QStringLiteral("catchup_kaynagi"), _a.catchupKaynagi},
        {QStringLiteral("catchup_kipi"), _a.catchupKipi},
        {QStringLiteral("seri_adi"), _a.seriAdi},
        {QStringLiteral("sezon"), _a.sezon},
        {QStringLiteral("bolum_no"), _a.bolumNo},
        {QStringLiteral("yetiskin"), yetiskinMi() ? 1 : 0},
    };
}

Kanal Kanal::ustuneAd(const Kanal& kanal, const std::optional<QString>& ad) {
    if (!ad || ad->isEmpty())
        return kanal;
    KanalAlanlari a = kanal._a;
    a.yetiskin = kanal.yetiskinMi();
    a.ad = *ad;
    return Kanal(std::move(a));
}

bool Kanal::yetiskinIsaretiMi(const QString& metin) {
    if (metin.isEmpty())
        return false;
    // The lower case of short ASCII text (most names) is the ASCII one, made on the stack (where
    // a keyword with other letters is never found).
    if (metin.size() <= kisaMetin && QtPrivate::isAscii(metin)) {
        char kucukHarfler[kisaMetin];
        for (qsizetype i = 0; i < metin.size(); ++i) {
            const char c = char(metin[i].unicode());
            kucukHarfler[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        const std::string_view kucuk(kucukHarfler, std::size_t(metin.size()));
        for (const std::string_view sozcuk : yetiskinSozcukBaytlari) {
            if (kucuk.find(sozcuk) != std::string_view::npos)
                return true;
        }
        return false;
    }
    const QString kucuk = turkceKucukHarf(metin);
    for (const QString& sozcuk : yetiskinSozcukleri()) {
        if (kucuk.contains(sozcuk))
            return true;
    }
    return false;
}

QString Kanal::yetiskinSql(const QString& sutunAdi) {
    // SQLite's own LOWER folds ASCII letters only, so "YETİŞKİN" would pass it.
    return QStringLiteral("%1(kategori) OR %1(%2)").arg(yetiskinIsleviAdi, sutunAdi);
}

std::optional<QString> Kanal::yetiskinKosulu(YetiskinKipi kip, const QString& ad,
                                             const std::optional<QString>& bayrak) {
    if (kip == YetiskinKipi::hepsi)
        return std::nullopt;
    const bool yalniz = kip == YetiskinKipi::yalniz;
    if (bayrak)
        return *bayrak + (yalniz ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
    return (yalniz ? QStringLiteral("(") : QStringLiteral("NOT (")) + yetiskinSql(ad) + QStringLiteral(")");
}

} // namespace zarvo
