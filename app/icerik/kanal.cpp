#include "app/icerik/kanal.h"

#include "app/icerik/metin_katlama.h"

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

} // namespace zarvo
