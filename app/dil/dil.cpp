/*
 * Lists the interface languages and maps locale names onto them. dilKodu reduces a locale name to
 * its lower-case language subtag, cihazYereliniCozumle picks the supported locale with that code,
 * and lookupMetin builds a catalog for it through metinYap. An unsupported name falls back to
 * English when a locale is picked, and throws DesteklenmeyenDilHatasi when a catalog is built.
 */
#include "app/dil/dil.h"

#include "app/dil/uretilen/metin_yapici.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarvo {

const QList<Dil>& diller() {
    // Built once, on the first call; this order is the language dialog's and also that of
    // desteklenenYereller.
    static const QList<Dil> liste = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("tr"), QStringLiteral("Türkçe")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt"), QStringLiteral("Português")},
        {QStringLiteral("ru"), QStringLiteral("Русский")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},
        {QStringLiteral("ro"), QStringLiteral("Română")},
        {QStringLiteral("bg"), QStringLiteral("Български")},
        {QStringLiteral("el"), QStringLiteral("Ελληνικά")},
        {QStringLiteral("sq"), QStringLiteral("Shqip")},
        {QStringLiteral("ar"), QStringLiteral("العربية")},
        {QStringLiteral("fa"), QStringLiteral("فارسی")},
        {QStringLiteral("az"), QStringLiteral("Azərbaycanca")},
        {QStringLiteral("zh"), QStringLiteral("中文")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
    };
    return liste;
}

std::optional<Dil> dilBul(const std::optional<QString>& kod) {
    if (!kod)
        return std::nullopt;
    // A linear scan with an exact comparison, so "TR" finds nothing.
    for (const Dil& dil : diller()) {
        if (dil.kod == *kod)
            return dil;
    }
    return std::nullopt;
}

std::optional<QString> desteklenenDil(QStringView metin) {
    if (metin.size() < 2)
        return std::nullopt;
    // Lower-casing comes before the lookup: "TR-x" gives "tr", while a single character gives
    // none.
    const auto dil = dilBul(metin.left(2).toString().toLower());
    if (!dil)
        return std::nullopt;
    return dil->kod;
}

QString dilKodu(QStringView yerelAdi) {
    // The two-letter codes that the language subtag registry marks deprecated. Its deprecated
    // three-letter codes are left out: none of them, old or new, is one of our languages.
    static constexpr std::array<std::pair<QStringView, QStringView>, 5> eskiKodlar = {{
        {u"in", u"id"},
        {u"iw", u"he"},
        {u"ji", u"yi"},
        {u"jw", u"jv"},
        {u"mo", u"ro"},
    }};
    // The code ends at the first hyphen or underscore, or at the end of the name: "zh_Hant_TW"
    // gives "zh", and an empty name gives an empty code.
    const auto son =
        std::find_if(yerelAdi.begin(), yerelAdi.end(), [](QChar c) { return c == u'-' || c == u'_'; });
    const QString kod = yerelAdi.first(son - yerelAdi.begin()).toString().toLower();
    const auto eski =
        std::find_if(eskiKodlar.begin(), eskiKodlar.end(), [&](const auto& e) { return e.first == kod; });
    // Only codes in the table are replaced: "MO" is lower-cased to "mo" and becomes "ro"; any
    // other code is returned as it is.
    return eski == eskiKodlar.end() ? kod : eski->second.toString();
}

QList<QLocale> desteklenenYereller() {
    QList<QLocale> yereller;
    for (const Dil& dil : diller())
        yereller.append(dil.yerel());
    return yereller;
}

QLocale cihazYereliniCozumle(const std::optional<QString>& cihazYereli, const QList<QLocale>& desteklenen) {
    // English is returned without looking at `desteklenen`, so it is the answer even when that
    // list holds no English locale.
    const QLocale ingilizce(QStringLiteral("en"));
    if (!cihazYereli)
        return ingilizce;
    const QString kod = dilKodu(*cihazYereli);
    for (const QLocale& yerel : desteklenen) {
        // Only language codes are compared, so "pt-BR" matches the first supported Portuguese
        // locale, whatever its region.
        if (dilKodu(yerel.bcp47Name()) == kod)
            return yerel;
    }
    return ingilizce;
}

std::shared_ptr<const Metin> lookupMetin(QStringView yerelAdi) {
    // dilKodu strips region and script first, so "de-AT" asks for the "de" catalog; when metinYap
    // gives none, the name as passed goes into the error.
    auto metin = metinYap(dilKodu(yerelAdi));
    if (!metin)
        throw DesteklenmeyenDilHatasi(yerelAdi.toString());
    return metin;
}

QString DesteklenmeyenDilHatasi::metin() const {
    return QStringLiteral("Metin.delegate failed to load unsupported locale \"") + _yerelAdi +
           QStringLiteral("\".");
}

} // namespace zarvo
