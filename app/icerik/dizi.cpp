#include "app/icerik/dizi.h"

#include "app/dil/sozluk.h"

namespace zarvo {

Kanal DiziBolumu::kanalaCevir(const QString& seriAdi, const QString& logo) const {
    KanalAlanlari alanlar;
    alanlar.kimlik = kimlik;
    alanlar.ad = baslik.isEmpty() ? Sozluk::su()->diziBolumAdi(seriAdi, bolumNo) : baslik;
    alanlar.bolum = Bolum::dizi;
    alanlar.kategori = seriAdi;
    alanlar.logo = logo;
    alanlar.adres = adres;
    return Kanal(std::move(alanlar));
}

} // namespace zarvo
