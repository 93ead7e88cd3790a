/*
 * Turns the player's track list into Iz values, picks the selected track, and builds menu rows and
 * badges. izleriOku gives the list that seciliIz searches and that the two option builders turn
 * into menus; izAdi names menu rows, and izKisaAdi names the badges that the two label functions
 * show.
 */
#include "app/oynatici/iz_adlari.h"

#include "app/dil/uretilen/metin.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace zarvo {

namespace {

// Only these three type strings are known; any other gives nullopt, and izleriOku then skips that
// entry.
std::optional<IzTuru> izTuru(const QString& ad) {
    if (ad == QLatin1String("audio")) {
        return IzTuru::ses;
    }
    if (ad == QLatin1String("sub")) {
        return IzTuru::altyazi;
    }
    if (ad == QLatin1String("video")) {
        return IzTuru::video;
    }
    return std::nullopt;
}

std::optional<QString> metinAlani(const QVariantMap& harita, const char* ad) {
    const QVariant deger = harita.value(QLatin1String(ad));
    // A missing key or a null value gives nullopt, while an empty string stays an empty string;
    // kirp later treats both as empty.
    if (!deger.isValid() || deger.isNull()) {
        return std::nullopt;
    }
    return deger.toString();
}

QString kirp(const std::optional<QString>& metin) {
    return metin ? metin->trimmed() : QString();
}

// The first `sayi` characters of `metin` (user-perceived characters, so a surrogate pair or a
// letter with its marks stays whole).
QString ilkKarakterler(const QString& metin, int sayi) {
    QTextBoundaryFinder sinir(QTextBoundaryFinder::Grapheme, metin);
    int kalan = sayi;
    qsizetype son = 0;
    // Each step moves one grapheme forward; for "Deutsch" and 6 the sixth boundary falls after
    // "Deutsc".
    while (kalan > 0) {
        const qsizetype sonraki = sinir.toNextBoundary();
        // When the text has fewer graphemes than asked for, the whole text is returned.
        if (sonraki < 0) {
            return metin;
        }
        son = sonraki;
        --kalan;
    }
    return metin.left(son);
}

} // namespace

std::vector<Iz> izleriOku(const QVariant& izListesi) {
    // The four pseudo-tracks come first, so seciliIz always finds "auto" and "no" for audio and
    // subtitles.
    std::vector<Iz> izler{
        {QStringLiteral("auto"), IzTuru::ses},
        {QStringLiteral("no"), IzTuru::ses},
        {QStringLiteral("auto"), IzTuru::altyazi},
        {QStringLiteral("no"), IzTuru::altyazi},
    };
    for (const QVariant& oge : izListesi.toList()) {
        if (oge.typeId() != QMetaType::QVariantMap) {
            continue;
        }
        const QVariantMap harita = oge.toMap();
        const auto tur = izTuru(harita.value(QStringLiteral("type")).toString());
        const QString kimlik = harita.value(QStringLiteral("id")).toString();
        // Entries with no id are dropped; video tracks are kept, although the option builders list
        // only audio and subtitles.
        if (!tur || kimlik.isEmpty()) {
            continue;
        }
        izler.push_back({kimlik, *tur, metinAlani(harita, "title"), metinAlani(harita, "lang")});
    }
    return izler;
}

Iz seciliIz(const std::vector<Iz>& izler, IzTuru tur, const QString& secim) {
    for (const auto& iz : izler) {
        // Both the kind and the id must match, as the same id can appear for tracks of different
        // kinds.
        if (iz.tur == tur && iz.kimlik == secim) {
            return iz;
        }
    }
    // The fallback is "auto" of the asked kind, with no title or language.
    return {QStringLiteral("auto"), tur};
}

QString izAdi(const Metin& metin, const std::optional<QString>& baslik, const std::optional<QString>& dil,
              const QString& kimlik) {
    const QString b = kirp(baslik);
    // For example, title " English " and language "eng" give "English · ENG".
    const QString d = kirp(dil).toUpper();
    if (!b.isEmpty() && !d.isEmpty()) {
        return b + QStringLiteral(" · ") + d;
    }
    if (!b.isEmpty()) {
        return b;
    }
    if (!d.isEmpty()) {
        return d;
    }
    return metin.izNumarali(kimlik);
}

QString izKisaAdi(const std::optional<QString>& baslik, const std::optional<QString>& dil,
                  const QString& kimlik) {
    const QString d = kirp(dil);
    if (!d.isEmpty()) {
        return d.toUpper();
    }
    const QString b = kirp(baslik);
    if (b.isEmpty()) {
        return kimlik;
    }
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    // With no language, the title "Commentary track" gives its first word cut to 6 graphemes:
    // "Commen".
    return ilkKarakterler(b.split(bosluk).first(), 6);
}

IzSecenekleri sesSecenekleri(const Metin& metin, const std::vector<Iz>& izler) {
    IzSecenekleri secenekler;
    for (const auto& iz : izler) {
        if (iz.tur == IzTuru::ses && !iz.otomatikMi() && !iz.yokMu()) {
            secenekler.emplace_back(iz, izAdi(metin, iz.baslik, iz.dil, iz.kimlik));
        }
    }
    return secenekler;
}

IzSecenekleri altyaziSecenekleri(const Metin& metin, const std::vector<Iz>& izler) {
    // The "no" row comes first with the "off" text; the loop skips "no", so it does not appear
    // twice.
    IzSecenekleri secenekler{{Iz{QStringLiteral("no"), IzTuru::altyazi}, metin.kapali()}};
    for (const auto& iz : izler) {
        if (iz.tur == IzTuru::altyazi && !iz.otomatikMi() && !iz.yokMu()) {
            secenekler.emplace_back(iz, izAdi(metin, iz.baslik, iz.dil, iz.kimlik));
        }
    }
    return secenekler;
}

QString sesEtiketi(const Metin& metin, const std::optional<Iz>& iz) {
    if (!iz || iz->otomatikMi()) {
        return metin.otomatik();
    }
    return izKisaAdi(iz->baslik, iz->dil, iz->kimlik);
}

QString altyaziEtiketi(const Metin& metin, const std::optional<Iz>& iz) {
    // A missing track and "auto" both show the automatic text; "no" shows the off text before any
    // badge is tried.
    if (!iz || iz->otomatikMi()) {
        return metin.otomatik();
    }
    if (iz->yokMu()) {
        return metin.kapali();
    }
    return izKisaAdi(iz->baslik, iz->dil, iz->kimlik);
}

} // namespace zarvo
