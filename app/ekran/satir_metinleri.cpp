/*
 * Turns resume and download records into the texts their rows show, and groups downloads by
 * series. Every function reads the record and the current Metin strings only, and none keeps
 * state.
 */
#include "app/ekran/satir_metinleri.h"

#include "app/arayuz/bicimler.h"
#include "app/dil/uretilen/metin.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

QString yarimAltMetni(const Metin& metin, const Izleme& kayit) {
    if (kayit.oran()) {
        // A known ratio implies a known length, so position and length are both shown.
        return sureYazisi(kayit.konum) + QStringLiteral(" / ") + sureYazisi(kayit.sure);
    }
    return metin.yarimIzlendi(sureYazisi(kayit.konum));
}

QString indirmeBasligi(const Indirme& kayit) {
    // A film, or an episode with no season above zero, keeps its plain name.
    if (kayit.bolum != Bolum::dizi || kayit.sezon <= 0) {
        return kayit.ad;
    }
    // Season 1, episode 2 of "Pilot" gives "S01 E02 · Pilot"; numbers above 99 print in full.
    return QStringLiteral("S%1 E%2 · %3")
        .arg(kayit.sezon, 2, 10, QLatin1Char('0'))
        .arg(kayit.bolumNo, 2, 10, QLatin1Char('0'))
        .arg(kayit.ad);
}

QString indirmeDurumMetni(const Metin& metin, const Indirme& kayit) {
    switch (kayit.durum) {
    case IndirmeDurumu::bekliyor:
        return metin.indirmeSirada();
    case IndirmeDurumu::indiriliyor: {
        if (const auto oran = kayit.oran()) {
            // A ratio of 0.456 gives lround(45.6) = 46 percent.
            return metin.indiriliyor(std::lround(*oran * 100));
        }
        // The size is not known: the first word of the downloading text and the bytes so far.
        const QString tum = metin.indiriliyor(0);
        // Without a space the whole text is used as the first word.
        const auto bosluk = tum.indexOf(QLatin1Char(' '));
        return (bosluk < 0 ? tum : tum.left(bosluk)) + QLatin1Char(' ') +
               megabaytMetni(tamMegabayt(kayit.indirilen));
    }
    case IndirmeDurumu::tamam:
        return metin.indirildi() + QStringLiteral(" · ") + megabaytMetni(tamMegabayt(kayit.boyut));
    case IndirmeDurumu::hata:
        return kayit.hata.isEmpty() ? metin.indirmeHata()
                                    : metin.indirmeHata() + QStringLiteral(" · ") + kayit.hata.left(60);
    }
    return QString();
}

QList<IndirmeGrubu> indirmeGruplari(const QList<Indirme>& hepsi) {
    QList<IndirmeGrubu> gruplar;
    for (const Indirme& k : hepsi) {
        const QString seri = k.grup();
        // The search is linear over the groups so far, so groups keep the order in which each
        // series first appears.
        auto grup = std::find_if(gruplar.begin(), gruplar.end(),
                                 [&](const IndirmeGrubu& g) { return g.seri == seri; });
        if (grup == gruplar.end()) {
            gruplar.append({seri, {}});
            grup = gruplar.end() - 1;
        }
        grup->kayitlar.append(k);
    }
    for (IndirmeGrubu& g : gruplar) {
        if (!g.seri.isEmpty()) {
            // The stable sort keeps records with the same season and number in their given order;
            // the group with an empty name is not sorted.
            std::stable_sort(g.kayitlar.begin(), g.kayitlar.end(), [](const Indirme& a, const Indirme& b) {
                return std::pair(a.sezon, a.bolumNo) < std::pair(b.sezon, b.bolumNo);
            });
        }
    }
    return gruplar;
}

} // namespace zarvo
