/*
 * Checks the generated text catalogs of every supported language. Every key must render non-empty,
 * with no braces left, and with each sample value exactly once and in parameter order; for ar and
 * fa the result must also read right-to-left. Catalogs other than English must differ from English
 * for nearly all keys, and texts that quote build settings must contain them. Exact strings are
 * checked for English and Turkish and for the singular and plural forms.
 */
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/dil.h"
#include "app/dil/uretilen/metin_anahtarlari.h"
#include "app/dil/uretilen/metin_en.h"
#include "app/dil/uretilen/metin_tr.h"

#include <gtest/gtest.h>

namespace zarvo {

// Lets googletest print a Dil parameter as its code in failure messages.
void PrintTo(const Dil& dil, std::ostream* akis) {
    *akis << dil.kod.toStdString();
}

namespace test_metinler {

using namespace Qt::StringLiterals;

// Values that cannot occur in a text: a text parameter gets ⟦n⟧, an integer one 7770 + n, so the
// output shows where each placeholder went. Neither has letters, which keeps the reading
// direction of a text its own.
QStringList ornekDegerler(const MetinAnahtari& anahtar) {
    // For example, parameters ["ad", "#sayi"] give ["⟦0⟧", "7771"]: a leading '#' marks an
    // integer, and the index counts all parameters, not just one kind.
    QStringList degerler;
    for (qsizetype i = 0; i < anahtar.parametreler.size(); ++i) {
        degerler.append(anahtar.parametreler[i].startsWith(u'#') ? QString::number(7770 + i)
                                                                 : u"⟦"_s + QString::number(i) + u"⟧"_s);
    }
    return degerler;
}

class HerDil : public testing::TestWithParam<Dil> {};

TEST_P(HerDil, EveryMessageIsPresentWithEveryPlaceholderInOrder) {
    const auto metin = lookupMetin(GetParam().kod);
    const bool sagdanSola = GetParam().kod == u"ar" || GetParam().kod == u"fa";
    // The number of keys is pinned, so adding or removing a key means updating it here.
    ASSERT_EQ(metinAnahtarlari().size(), 224u);
    for (const MetinAnahtari& anahtar : metinAnahtarlari()) {
        SCOPED_TRACE(anahtar.ad);
        const QStringList degerler = ornekDegerler(anahtar);
        const QString sonuc = anahtar.cagir(*metin, degerler);
        EXPECT_FALSE(sonuc.trimmed().isEmpty());
        // A brace left in the output would mean a placeholder that was not filled.
        EXPECT_FALSE(sonuc.contains(u'{') || sonuc.contains(u'}')) << sonuc.toStdString();
        // Each value must occur exactly once and after the previous one, so every catalog keeps
        // the parameters in their declared order.
        qsizetype onceki = -1;
        for (const QString& deger : degerler) {
            EXPECT_EQ(sonuc.count(deger), 1) << deger.toStdString() << " in " << sonuc.toStdString();
            EXPECT_GT(sonuc.indexOf(deger), onceki) << sonuc.toStdString();
            onceki = sonuc.indexOf(deger);
        }
        if (sagdanSola) {
            EXPECT_TRUE(sonuc.isRightToLeft()) << sonuc.toStdString();
        }
    }
}

// A table copied from English and never translated still passes every check above.
TEST_P(HerDil, TextsAreTranslatedRatherThanCopiedFromEnglish) {
    // English would match itself on every key.
    if (GetParam().kod == u"en")
        GTEST_SKIP();
    const auto metin = lookupMetin(GetParam().kod);
    const MetinEn ingilizce;
    qsizetype ayni = 0;
    for (const MetinAnahtari& anahtar : metinAnahtarlari()) {
        const QStringList degerler = ornekDegerler(anahtar);
        // Adds 1 for each key whose output, with the same values, equals the English output.
        ayni += anahtar.cagir(*metin, degerler) == anahtar.cagir(ingilizce, degerler);
    }
    // Loanwords such as "OK", "PIN" or "Audio" may stand as they are.
    EXPECT_LT(ayni, 20);
}

// Each text must contain every build setting listed with it, e.g. pinUnuttum must contain both the
// list page address and the default adult PIN.
TEST_P(HerDil, FixedAddressesAndTheDefaultPinComeFromTheBuild) {
    const auto metin = lookupMetin(GetParam().kod);
    const struct {
        QString sonuc;
        QStringList ayarlar;
    } durumlar[] = {
        {metin->pinUnuttum(), {listeSayfasiAdresi(), varsayilanYetiskinPini()}},
        {metin->pinSifirlamaIstendi(), {varsayilanYetiskinPini()}},
        {metin->devirGecerli(u"21:30"_s, 15), {listeSayfasiAdresi()}},
        {metin->bayiDevriAciklama(), {listeSayfasiAdresi()}},
        {metin->cihazUyariAciklamaWifi(), {agIpuclariAdresi()}},
        {metin->qoviBaglantisi(), {kunyeWebAlani()}},
    };
    for (const auto& d : durumlar) {
        for (const QString& ayar : d.ayarlar)
            EXPECT_TRUE(d.sonuc.contains(ayar)) << d.sonuc.toStdString();
    }
}

// One instance per supported language, named by its code.
INSTANTIATE_TEST_SUITE_P(Diller, HerDil, testing::ValuesIn(diller().begin(), diller().end()),
                         [](const auto& bilgi) { return bilgi.param.kod.toStdString(); });

// The expected strings show that Turkish puts the percent sign before the number, and that a value
// such as "{count} 50%" is inserted literally and never re-read as a template.
TEST(Metinler, EnglishAndTurkishAsWritten) {
    const MetinEn en;
    const MetinTr tr;
    const struct {
        QString sonuc;
        QString beklenen;
    } durumlar[] = {
        {en.indiriliyor(0), u"Downloading… 0%"_s},
        {en.guncellemeIndiriliyor(100), u"Downloading… 100%"_s},
        {tr.indiriliyor(0), u"İndiriliyor… %0"_s},
        {tr.guncellemeIndiriliyor(100), u"İndiriliyor… %100"_s},
        {en.sezonNumarali(2), u"Season 2"_s},
        {tr.sezonNumarali(2), u"2. Sezon"_s},
        {en.diziBolumAdi(u"Dark"_s, 3), u"Dark · Episode 3"_s},
        {tr.bolumNumarali(3), u"3. Bölüm"_s},
        {en.indirmeToplam(0, u"0 MB"_s), u"0 files · 0 MB"_s},
        {en.ayarIzlenenSilGun(1), u"After 1 day"_s},
        {en.ayarIzlenenSilGun(30), u"After 30 days"_s},
        {en.akisDurumKodu(-1), u"The programme guide returned -1"_s},
        {en.listeDurumKodu(1234567), u"The playlist returned 1234567"_s},
        {en.devamEt(QString()), u"Resume · "_s},
        {en.kayitSayisi(u"{count} 50%"_s), u"{count} 50% items"_s},
        {en.yetiskinPinVarsayilan(u"2749"_s),
         u"Applies to this device only. The default is 2749; change it if you are going to use the lock."_s},
        {en.adimYukleyeBas(u"Load"_s), u"Press “Load”"_s},
        {en.bayiDevriAciklama(), u"Your provider currently manages your playlists. To hand management to "
                                 u"another provider or take it over "
                                 "yourself, create a one-time transfer PIN.\n• To switch provider: give them "
                                 "the PIN together with your "
                                 "device ID.\n• To manage it yourself: enter the PIN at "_s +
                                     listeSayfasiAdresi() + u".\nExisting playlists are removed."_s},
        {tr.arsivUyariMetin(),
         u"Program zip dosyasının içinden çalışıyor; kapatınca dosyaları silinir ve güncellemeler kurulamaz. "
         u"Zarvo'i "
         "kapatın, zip dosyasına sağ tıklayıp \"Tümünü ayıkla\"yı seçin ve ayıklanan klasördeki Zarvo.exe'yi açın."_s},
        {tr.devirGecerli(u"21:30"_s, 15), u"Saat 21:30’e kadar geçerli (15 dakika). Cihaz kimliğinizle "
                                          u"birlikte yeni sağlayıcınıza verin ya da kendi "
                                          "listenizi yüklemek için "_s +
                                              listeSayfasiAdresi() + u" adresine girin."_s},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(d.sonuc, d.beklenen);
}

// A count of one takes the singular in the languages that say it otherwise; the other counts, and
// the languages whose text reads the same for any count, keep the main form.
TEST(Metinler, ACountOfOneTakesTheSingular) {
    const auto en = lookupMetin(u"en");
    const auto de = lookupMetin(u"de");
    const auto es = lookupMetin(u"es");
    const auto nl = lookupMetin(u"nl");
    const auto pt = lookupMetin(u"pt");
    const auto ro = lookupMetin(u"ro");
    const auto tr = lookupMetin(u"tr");
    const struct {
        QString sonuc;
        QString beklenen;
    } durumlar[] = {
        {en->kayitSayisi(u"1"_s), u"1 item"_s},
        {en->kayitSayisi(u"1.000"_s), u"1.000 items"_s},
        {en->kayitSayisi(u"0"_s), u"0 items"_s},
        {en->sezonBolumSayisi(1), u"1 episode"_s},
        {en->sezonBolumSayisi(11), u"11 episodes"_s},
        {en->indirmeToplam(1, u"1 MB"_s), u"1 file · 1 MB"_s},
        {en->indirmeToplam(2, u"1 MB"_s), u"2 files · 1 MB"_s},
        {en->ayarIzlenenSilGun(7), u"After 7 days"_s},
        {de->ayarIzlenenSilGun(1), u"Nach 1 Tag"_s},
        {de->ayarIzlenenSilGun(30), u"Nach 30 Tagen"_s},
        {es->ayarIzlenenSilGun(1), u"Tras 1 día"_s},
        {es->ayarIzlenenSilGun(7), u"Tras 7 días"_s},
        {nl->ayarIzlenenSilGun(1), u"Na 1 dag"_s},
        {pt->ayarIzlenenSilGun(1), u"Após 1 dia"_s},
        {ro->ayarIzlenenSilGun(1), u"După 1 zi"_s},
        {ro->ayarIzlenenSilGun(7), u"După 7 zile"_s},
        {tr->kayitSayisi(u"1"_s), u"1 kayıt"_s},
        {tr->ayarIzlenenSilGun(1), u"1 gün sonra"_s},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(d.sonuc, d.beklenen);
    // Only the opening sentence is compared; the text that follows is not checked.
    EXPECT_TRUE(en->devirGecerli(u"21:30"_s, 1).startsWith(u"Valid until 21:30 (1 minute)."_s));
    EXPECT_TRUE(en->devirGecerli(u"21:30"_s, 25).startsWith(u"Valid until 21:30 (25 minutes)."_s));
}

} // namespace test_metinler
} // namespace zarvo
