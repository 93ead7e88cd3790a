// Download records of the catalog.

#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/yerel_katalog.h"

namespace zarvo {

QCoro::Task<QList<Indirme>> YerelKatalog::indirmeler() {
    auto is = _isci->yap([](sqlite3* db) {
        Komut komut(db, QStringLiteral("SELECT * FROM indirme ORDER BY olusturma DESC"));
        QList<Indirme> kayitlar;
        while (komut.adim()) {
            kayitlar.append(Indirme::satirdan(komut.satir()));
        }
        return kayitlar;
    });
    co_return co_await is;
}

QCoro::Task<> YerelKatalog::indirmeYaz(Indirme indirme) {
    auto is = _isci->yap([satir = indirme.satira()](sqlite3* db) {
        // The address is the key: a row of the same address is replaced, whatever its playlist.
        Komut ekle(db, satirEkleme(QStringLiteral("INSERT OR REPLACE INTO indirme"), satir));
        ekle.baglaSatir(satir);
        ekle.calistir();
    });
    co_await is;
}

QCoro::Task<> YerelKatalog::indirmeSil(QString adres) {
    auto is = _isci->yap([adres](sqlite3* db) {
        Komut komut(db, QStringLiteral("DELETE FROM indirme WHERE adres = ?"));
        komut.baglaHepsi(adres);
        komut.calistir();
    });
    co_await is;
}

} // namespace zarvo
