/*
 * Merges two detail records, tests whether a record has anything to show, and formats ratings.
 */
#include "app/icerik/icerik_bilgisi.h"

namespace zarvo {

IcerikBilgisi IcerikBilgisi::birlestir(const IcerikBilgisi& diger) const {
    // Each listed text keeps this record's value unless it is empty, so this record always wins
    // over `diger` wherever both are given.
    const auto ya = [](const QString& bu, const QString& o) {
        return bu.isEmpty() ? o : bu;
    };
    IcerikBilgisi sonuc = *this;
    sonuc.ozet = ya(ozet, diger.ozet);
    sonuc.tur = ya(tur, diger.tur);
    sonuc.yil = ya(yil, diger.yil);
    sonuc.sure = ya(sure, diger.sure);
    sonuc.puan = ya(puan, diger.puan);
    sonuc.oyuncular = ya(oyuncular, diger.oyuncular);
    sonuc.yonetmen = ya(yonetmen, diger.yonetmen);
    sonuc.afis = ya(afis, diger.afis);
    sonuc.tmdbId = ya(tmdbId, diger.tmdbId);
    return sonuc;
}

bool IcerikBilgisi::bosMu() const {
    // Director, poster, backdrop and page key do not count, so a record holding only these is
    // still empty.
    return !hazirlaniyor && ozet.isEmpty() && tur.isEmpty() && yil.isEmpty() && sure.isEmpty() &&
           puan.isEmpty() && oyuncular.isEmpty();
}

QString puanYazisi(QString metin) {
    bool tamam = false;
    // Example: "7,46" becomes "7.46", which is written as "7.5"; "0", "-3" or "abc" give an empty
    // text.
    const double puan = metin.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
    return tamam && puan > 0 ? QString::number(puan, 'f', 1) : QString();
}

} // namespace zarvo
