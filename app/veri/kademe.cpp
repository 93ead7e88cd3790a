/*
 * Classifies a player option list into one of three decoder tiers and, on request, rewrites it
 * into a slower tier by replacing its "vo" and "hwdec" entries while keeping every other entry in
 * place. kademeler holds the tiers fastest first, and sirasi turns a tier name into its rank, so
 * kademeUygula can compare the tier the options already stand for with the requested one. The rest
 * builds the device profile JSON from facts read through a function the caller supplies.
 */
#include "app/veri/kademe.h"

#include <QStringList>
#include <array>

namespace zarvo {

namespace {

struct Kademe {
    const char* ad;
    SiraliMetinHaritasi secenekler;
};

// Fastest first; the index is the rank.
const std::array<Kademe, 3>& kademeler() {
    static const std::array<Kademe, 3> liste{{
        {"standart", {}},
        {"dogrudan",
         {{QStringLiteral("vo"), QStringLiteral("mediacodec_embed")},
          {QStringLiteral("hwdec"), QStringLiteral("mediacodec")}}},
        {"yazilim", {{QStringLiteral("hwdec"), QStringLiteral("no")}}},
    }};
    return liste;
}

std::optional<size_t> sirasi(const QString& ad) {
    for (size_t i = 0; i < kademeler().size(); ++i) {
        if (ad == QLatin1String(kademeler()[i].ad)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<QString> deger(const SiraliMetinHaritasi& secenekler, const QString& ad) {
    for (const auto& [anahtar, metin] : secenekler) {
        if (anahtar == ad) {
            return metin;
        }
    }
    return std::nullopt;
}

} // namespace

QString kademeAdi(const SiraliMetinHaritasi& secenekler) {
    // "vo" is checked before "hwdec", so options holding both vo=mediacodec_embed and hwdec=no
    // read as "dogrudan". Only the first entry of each name counts.
    if (deger(secenekler, QStringLiteral("vo")) == QStringLiteral("mediacodec_embed")) {
        return QStringLiteral("dogrudan");
    }
    if (deger(secenekler, QStringLiteral("hwdec")) == QStringLiteral("no")) {
        return QStringLiteral("yazilim");
    }
    return QStringLiteral("standart");
}

SiraliMetinHaritasi kademeUygula(const SiraliMetinHaritasi& secenekler,
                                 const std::optional<QString>& kademe) {
    const auto hedef = kademe ? sirasi(*kademe) : std::nullopt;
    // kademeAdi only returns names listed in kademeler, so its rank always exists. For example,
    // options at "dogrudan" (rank 1) with kademe "yazilim" (rank 2) are rewritten, while with
    // kademe "standart" (rank 0) they come back unchanged.
    if (!hedef || *sirasi(kademeAdi(secenekler)) >= *hedef) {
        return secenekler;
    }
    SiraliMetinHaritasi sonuc;
    for (const auto& oge : secenekler) {
        if (oge.first != QStringLiteral("vo") && oge.first != QStringLiteral("hwdec")) {
            sonuc.push_back(oge);
        }
    }
    const auto& ekler = kademeler()[*hedef].secenekler;
    // The tier's entries go last, after the kept options: [cache=yes, hwdec=mediacodec] moved to
    // "yazilim" gives [cache=yes, hwdec=no].
    sonuc.insert(sonuc.end(), ekler.begin(), ekler.end());
    return sonuc;
}

QString sistemMetni(const CihazBilgisi& bilgi) {
    QStringList parcalar;
    // For example, product "A", version "2.1" and build 7 give "A 2.1 (7)". A build of 0 or less
    // leaves out the bracket.
    for (const QString& parca : {bilgi.urunAdi, bilgi.gorunenSurum,
                                 bilgi.yapi > 0 ? QStringLiteral("(%1)").arg(bilgi.yapi) : QString()}) {
        if (!parca.isEmpty()) {
            parcalar << parca;
        }
    }
    return parcalar.join(QLatin1Char(' '));
}

QCoro::Task<std::optional<Json>> cihazKunyesi(std::function<CihazBilgisi()> bilgiOku) {
    CihazBilgisi bilgi;
    try {
        bilgi = bilgiOku();
    } catch (...) {
        co_return std::nullopt;
    }
    Json kunye = Json::object();
    kunye["sistem"] = sistemMetni(bilgi).toStdString();
    if (bilgi.cekirdek > 0) {
        kunye["cekirdek"] = bilgi.cekirdek;
    }
    if (bilgi.bellekMb > 0) {
        kunye["ramMb"] = bilgi.bellekMb;
    }
    // A screen of zero width counts as unknown, and its size is left out.
    if (bilgi.ekran && bilgi.ekran->width() > 0) {
        kunye["ekran"] =
            QStringLiteral("%1x%2").arg(bilgi.ekran->width()).arg(bilgi.ekran->height()).toStdString();
    }
    co_return kunye;
}

QCoro::Task<std::tuple<QString, int, int>> agBilgisi() {
    // Gives an empty connection kind and zero for both numbers.
    co_return std::tuple<QString, int, int>{QString(), 0, 0};
}

} // namespace zarvo
