#pragma once

// Small builders of the catalog's SQL; only values ever go in as parameters.

#include "app/icerik/kanal.h"
#include "app/icerik/satir_okuma.h"
#include "app/icerik/veritabani.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace zarvo {

// Conditions (or assignments) with their parameter values, joined in order.
class KosulListesi {
public:
    KosulListesi(QStringList kosullar, QVariantList degerler)
        : _kosullar(std::move(kosullar)), _degerler(std::move(degerler)) {}
    void ekle(const QString& kosul, const QVariant& deger) {
        _kosullar.append(kosul);
        _degerler.append(deger);
    }
    // A condition without parameters, when there is one.
    void ekle(const std::optional<QString>& kosul) {
        if (kosul) {
            _kosullar.append(*kosul);
        }
    }
    QString metin(const QString& ayirac = QStringLiteral(" AND ")) const { return _kosullar.join(ayirac); }
    QVariantList degerler() const { return _degerler; }

private:
    QStringList _kosullar;
    QVariantList _degerler;
};

// An entry from its row of the table kanal (or favori); see `satirMetni` for missing columns.
Kanal kanalSatirdan(const Satir& satir);
// Hands the 14 columns of the entry's row for the playlist `listeKimligi` to `f(sutun, deger)` in
// their order, each value a text or an integer, the adult flag holding the full test.
template <typename F> void kanalDegerleri(const Kanal& kanal, const QString& listeKimligi, F&& f) {
    const KanalAlanlari& a = kanal.alanlar();
    f(QStringLiteral("liste_kimligi"), listeKimligi);
    f(QStringLiteral("kimlik"), a.kimlik);
    f(QStringLiteral("ad"), a.ad);
    f(QStringLiteral("bolum"), bolumAdi(a.bolum));
    f(QStringLiteral("kategori"), a.kategori);
    f(QStringLiteral("logo"), a.logo);
    f(QStringLiteral("adres"), a.adres);
    f(QStringLiteral("arsiv_gun"), qint64(a.arsivGun));
    f(QStringLiteral("catchup_kaynagi"), a.catchupKaynagi);
    f(QStringLiteral("catchup_kipi"), a.catchupKipi);
    f(QStringLiteral("seri_adi"), a.seriAdi);
    f(QStringLiteral("sezon"), qint64(a.sezon));
    f(QStringLiteral("bolum_no"), qint64(a.bolumNo));
    f(QStringLiteral("yetiskin"), qint64(kanal.yetiskinMi() ? 1 : 0));
}
// The row of `kanalDegerleri`.
Satir kanalSatira(const Kanal& kanal, const QString& listeKimligi);

// The adult keyword test (`Kanal::yetiskinIsaretiMi`) in SQL over the column kategori and the
// column `sutun`. It calls the function `yetiskinIsleviAdi`, which each connection registers.
QString yetiskinSql(const QString& sutun);
inline constexpr QLatin1StringView yetiskinIsleviAdi{"yetiskin_isareti"};
// The SQL condition of an adult filter mode, or none for `hepsi`. With `bayrak` the stored flag
// column is compared; without it the keyword test runs over the column `ad`.
std::optional<QString> yetiskinKosulu(YetiskinKipi kip, const QString& ad = QStringLiteral("ad"),
                                      const std::optional<QString>& bayrak = std::nullopt);

// The adult condition over the stored flag of `kanal` and `favori`.
inline std::optional<QString> bayrakKosulu(YetiskinKipi kip) {
    return yetiskinKosulu(kip, QStringLiteral("ad"), QStringLiteral("yetiskin"));
}

// The first column of the first row as an integer; 0 without a row or for NULL.
qint64 sayiSorgula(sqlite3* db, const QString& sql, const QVariantList& degerler);

// Every remaining row of the statement as an entry.
QList<Kanal> kanallariOku(Komut& komut);

// "<giris> (c1, c2, ...) VALUES (?, ?, ...)" for the columns of `ornek`.
QString satirEkleme(const QString& giris, const Satir& ornek);

} // namespace zarvo
