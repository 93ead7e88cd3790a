/*
 * Turns one episode of a series into a playable entry that carries the series' shared fields.
 */
#include "app/icerik/dizi.h"

#include "app/dil/sozluk.h"

namespace zarvo {

Kanal DiziBolumu::kanalaCevir(const Kanal& seri, int sezon) const {
    KanalAlanlari alanlar;
    alanlar.kimlik = kimlik;
    // An untitled episode is named from the current message catalog using the series name and its
    // episode number, which is 0 when not given.
    alanlar.ad = baslik.isEmpty() ? Sozluk::su()->diziBolumAdi(seri.ad(), bolumNo) : baslik;
    alanlar.bolum = Bolum::dizi;
    alanlar.kategori = seri.kategori();
    alanlar.logo = seri.logo();
    alanlar.adres = adres;
    alanlar.seriAdi = seri.ad();
    alanlar.sezon = sezon;
    alanlar.bolumNo = bolumNo;
    alanlar.yetiskin = seri.yetiskinMi();
    return Kanal(std::move(alanlar));
}

} // namespace zarvo
