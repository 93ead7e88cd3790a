#include "app/icerik/katalog_sorgu.h"

namespace zarvo {

qint64 sayiSorgula(sqlite3* db, const QString& sql, const QVariantList& degerler) {
    Komut komut(db, sql);
    komut.baglaListe(degerler);
    return komut.adim() ? komut.sayi(0) : 0;
}

QList<Kanal> kanallariOku(Komut& komut) {
    QList<Kanal> kanallar;
    while (komut.adim()) {
        kanallar.append(Kanal::satirdan(komut.satir()));
    }
    return kanallar;
}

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
