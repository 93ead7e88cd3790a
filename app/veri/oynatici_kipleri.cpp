/*
 * Maps subtitle sizes and picture fits to their stored names and to their labels in the app's
 * texts, and maps subtitle sizes to a font size as well. A stored name is read back through addan,
 * which tries each value of the enum's full list against the name its ...Adi function gives. The
 * texts those functions return are therefore the stored format, and any name they no longer return
 * falls back to the default.
 */
#include "app/veri/oynatici_kipleri.h"

#include "app/dil/uretilen/metin.h"

namespace zarvo {

namespace {

// The value of `hepsi` stored under the name `ad`; `varsayilan` for an unknown name or none.
template <typename E, std::size_t N>
E addan(const E (&hepsi)[N], QString (*adi)(E), const std::optional<QString>& ad, E varsayilan) {
    for (const E deger : hepsi) {
        // A nullopt name never matches, so the loop falls through to varsayilan.
        if (ad && *ad == adi(deger)) {
            return deger;
        }
    }
    return varsayilan;
}

} // namespace

QString altyaziBoyutuAdi(AltyaziBoyutu boyut) {
    switch (boyut) {
    case AltyaziBoyutu::kucuk:
        return QStringLiteral("kucuk");
    case AltyaziBoyutu::orta:
        return QStringLiteral("orta");
    case AltyaziBoyutu::buyuk:
        return QStringLiteral("buyuk");
    }
    // Reached only for a value outside the three declared ones.
    return {};
}

AltyaziBoyutu altyaziBoyutuAddan(const std::optional<QString>& ad) {
    return addan(tumAltyaziBoyutlari, altyaziBoyutuAdi, ad, AltyaziBoyutu::orta);
}

double altyaziPuntosu(AltyaziBoyutu boyut) {
    switch (boyut) {
    case AltyaziBoyutu::kucuk:
        return 26.0;
    case AltyaziBoyutu::orta:
        return 32.0;
    case AltyaziBoyutu::buyuk:
        return 40.0;
    }
    // Outside the three declared values, the middle size of 32 is used.
    return 32.0;
}

QString altyaziBoyutuEtiketi(const Metin& metin, AltyaziBoyutu boyut) {
    switch (boyut) {
    case AltyaziBoyutu::kucuk:
        return metin.altyaziKucuk();
    case AltyaziBoyutu::orta:
        return metin.altyaziOrta();
    case AltyaziBoyutu::buyuk:
        return metin.altyaziBuyuk();
    }
    return {};
}

QString enBoyKipiAdi(EnBoyKipi kip) {
    switch (kip) {
    case EnBoyKipi::orijinal:
        return QStringLiteral("orijinal");
    case EnBoyKipi::kapla:
        return QStringLiteral("kapla");
    case EnBoyKipi::ger:
        return QStringLiteral("ger");
    }
    return {};
}

EnBoyKipi enBoyKipiAddan(const std::optional<QString>& ad) {
    return addan(tumEnBoyKipleri, enBoyKipiAdi, ad, EnBoyKipi::orijinal);
}

EnBoyKipi sonrakiEnBoyKipi(EnBoyKipi kip) {
    // Wraps with % 3, the number of fits: ger (2) gives (2 + 1) % 3 = 0, which is orijinal.
    return tumEnBoyKipleri[(int(kip) + 1) % 3];
}

QString enBoyKipiEtiketi(const Metin& metin, EnBoyKipi kip) {
    switch (kip) {
    case EnBoyKipi::orijinal:
        return metin.enBoyOrijinal();
    case EnBoyKipi::kapla:
        return metin.enBoyKapla();
    case EnBoyKipi::ger:
        return metin.enBoyGer();
    }
    return {};
}

} // namespace zarvo
