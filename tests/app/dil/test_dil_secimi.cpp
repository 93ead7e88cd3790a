/*
 * Checks language selection: the ordered list of supported languages, exact lookup by code, and
 * reduction of free locale text to a supported code. It also checks how the device locale is
 * resolved, with English as the fallback, how lookupMetin maps codes to catalogs and fails on
 * unsupported ones, and that the global catalog Sozluk starts in Turkish and follows each ata.
 */
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin_de.h"
#include "app/dil/uretilen/metin_fr.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace test_dil_secimi {

using namespace Qt::StringLiterals;

// The codes must come in exactly this order. Each language also needs a non-empty name, a catalog
// reporting its own code, and a QLocale whose BCP 47 name equals the code.
TEST(Diller, NineteenLanguagesInDialogOrderEachWithItsCatalog) {
    const QStringList beklenen = {u"en"_s, u"tr"_s, u"de"_s, u"fr"_s, u"nl"_s, u"es"_s, u"it"_s,
                                  u"pt"_s, u"ru"_s, u"pl"_s, u"ro"_s, u"bg"_s, u"el"_s, u"sq"_s,
                                  u"ar"_s, u"fa"_s, u"az"_s, u"zh"_s, u"ja"_s};
    QStringList kodlar;
    for (const Dil& dil : diller()) {
        kodlar.append(dil.kod);
        EXPECT_FALSE(dil.ad.isEmpty());
        EXPECT_EQ(lookupMetin(dil.kod)->yerelAdi(), dil.kod);
        EXPECT_EQ(dil.yerel().bcp47Name(), dil.kod);
    }
    EXPECT_EQ(kodlar, beklenen);
}

// Lookup is exact and case-sensitive and allows no region: "EN", "en-US", an empty string and a
// missing value all find nothing.
TEST(Diller, DilBulMatchesTheCodeExactly) {
    const struct {
        std::optional<QString> kod;
        std::optional<QString> bulunan;
    } durumlar[] = {
        {u"en"_s, u"en"_s},           {u"ja"_s, u"ja"_s},         {u"EN"_s, std::nullopt},
        {u"xx"_s, std::nullopt},      {u"en-US"_s, std::nullopt}, {u""_s, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto dil = dilBul(d.kod);
        EXPECT_EQ(dil ? std::optional(dil->kod) : std::nullopt, d.bulunan)
            << d.kod.value_or(u"(none)"_s).toStdString();
    }
    EXPECT_EQ(dilBul(u"tr"_s)->ad, u"Türkçe"_s);
}

// From the cases, the first two characters are taken and lowercased, e.g. "zh_Hant_TW" gives "zh"
// and "TR" gives "tr". A single character, an empty string or an unsupported prefix gives nothing.
TEST(Diller, DesteklenenDilTakesTheFirstTwoCharacters) {
    const struct {
        QString metin;
        std::optional<QString> kod;
    } durumlar[] = {
        {u"en-US"_s, u"en"_s},  {u"TR"_s, u"tr"_s},    {u"de"_s, u"de"_s},         {u"zh_Hant_TW"_s, u"zh"_s},
        {u"e"_s, std::nullopt}, {u""_s, std::nullopt}, {u"xx-YY"_s, std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(desteklenenDil(d.metin), d.kod) << d.metin.toStdString();
}

// "mo" resolves to Romanian, regions and scripts are dropped, "_" works as a separator, and case
// is ignored. Unsupported languages, an empty string and a missing value all fall back to English.
TEST(Diller, DeviceLocaleResolvesByLanguageInItsCurrentForm) {
    const struct {
        std::optional<QString> cihaz;
        QString dil;
    } durumlar[] = {
        {u"mo"_s, u"ro"_s},         {u"mo-MD"_s, u"ro"_s}, {u"pt-BR"_s, u"pt"_s},   {u"zh-TW"_s, u"zh"_s},
        {u"zh-Hant-TW"_s, u"zh"_s}, {u"de-AT"_s, u"de"_s}, {u"de_AT"_s, u"de"_s},   {u"FR-ca"_s, u"fr"_s},
        {u"tr"_s, u"tr"_s},         {u"he"_s, u"en"_s},    {u"iw"_s, u"en"_s},      {u"id"_s, u"en"_s},
        {u"xx-YY"_s, u"en"_s},      {u""_s, u"en"_s},      {std::nullopt, u"en"_s},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(cihazYereliniCozumle(d.cihaz), dilBul(d.dil)->yerel())
            << d.cihaz.value_or(u"(none)"_s).toStdString();
    }
}

// A stored code that dilBul rejects leaves the choice to the device locale, here "de-AT", which
// resolves to German.
TEST(Diller, StoredCodeNotFoundFollowsTheDevice) {
    for (const QString& kayitli : {u"EN"_s, u"xx"_s}) {
        const auto secim = dilBul(kayitli);
        ASSERT_FALSE(secim);
        EXPECT_EQ(cihazYereliniCozumle(u"de-AT"_s), dilBul(u"de"_s)->yerel());
    }
}

// lookupMetin maps "mo" to ro and "pt-BR" to pt. An unsupported code throws
// DesteklenmeyenDilHatasi with exactly this message.
TEST(Diller, LookupMetinRefusesUnsupportedLanguages) {
    EXPECT_EQ(lookupMetin(u"mo")->yerelAdi(), u"ro"_s);
    EXPECT_EQ(lookupMetin(u"pt-BR")->yerelAdi(), u"pt"_s);
    try {
        lookupMetin(u"xx");
        FAIL() << "no error for an unsupported language";
    } catch (const DesteklenmeyenDilHatasi& hata) {
        EXPECT_EQ(hata.metin(), u"Metin.delegate failed to load unsupported locale \"xx\"."_s);
    }
}

// A service builds its texts from the current catalog each time it needs one.
QString listeHatasi() {
    return Sozluk::su()->listeDurumKodu(404);
}

// Setting tr and then fr leaves fr in place: the last ata wins.
TEST(Sozluk, TurkishUntilSetThenFollowsEveryChange) {
    EXPECT_EQ(Sozluk::su()->yerelAdi(), u"tr"_s);
    EXPECT_EQ(listeHatasi(), u"Liste 404 döndü"_s);

    Sozluk::ata(lookupMetin(u"de"));
    EXPECT_EQ(listeHatasi(), MetinDe().listeDurumKodu(404));

    Sozluk::ata(lookupMetin(u"tr"));
    Sozluk::ata(lookupMetin(u"fr"));
    EXPECT_EQ(Sozluk::su()->yerelAdi(), u"fr"_s);
    EXPECT_EQ(listeHatasi(), MetinFr().listeDurumKodu(404));
}

} // namespace test_dil_secimi
} // namespace zarvo
