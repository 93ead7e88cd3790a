/*
 * Converts Bolum and ListeTuru to and from their stored value names. The name tables are indexed
 * by the enum's numeric value, so each table must list its names in the enum's declaration order.
 */
#include "app/veri/numaralamalar.h"

#include <array>

namespace zarvo {

namespace {

constexpr std::array bolumAdlari{"canli", "film", "dizi", "radyo"};
constexpr std::array listeTuruAdlari{"m3u_baglanti", "xtream", "diger"};

// deger must be one of the enum's declared values, since its number indexes adlar directly.
template <std::size_t N, typename E> QString adi(const std::array<const char*, N>& adlar, E deger) {
    return QString::fromLatin1(adlar[std::size_t(deger)]);
}

} // namespace

QString bolumAdi(Bolum bolum) {
    return adi(bolumAdlari, bolum);
}

QString listeTuruAdi(ListeTuru tur) {
    return adi(listeTuruAdlari, tur);
}

std::optional<Bolum> bolumCozumle(const QString& ad) {
    for (std::size_t i = 0; i < bolumAdlari.size(); ++i) {
        if (ad == QLatin1String(bolumAdlari[i]))
            return Bolum(i);
    }
    return std::nullopt;
}

ListeTuru listeTuruCozumle(const QString& ad) {
    // "diger" is not searched for because it is the fallback: "diger" and every unknown name both
    // give ListeTuru::diger.
    for (ListeTuru tur : {ListeTuru::m3uBaglanti, ListeTuru::xtream}) {
        if (ad == QLatin1String(listeTuruAdlari[std::size_t(tur)])) {
            return tur;
        }
    }
    return ListeTuru::diger;
}

} // namespace zarvo
