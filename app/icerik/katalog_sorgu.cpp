/*
 * Converts catalog entries to and from database rows and builds the SQL pieces the catalog queries
 * share. Rows read from a statement become entries through kanalSatirdan, and rows to write come
 * from kanalDegerleri through kanalSatira. satirEkleme turns a sample row into a statement text
 * with one placeholder per column. Adult filters either compare a stored flag column or call a
 * keyword function registered on the connection.
 */
#include "app/icerik/katalog_sorgu.h"

namespace zarvo {

Kanal kanalSatirdan(const Satir& satir) {
    KanalAlanlari a;
    a.kimlik = satirMetni(satir, QLatin1String("kimlik"));
    a.ad = satirMetni(satir, QLatin1String("ad"));
    // A missing or unrecognized section name falls back to the live section.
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
    // Only a stored 1 marks the entry as adult; any other value reads as not adult.
    a.yetiskin = satirSayisi(satir, QLatin1String("yetiskin")) == 1;
    return Kanal(std::move(a));
}

Satir kanalSatira(const Kanal& kanal, const QString& listeKimligi) {
    Satir satir;
    // 14 matches the number of columns kanalDegerleri hands out.
    satir.reserve(14);
    kanalDegerleri(kanal, listeKimligi,
                   [&](QString sutun, const auto& deger) { satir.emplace_back(std::move(sutun), deger); });
    return satir;
}

QString yetiskinSql(const QString& sutunAdi) {
    // SQLite's own LOWER folds ASCII letters only, so "YETİŞKİN" would pass it.
    return QStringLiteral("%1(kategori) OR %1(%2)").arg(yetiskinIsleviAdi, sutunAdi);
}

std::optional<QString> yetiskinKosulu(YetiskinKipi kip, const QString& ad,
                                      const std::optional<QString>& bayrak) {
    if (kip == YetiskinKipi::hepsi)
        return std::nullopt;
    const bool yalniz = kip == YetiskinKipi::yalniz;
    // With bayrak "yetiskin" and the yalniz mode, this gives "yetiskin = 1"; the other mode gives
    // "yetiskin = 0".
    if (bayrak)
        return *bayrak + (yalniz ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
    // For yalniz over "ad": "(yetiskin_isareti(kategori) OR yetiskin_isareti(ad))"; the other mode
    // wraps the same test in NOT.
    return (yalniz ? QStringLiteral("(") : QStringLiteral("NOT (")) + yetiskinSql(ad) + QStringLiteral(")");
}

qint64 sayiSorgula(sqlite3* db, const QString& sql, const QVariantList& degerler) {
    Komut komut(db, sql);
    komut.baglaListe(degerler);
    // With no row, the result is 0.
    return komut.adim() ? komut.sayi(0) : 0;
}

QList<Kanal> kanallariOku(Komut& komut) {
    QList<Kanal> kanallar;
    while (komut.adim()) {
        kanallar.append(kanalSatirdan(komut.satir()));
    }
    return kanallar;
}

// For the columns kimlik and ad, this gives "<giris> (kimlik, ad) VALUES (?, ?)"; values then bind
// in the row's order.
QString satirEkleme(const QString& giris, const Satir& ornek) {
    QStringList sutunlar;
    QStringList yerler;
    for (const auto& [sutun, deger] : ornek) {
        sutunlar.append(sutun);
        yerler.append(QStringLiteral("?"));
    }
    return giris + QStringLiteral(" (") + sutunlar.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           yerler.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace zarvo
