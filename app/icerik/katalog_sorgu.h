#pragma once

// Small builders of the catalog's SQL; only values ever go in as parameters.

#include "app/icerik/kanal.h"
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

// The adult condition over the stored flag of `kanal` and `favori`.
inline std::optional<QString> bayrakKosulu(YetiskinKipi kip) {
    return Kanal::yetiskinKosulu(kip, QStringLiteral("ad"), QStringLiteral("yetiskin"));
}

// The first column of the first row as an integer; 0 without a row or for NULL.
qint64 sayiSorgula(sqlite3* db, const QString& sql, const QVariantList& degerler);

// Every remaining row of the statement as an entry.
QList<Kanal> kanallariOku(Komut& komut);

// "<giris> (c1, c2, ...) VALUES (?, ?, ...)" for the columns of `ornek`.
QString satirEkleme(const QString& giris, const Satir& ornek);

} // namespace zarvo
