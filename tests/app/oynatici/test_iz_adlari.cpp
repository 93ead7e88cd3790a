#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/oynatici/iz_adlari.h"

#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_iz_adlari {

QVariantMap iz(const char* tur, int kimlik, QVariant baslik = {}, QVariant dil = {}) {
    QVariantMap m{{"type", tur}, {"id", kimlik}};
    if (baslik.isValid()) {
        m.insert("title", baslik);
    }
    if (dil.isValid()) {
        m.insert("lang", dil);
    }
    return m;
}

TEST(IzAdlari, RowAndBadgeLabels) {
    const auto metin = Sozluk::su();
    struct Durum {
        std::optional<QString> baslik, dil;
        QString kimlik, satir, rozet;
    };
    const QString numarali = metin->izNumarali("3");
    const std::vector<Durum> durumlar{
        {"English Stereo", "eng", "1", "English Stereo · ENG", "ENG"},
        {"  Director's cut ", std::nullopt, "2", "Director's cut", "Direct"},
        {std::nullopt, " tr ", "2", "TR", "TR"},
        {"   ", "", "3", numarali, "3"},
        {std::nullopt, std::nullopt, "3", numarali, "3"},
        {"Kommentar", std::nullopt, "4", "Kommentar", "Kommen"},
        {"Dolby\tAtmos", std::nullopt, "5", "Dolby\tAtmos", "Dolby"},
        // Six characters, each a surrogate pair, then a seventh: never cut inside a pair.
        {QString::fromUtf8("𝔸𝔹ℂ𝔻𝔼𝔽𝔾 mix"), std::nullopt, "6", QString::fromUtf8("𝔸𝔹ℂ𝔻𝔼𝔽𝔾 mix"),
         QString::fromUtf8("𝔸𝔹ℂ𝔻𝔼𝔽")},
        // A letter with a combining mark counts as one character.
        {QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"), std::nullopt, "7",
         QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"),
         QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.satir.toStdString());
        EXPECT_EQ(izAdi(*metin, d.baslik, d.dil, d.kimlik), d.satir);
        EXPECT_EQ(izKisaAdi(d.baslik, d.dil, d.kimlik), d.rozet);
    }
}

TEST(IzAdlari, PseudoTracksMakeTheCounts) {
    const auto metin = Sozluk::su();
    // The library lists no "auto" or "no": they are added for both kinds.
    const auto bos = izleriOku(QVariant());
    EXPECT_EQ(bos.size(), 4u);
    EXPECT_TRUE(sesSecenekleri(*metin, bos).empty());
    ASSERT_EQ(altyaziSecenekleri(*metin, bos).size(), 1u);
    EXPECT_EQ(altyaziSecenekleri(*metin, bos)[0].second, metin->kapali());

    const QVariantList liste{iz("video", 1),       iz("audio", 1, "Stereo", "eng"), iz("audio", 2, {}, "tur"),
                             iz("sub", 1, "Full"), QStringLiteral("not a track"),   iz("data", 9)};
    const auto izler = izleriOku(liste);
    const auto ses = sesSecenekleri(*metin, izler);
    ASSERT_EQ(ses.size(), 2u);
    EXPECT_EQ(ses[0].second, "Stereo · ENG");
    EXPECT_EQ(ses[1].second, "TUR");
    const auto altyazi = altyaziSecenekleri(*metin, izler);
    ASSERT_EQ(altyazi.size(), 2u);
    EXPECT_TRUE(altyazi[0].first.yokMu());
    EXPECT_EQ(altyazi[1].second, "Full");

    // Badges of the current choice.
    EXPECT_EQ(sesEtiketi(*metin, std::nullopt), metin->otomatik());
    EXPECT_EQ(sesEtiketi(*metin, seciliIz(izler, IzTuru::ses, "auto")), metin->otomatik());
    EXPECT_EQ(sesEtiketi(*metin, seciliIz(izler, IzTuru::ses, "")), metin->otomatik());
    EXPECT_EQ(sesEtiketi(*metin, seciliIz(izler, IzTuru::ses, "2")), "TUR");
    EXPECT_EQ(altyaziEtiketi(*metin, seciliIz(izler, IzTuru::altyazi, "no")), metin->kapali());
    EXPECT_EQ(altyaziEtiketi(*metin, seciliIz(izler, IzTuru::altyazi, "1")), "Full");
    EXPECT_EQ(altyaziEtiketi(*metin, seciliIz(izler, IzTuru::altyazi, "7")), metin->otomatik());
}

} // namespace test_iz_adlari
} // namespace zarvo::test
