/*
 * Reads and writes the backend's device records as JSON: settings, playlists, the empty-state
 * texts, the status record that holds all of them, and the registration answer. Each jsondan
 * checks that it got an object, then reads each field through the field readers with the record's
 * own default. A missing or null key therefore keeps that default, while a value of the wrong type
 * throws and fails the whole read. Durum::jsondan hands its nested values to the other records'
 * readers. The jsona methods write keys in the same order they are read, with Durum leaving some
 * out.
 */
#include "app/veri/kayitlar.h"

#include <algorithm>

namespace zarvo {

Ayarlar Ayarlar::jsondan(const Json* nesne) {
    Ayarlar a;
    // Absent or null settings give the defaults without any type check; any other non-object value
    // fails in nesneOlmali.
    if (!nesne || nesne->is_null())
        return a;
    nesneOlmali(*nesne, "ayarlar");
    a.bolumler = metinListesiAlani(*nesne, "bolumler", a.bolumler);
    a.epgAcik = mantikAlani(*nesne, "epgAcik", a.epgAcik);
    a.geriIzlemeAcik = mantikAlani(*nesne, "geriIzlemeAcik", a.geriIzlemeAcik);
    a.yoklamaAraligi = tamsayiAlani(*nesne, "yoklamaAraligi", a.yoklamaAraligi);
    // Out-of-range sizes are pulled into 1..1024 MiB instead of failing the read: 0 becomes 1, and
    // 5000 becomes 1024.
    a.arabellekSaniye = std::clamp(tamsayiAlani(*nesne, "arabellekSaniye", a.arabellekSaniye),
                                   enAzArabellekMiB, enFazlaArabellekMiB);
    a.reklamKaynagi = metinAlani(*nesne, "reklamKaynagi", a.reklamKaynagi);
    if (const Json* secenekler = alanDegeri(*nesne, "oynatici")) {
        nesneOlmali(*secenekler, "oynatici");
        // Entries that are not text to text are dropped without failing the read.
        for (const auto& [ad, deger] : secenekler->items()) {
            // Json is an ordered_json, so items() yields the options in the order the backend
            // wrote them. For {"cache":"yes","cache-secs":30}, only cache is kept.
            if (deger.is_string())
                a.oynatici.emplace_back(QString::fromStdString(ad),
                                        QString::fromStdString(deger.get_ref<const std::string&>()));
        }
    }
    return a;
}

Json Ayarlar::jsona() const {
    Json bolumDizisi = Json::array();
    for (const QString& b : bolumler)
        bolumDizisi.push_back(utf8(b));
    Json secenekler = Json::object();
    for (const auto& [ad, deger] : oynatici)
        secenekler[utf8(ad)] = utf8(deger);
    return Json{{"bolumler", std::move(bolumDizisi)}, {"epgAcik", epgAcik},
                {"geriIzlemeAcik", geriIzlemeAcik},   {"yoklamaAraligi", yoklamaAraligi},
                {"arabellekSaniye", arabellekSaniye}, {"reklamKaynagi", utf8(reklamKaynagi)},
                {"oynatici", std::move(secenekler)}};
}

CalmaListesi CalmaListesi::jsondan(const Json& nesne) {
    nesneOlmali(nesne, "listeler");
    CalmaListesi l;
    l.kimlik = metinAlani(nesne, "kimlik", l.kimlik);
    l.ad = metinAlani(nesne, "ad", l.ad);
    // The default passed is "m3u_baglanti", so a missing kind reads as an M3U address. Any unknown
    // name reads as diger, which jsona then writes back as "diger".
    l.tur = listeTuruCozumle(metinAlani(nesne, "tur", listeTuruAdi(l.tur)));
    l.adres = metinAlani(nesne, "adres", l.adres);
    l.kullanici = metinAlani(nesne, "kullanici", l.kullanici);
    l.parola = metinAlani(nesne, "parola", l.parola);
    l.varsayilan = mantikAlani(nesne, "varsayilan", l.varsayilan);
    return l;
}

Json CalmaListesi::jsona() const {
    return Json{{"kimlik", utf8(kimlik)},         {"ad", utf8(ad)},
                {"tur", utf8(listeTuruAdi(tur))}, {"adres", utf8(adres)},
                {"kullanici", utf8(kullanici)},   {"parola", utf8(parola)},
                {"varsayilan", varsayilan}};
}

BosEkran BosEkran::jsondan(const Json& nesne) {
    nesneOlmali(nesne, "bosEkran");
    BosEkran b;
    b.baslik = metinAlani(nesne, "baslik");
    b.aciklama = metinAlani(nesne, "aciklama");
    b.adresGoster = mantikAlani(nesne, "adresGoster", b.adresGoster);
    b.adres = metinAlani(nesne, "adres");
    return b;
}

Json BosEkran::jsona() const {
    return Json{{"baslik", utf8(baslik)},
                {"aciklama", utf8(aciklama)},
                {"adresGoster", adresGoster},
                {"adres", utf8(adres)}};
}

Durum Durum::jsondan(const Json& nesne) {
    nesneOlmali(nesne, "durum");
    Durum d;
    d.kimlik = metinAlani(nesne, "kimlik");
    if (const Json* listeler = alanDegeri(nesne, "listeler")) {
        // A non-array listeler fails the whole status read. Each element must in turn be an
        // object, or CalmaListesi::jsondan throws.
        if (!listeler->is_array())
            throw JsonTurHatasi(QStringLiteral("listeler"), QStringLiteral("nesne dizisi"));
        d.listeler.reserve(listeler->size());
        for (const Json& liste : *listeler)
            d.listeler.push_back(CalmaListesi::jsondan(liste));
    }
    // alanDegeri gives nullptr for a missing or null key, which Ayarlar::jsondan turns into the
    // default settings.
    d.ayarlar = Ayarlar::jsondan(alanDegeri(nesne, "ayarlar"));
    // bosEkran stays empty unless the key holds a non-null value.
    if (const Json* bos = alanDegeri(nesne, "bosEkran"))
        d.bosEkran = BosEkran::jsondan(*bos);
    d.pin = metinAlani(nesne, "pin");
    d.pinVar = mantikAlani(nesne, "pinVar", d.pinVar);
    d.bayiVar = mantikAlani(nesne, "bayiVar", d.bayiVar);
    d.yetiskinPinSifirla = mantikAlani(nesne, "yetiskinPinSifirla", d.yetiskinPinSifirla);
    d.cihazUyari = metinAlani(nesne, "cihazUyari");
    return d;
}

Json Durum::jsona() const {
    Json j = Json::object();
    j["kimlik"] = utf8(kimlik);
    Json listeDizisi = Json::array();
    for (const CalmaListesi& l : listeler)
        listeDizisi.push_back(l.jsona());
    j["listeler"] = std::move(listeDizisi);
    j["ayarlar"] = ayarlar.jsona();
    // Keys without a value are left out instead of written empty: bosEkran when absent, and pin
    // and cihazUyari when their text is empty. Reading them back yields the same empty values.
    // yetiskinPinSifirla is never written.
    if (bosEkran)
        j["bosEkran"] = bosEkran->jsona();
    if (!pin.isEmpty())
        j["pin"] = utf8(pin);
    j["pinVar"] = pinVar;
    j["bayiVar"] = bayiVar;
    if (!cihazUyari.isEmpty())
        j["cihazUyari"] = utf8(cihazUyari);
    return j;
}

KayitSonucu KayitSonucu::jsondan(const Json& nesne) {
    nesneOlmali(nesne, "kayit");
    // A missing kimlik or anahtar gives empty text rather than failing; only a value of the wrong
    // type throws.
    return KayitSonucu{metinAlani(nesne, "kimlik"), metinAlani(nesne, "anahtar")};
}

} // namespace zarvo
