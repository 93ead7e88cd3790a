/*
 * Checks how `Durum` and `KayitSonucu` are read from and written to JSON, plus the name lookups
 * for sections and list types. Missing or null settings fall back to defaults, and player options
 * that are not strings are dropped with their order kept. A value of the wrong type anywhere
 * throws `JsonTurHatasi`, whose text names the key but not the value. Writing leaves out an empty
 * pin, the reset request, an empty warning and an absent screen, and a full record round-trips to
 * identical text.
 */
#include "app/veri/kayitlar.h"
#include "app/veri/numaralamalar.h"
#include "tests/ortak/qt_yazdir.h"

#include <gtest/gtest.h>

namespace test_kayitlar {

using namespace zarvo;

namespace {

Durum oku(const char* metin) {
    return Durum::jsondan(Json::parse(metin));
}

} // namespace

TEST(Durum, EksikVeBosAyarlarVarsayilanlariVerir) {
    // A null `ayarlar` and an empty object are read the same as a missing one.
    for (const char* metin : {R"({})", R"({"ayarlar": {}})", R"({"ayarlar": null})"}) {
        SCOPED_TRACE(metin);
        const Ayarlar a = oku(metin).ayarlar;
        EXPECT_EQ(a.yoklamaAraligi, 3600);
        EXPECT_EQ(a.arabellekSaniye, 16);
        EXPECT_EQ(a.bolumler, (QStringList{"canli", "film", "dizi", "radyo"}));
        EXPECT_TRUE(a.epgAcik);
        EXPECT_EQ(a.reklamKaynagi, "ikisi");
        EXPECT_TRUE(a.oynatici.empty());
    }
}

TEST(Durum, OynaticiSecenekleriMetinOlmayanlariAtarVeSirayiKorur) {
    // Numbers, null and booleans are dropped rather than converted, so `network-timeout` 30
    // disappears.
    const Ayarlar a = oku(R"({"ayarlar": {"oynatici": {"vo": "gpu", "hwdec": "no", "network-timeout": 30,
                                                        "cache": null, "x": true}}})")
                          .ayarlar;
    const SiraliMetinHaritasi beklenen{{"vo", "gpu"}, {"hwdec", "no"}};
    EXPECT_EQ(a.oynatici, beklenen);
}

TEST(Durum, BosListeNesnesiVarsayilanlarlaOkunur) {
    const Durum d = oku(R"({"listeler": [{}]})");
    ASSERT_EQ(d.listeler.size(), 1u);
    const CalmaListesi& l = d.listeler[0];
    EXPECT_EQ(l.kimlik, "");
    EXPECT_EQ(l.ad, "Liste");
    EXPECT_EQ(l.tur, ListeTuru::m3uBaglanti);
    EXPECT_EQ(l.adres, "");
    EXPECT_EQ(l.kullanici, "");
    EXPECT_EQ(l.parola, "");
    EXPECT_FALSE(l.varsayilan);
    // `bayiVar` reads as true when absent.
    EXPECT_TRUE(d.bayiVar);
    EXPECT_FALSE(d.bosEkran.has_value());
}

// A value of the wrong JSON type fails the whole read.
class DurumTurHatasi : public ::testing::TestWithParam<const char*> {};

TEST_P(DurumTurHatasi, OkumaBasarisizOlur) {
    EXPECT_THROW(oku(GetParam()), JsonTurHatasi);
}

// The rows include a float where an integer belongs, a number given as a string, a value above the
// signed 64-bit range, a mixed array, an array where an object belongs and an array at the top
// level.
INSTANTIATE_TEST_SUITE_P(Degerler, DurumTurHatasi,
                         ::testing::Values(R"({"ayarlar": {"yoklamaAraligi": 3600.0}})",
                                           R"({"ayarlar": {"yoklamaAraligi": "60"}})",
                                           R"({"ayarlar": {"yoklamaAraligi": 18446744073709551615}})",
                                           R"({"ayarlar": {"bolumler": ["canli", 3]}})",
                                           R"({"ayarlar": {"oynatici": []}})", R"({"ayarlar": []})",
                                           R"({"bosEkran": "metin"})", R"({"kimlik": 5})",
                                           R"({"pinVar": "true"})", R"({"listeler": ["m3u"]})",
                                           R"({"listeler": {}})", R"({"listeler": [{"parola": 1}]})",
                                           R"([])"));

TEST(Durum, YazilanKopyaBosPiniVeSifirlamaIsteginiTasimaz) {
    const Durum d = oku(R"({"kimlik": "C1", "pin": "", "yetiskinPinSifirla": true, "cihazUyari": ""})");
    const Json yazilan = d.jsona();
    EXPECT_FALSE(yazilan.contains("pin"));
    EXPECT_FALSE(yazilan.contains("yetiskinPinSifirla"));
    EXPECT_FALSE(yazilan.contains("cihazUyari"));
    EXPECT_FALSE(yazilan.contains("bosEkran"));
    // Reading the written copy back gives an empty pin and a false reset flag, the same as when
    // they were absent.
    const Durum geri = Durum::jsondan(yazilan);
    EXPECT_EQ(geri.pin, "");
    EXPECT_FALSE(geri.yetiskinPinSifirla);
}

TEST(Durum, YazipOkumakAlanlariVeAnahtarSirasiniKorur) {
    const char* metin =
        R"({"kimlik":"C1","listeler":[{"kimlik":"L1","ad":"Ev","tur":"xtream","adres":"http://h.tv",)"
        R"("kullanici":"ali","parola":"p1","varsayilan":true}],"ayarlar":{"bolumler":["film"],)"
        R"("epgAcik":false,"geriIzlemeAcik":false,"yoklamaAraligi":60,"arabellekSaniye":32,)"
        R"("reklamKaynagi":"yok","oynatici":{"hwdec":"no"}},"bosEkran":{"baslik":"B",)"
        R"("aciklama":"A","adresGoster":true,"adres":"http://p.tv"},"pin":"1234","pinVar":true,)"
        R"("bayiVar":false,"cihazUyari":"hd"})";
    // Comparing the dumped text checks key order as well as values.
    EXPECT_EQ(oku(metin).jsona().dump(), Json::parse(metin).dump());
}

TEST(KayitSonucu, EksikAnahtarlarBosMetinOlur) {
    const KayitSonucu k = KayitSonucu::jsondan(Json::parse(R"({"kimlik": "C9"})"));
    EXPECT_EQ(k.kimlik, "C9");
    EXPECT_EQ(k.anahtar, "");
    // A missing key becomes an empty string, but a number under a string key throws.
    EXPECT_THROW(KayitSonucu::jsondan(Json::parse(R"({"anahtar": 7})")), JsonTurHatasi);
}

TEST(JsonTurHatasi, MetinDegeriDegilAnahtariAnar) {
    try {
        oku(R"({"listeler": [{"parola": 12345}]})");
        FAIL();
    } catch (const JsonTurHatasi& h) {
        // The message names the key but leaves the stored value out.
        EXPECT_TRUE(h.metin().contains("parola"));
        EXPECT_FALSE(h.metin().contains("12345"));
    }
}

TEST(Numaralamalar, AdlarVeCozumleme) {
    EXPECT_EQ(bolumCozumle("radyo"), Bolum::radyo);
    // Lookup is case-sensitive, and an empty name gives nothing.
    EXPECT_EQ(bolumCozumle("Radyo"), std::nullopt);
    EXPECT_EQ(bolumCozumle(""), std::nullopt);
    // Every section's name parses back to that same section.
    for (Bolum b : tumBolumler)
        EXPECT_EQ(bolumCozumle(bolumAdi(b)), b);
    EXPECT_EQ(listeTuruCozumle("xtream"), ListeTuru::xtream);
    EXPECT_EQ(listeTuruCozumle("m3u_baglanti"), ListeTuru::m3uBaglanti);
    // Unknown list type names map to `diger` instead of failing.
    EXPECT_EQ(listeTuruCozumle("Xtream"), ListeTuru::diger);
    EXPECT_EQ(listeTuruCozumle("m3u_dosya"), ListeTuru::diger);
    EXPECT_EQ(listeTuruAdi(ListeTuru::m3uBaglanti), "m3u_baglanti");
}

} // namespace test_kayitlar
