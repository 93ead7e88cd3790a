/*
 * Layout rules of the home screen: which section cards a playlist shows, whether its content is
 * stale, and the cards' size in a given area.
 */
#include "app/ekran/ana_ekran_duzeni.h"

#include <algorithm>

namespace zarvo {

std::vector<Bolum> bolumKartlari(const std::optional<Durum>& durum, const CalmaListesi& liste,
                                 const BolumOzetleri& ozetler) {
    // Without a status, the sections of a default `Ayarlar` are used.
    const QStringList adlar = durum ? durum->ayarlar.bolumler : Ayarlar{}.bolumler;
    const bool xtream = liste.tur == ListeTuru::xtream;
    std::vector<Bolum> kartlar;
    for (const QString& ad : adlar) {
        const std::optional<Bolum> bolum = bolumCozumle(ad);
        if (!bolum || *bolum == Bolum::radyo) {
            continue;
        }
        // Except on xtream lists, a non-live section that was synchronised and found empty is
        // dropped; radio is always skipped.
        if (!xtream && *bolum != Bolum::canli) {
            const auto ozet = ozetler.find(*bolum);
            if (ozet != ozetler.end() && ozet->second.sonEsitleme && ozet->second.adet <= 0) {
                continue;
            }
        }
        kartlar.push_back(*bolum);
    }
    return kartlar;
}

bool icerikEskimis(const BolumOzetleri& ozetler, const QDateTime& simdi) {
    std::optional<QDateTime> enYeni;
    for (const auto& [bolum, ozet] : ozetler) {
        // Only sections with a nonzero count and a sync time count; with none, nothing is stale.
        if (ozet.adet != 0 && ozet.sonEsitleme && (!enYeni || *ozet.sonEsitleme > *enYeni)) {
            enYeni = ozet.sonEsitleme;
        }
    }
    return enYeni && enYeni->secsTo(simdi) > 48 * 3600;
}

KartOlcusu kartOlcusu(QSizeF alan, int adet, qreal cubuk) {
    const bool uzun = uzunAlan(alan);
    const qreal kenar = genisAlan(alan) ? 24 : 16;
    const int n = std::max(adet, 1);
    // Example: width 800, neither `genisAlan` nor `uzunAlan`, `cubuk` 0, three cards:
    // (800−32−24)/3 = 248, clamped to 210, height 108, scale 1.
    const qreal genislik =
        std::clamp((alan.width() - 2 * kenar - cubuk - (n - 1) * 12.0) / n, 140.0, uzun ? 300.0 : 210.0);
    const qreal yukseklik = uzun ? std::clamp(0.3 * alan.height(), 130.0, 210.0) : 108.0;
    return {genislik, yukseklik, std::clamp(yukseklik / 108.0, 1.0, 1.75)};
}

} // namespace zarvo
