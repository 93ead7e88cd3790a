#include "app/veri/oynatici_kipleri.h"

#include "app/dil/uretilen/metin.h"

namespace zarvo {

QString altyaziBoyutuAdi(AltyaziBoyutu boyut) {
    switch (boyut) {
    case AltyaziBoyutu::kucuk:
        return QStringLiteral("kucuk");
    case AltyaziBoyutu::orta:
        return QStringLiteral("orta");
    case AltyaziBoyutu::buyuk:
        return QStringLiteral("buyuk");
    }
    return {};
}

AltyaziBoyutu altyaziBoyutuAddan(const std::optional<QString>& ad) {
    for (const auto boyut : tumAltyaziBoyutlari) {
        if (ad && *ad == altyaziBoyutuAdi(boyut)) {
            return boyut;
        }
    }
    return AltyaziBoyutu::orta;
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
    for (const auto kip : tumEnBoyKipleri) {
        if (ad && *ad == enBoyKipiAdi(kip)) {
            return kip;
        }
    }
    return EnBoyKipi::orijinal;
}

EnBoyKipi sonrakiEnBoyKipi(EnBoyKipi kip) {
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
