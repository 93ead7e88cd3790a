/*
 * Checks four groups of heuristics. One sorts an entry into live, film or series from its name,
 * address path, logo and guide id. Another splits an episode name into series name, season and
 * number, a third cleans a title and pulls out its year, and a fourth learns address prefixes and
 * account segments from sample addresses. Each table row is one case, run as a parameterized test
 * or in a loop, with its name in the failure message.
 */
#include "app/icerik/baslik_ayristirici.h"
#include "app/icerik/bolum_sezgisi.h"
#include "tests/ortak/qt_yazdir.h"
#include "tests/ortak/test_yardim.h"

#include <gtest/gtest.h>

namespace test_bolum_sezgisi {

using namespace zarvo;

namespace {

// One classification case; beklenen is nullopt where the heuristics should decide nothing.
struct BelirleDurumu {
    const char* ad;
    const char* adres;
    const char* logo;
    const char* rehber;
    std::optional<Bolum> beklenen;
};

// Expected series name, season and episode for a name. An empty name with 0 and 0 means no episode
// marker was found.
struct DiziDurumu {
    const char* ad;
    const char* seriAdi;
    int sezon;
    int bolum;
};

// Expected clean title and year for a raw title; an empty yil means no year.
struct BaslikDurumu {
    const char* girdi;
    const char* baslik;
    const char* yil;
};

} // namespace

class Belirle : public ::testing::TestWithParam<BelirleDurumu> {};

TEST_P(Belirle, Bolum) {
    const BelirleDurumu& d = GetParam();
    // Inputs are UTF-8 literals passed through test::u8, and the entry name is streamed into the
    // failure message.
    EXPECT_EQ(BolumSezgisi::belirle(test::u8(d.ad), test::u8(d.adres), test::u8(d.logo), test::u8(d.rehber)),
              d.beklenen)
        << d.ad;
}

// A path section decides in any letter case, and "live" wins over an episode-like name. A marker
// needs a break before it and nothing glued after it, with at most two season digits; "24x7" is
// not one. A guide id that is not blank means live even with a year. A four-digit year in brackets
// or pipes means film, but 1899 is too early. A TMDB image logo, host in any case, means film.
INSTANTIATE_TEST_SUITE_P(
    Kurallar, Belirle,
    ::testing::Values(BelirleDurumu{"Dark (2017)", "http://h/series/u/p/1.mkv", "", "", Bolum::dizi},
                      BelirleDurumu{"Film", "http://h/MOVIE/u/p/1.mkv", "", "", Bolum::film},
                      BelirleDurumu{"S01E02", "http://h/live/u/p/1.ts", "", "", Bolum::canli},
                      // Only the path counts: a query holding "/movie/" decides nothing.
                      BelirleDurumu{"Kanal", "http://h/play?u=/movie/1", "", "", std::nullopt},
                      // An address that does not parse is searched whole.
                      BelirleDurumu{"Kanal", "http://h:x/a?/movie/1", "", "", Bolum::film},
                      BelirleDurumu{"Show 1x02", "http://h/a/1", "", "", Bolum::dizi},
                      BelirleDurumu{"News 24x7", "http://h/a/1", "", "", std::nullopt},
                      BelirleDurumu{"Show S01 - E02", "http://h/a/1", "", "", Bolum::dizi},
                      BelirleDurumu{"Show s1.e2", "http://h/a/1", "", "", Bolum::dizi},
                      BelirleDurumu{"Show S01\u00B7E02", "http://h/a/1", "", "", Bolum::dizi},
                      BelirleDurumu{"ShowS01E02", "http://h/a/1", "", "", std::nullopt},
                      BelirleDurumu{"Show S01E02x", "http://h/a/1", "", "", std::nullopt},
                      BelirleDurumu{"Show S123E02", "http://h/a/1", "", "", std::nullopt},
                      BelirleDurumu{"Haber (2020)", "http://h/a/1", "", "trt1.tr", Bolum::canli},
                      BelirleDurumu{"Haber (2020)", "http://h/a/1", "", "  ", Bolum::film},
                      BelirleDurumu{"Film | 2020 |", "http://h/a/1", "", "", Bolum::film},
                      BelirleDurumu{"Film | 2020", "http://h/a/1", "", "", Bolum::film},
                      BelirleDurumu{"Film | 20201", "http://h/a/1", "", "", std::nullopt},
                      BelirleDurumu{"Eski (1899)", "http://h/a/1", "", "", std::nullopt},
                      BelirleDurumu{"Film", "http://h/a/1", "https://IMAGE.TMDB.ORG/t/p/w500/x.jpg", "",
                                    Bolum::film},
                      BelirleDurumu{"Kanal", "http://h/a/1", "http://l/1.png", "", std::nullopt}));

class DiziBilgisiTesti : public ::testing::TestWithParam<DiziDurumu> {};

TEST_P(DiziBilgisiTesti, AdVeNumaralar) {
    const DiziDurumu& d = GetParam();
    // The series name is the text before the marker, with trailing separators such as " | "
    // dropped and any year kept. A name that is only a marker stays as its own series name; a name
    // with no marker gives an empty name and zeros.
    const DiziBilgisi b = BolumSezgisi::diziBilgisi(test::u8(d.ad));
    EXPECT_EQ(b.seriAdi, test::u8(d.seriAdi));
    EXPECT_EQ(b.sezon, d.sezon);
    EXPECT_EQ(b.bolum, d.bolum);
}

INSTANTIATE_TEST_SUITE_P(
    Adlar, DiziBilgisiTesti,
    ::testing::Values(DiziDurumu{"Dark (2017) S01E02", "Dark (2017)", 1, 2},
                      DiziDurumu{"Show 1x02", "Show", 1, 2}, DiziDurumu{"S02E10", "S02E10", 2, 10},
                      DiziDurumu{"TR: Kuruluş Osman | S05 E12", "TR: Kuruluş Osman", 5, 12},
                      DiziDurumu{"Тьма S01E01", "Тьма", 1, 1}, DiziDurumu{"Kanal Haber", "", 0, 0}));

// Without a marker, the cleaned name becomes the series name, with outer spaces trimmed and a dash
// run between words removed. When cleaning would leave nothing, as with "---", the name is kept as
// it is. With a marker, the series name and episode number are still split out.
TEST(DiziAlanlari, IsaretsizAdTemizAdiSeriAdiYapar) {
    EXPECT_EQ(BolumSezgisi::diziAlanlari(test::u8("Dark (2017)")).seriAdi, "Dark (2017)");
    EXPECT_EQ(BolumSezgisi::diziAlanlari(test::u8("  Kuruluş -- Osman  ")).seriAdi,
              test::u8("Kuruluş Osman"));
    EXPECT_EQ(BolumSezgisi::diziAlanlari(test::u8("---")).seriAdi, "---");
    const DiziBilgisi isaretli = BolumSezgisi::diziAlanlari(test::u8("Dark S01E02"));
    EXPECT_EQ(isaretli.seriAdi, "Dark");
    EXPECT_EQ(isaretli.bolum, 2);
}

class Baslik : public ::testing::TestWithParam<BaslikDurumu> {};

TEST_P(Baslik, TemizBaslikVeYil) {
    const BaslikDurumu& d = GetParam();
    // A leading year between pipes is taken out and quality tags such as 1080p, 4K, HD and SD are
    // dropped. Runs of dashes and underscores go, an episode marker is cut from the middle, and
    // stray punctuation at either end is trimmed. In "2019 | 1080" the year serves as the title
    // too. 1899 is accepted as a year here, unlike in belirle.
    const BaslikBilgisi b = BaslikAyristirici::coz(test::u8(d.girdi));
    EXPECT_EQ(b.baslik, test::u8(d.baslik));
    EXPECT_EQ(b.yil, test::u8(d.yil));
}

INSTANTIATE_TEST_SUITE_P(Basliklar, Baslik,
                         ::testing::Values(BaslikDurumu{"2019 | Movie Name | 1080p", "Movie Name", "2019"},
                                           BaslikDurumu{"2019 | 1080", "2019", "2019"},
                                           BaslikDurumu{"Movie -- Part 2 __ (2020)", "Movie Part 2", "2020"},
                                           BaslikDurumu{"Eski (1899)", "Eski", "1899"},
                                           BaslikDurumu{"Show S01E02 - Pilot", "Show - Pilot", ""},
                                           BaslikDurumu{"  : Film. ", "Film", ""},
                                           // Titles in other scripts keep their letters, not only their year.
                                           BaslikDurumu{"2014 | Левиафан | 4K", "Левиафан", "2014"},
                                           BaslikDurumu{"2004 | الرسالة | HD", "الرسالة", "2004"},
                                           BaslikDurumu{"1964 | Ζορμπάς | SD", "Ζορμπάς", "1964"},
                                           BaslikDurumu{"2001 | 千と千尋の神隠し", "千と千尋の神隠し",
                                                        "2001"}));

TEST(AdresOnekleri, YuzdeDoksanBesVeYirmiOrnek) {
    // Builds sample addresses on different hosts sharing one path; the first film of them are
    // films and the rest series.
    auto ornekler = [](int film, int dizi) {
        std::vector<std::pair<QString, Bolum>> o;
        for (int i = 0; i < film + dizi; ++i)
            o.emplace_back(QStringLiteral("http://a%1.tv/vod/katalog/2024/%1.mp4").arg(i),
                           i < film ? Bolum::film : Bolum::dizi);
        return o;
    };
    // onek keeps the path's directories, without host or file name. A path of a single segment
    // keeps that segment.
    EXPECT_EQ(BolumSezgisi::onek(u"http://h.tv/vod/katalog/2024/9.mp4"), "vod/katalog/2024");
    EXPECT_EQ(BolumSezgisi::onek(u"/kisa"), "kisa");
    // 19 films of 20 samples is 95%, enough to mark the prefix as film. 18 of 20 is 90%, too few,
    // and 19 films alone fall one short of twenty samples.
    const AdresOnekleri yeterli = AdresOnekleri::ogren(ornekler(19, 1));
    ASSERT_TRUE(yeterli.onekler.contains("vod/katalog/2024"));
    EXPECT_EQ(yeterli.onekler.value("vod/katalog/2024"), Bolum::film);
    EXPECT_TRUE(AdresOnekleri::ogren(ornekler(18, 2)).onekler.isEmpty());
    EXPECT_TRUE(AdresOnekleri::ogren(ornekler(19, 0)).onekler.isEmpty());
}

// The account values that as many entries' paths share as a prefix needs (20), whatever way the
// paths follow one another.
TEST(AdresOnekleri, HesapDegerleri) {
    // Repeats the whole pattern list tekrar times with %1 replaced by the round number, so
    // patterns alternate as in a real listing and every path is distinct.
    const auto yollar = [](std::initializer_list<const char*> bicimler, int tekrar) {
        QStringList y;
        for (int i = 0; i < tekrar; ++i)
            for (const char* b : bicimler)
                y.append(QString::fromUtf8(b).replace(QStringLiteral("%1"), QString::number(i)));
        return y;
    };
    // A value must appear in 20 paths: 19 repeats learn nothing, two accounts alternating 20 times
    // each are both learned, and one account counts across sections. "p" and "px" get 10 each, so
    // neither is learned and neither is taken as part of the other. Mixing the short form with a
    // deeper path under it learns nothing. A live-stream path adds its token segment.
    const struct {
        const char* ad;
        QStringList yollar;
        QStringList beklenen;
    } durumlar[] = {
        {"one account", yollar({"/live/u1/p1/%1.ts"}, 20), {"u1", "p1"}},
        {"one short of the bound", yollar({"/live/u1/p1/%1.ts"}, 19), {}},
        {"the same account in another section",
         yollar({"/live/u1/p1/%1.ts"}, 10) + yollar({"/movie/u1/p1/%1.mkv"}, 10),
         {"u1", "p1"}},
        {"two accounts in turn",
         yollar({"/live/ua/pa/%1.ts", "/live/ub/pb/%1.ts"}, 20),
         {"ua", "pa", "ub", "pb"}},
        {"a password that begins as another", yollar({"/live/u/p/%1.ts", "/live/u/px/%1.ts"}, 10), {}},
        {"a password at the end of the path", yollar({"/live/u/p"}, 20), {"u", "p"}},
        {"the short form", yollar({"/u/p/%1"}, 20), {"u", "p"}},
        {"a prefix that matches the short form only with three segments",
         yollar({"/u/p/%1", "/u/p/%1/x"}, 10),
         {}},
        {"segments of a live stream", yollar({"/hlsr/tok/u/p/%1/a.ts"}, 20), {"tok", "u", "p"}},
    };
    for (const auto& d : durumlar) {
        // A fresh learner per case, so counts from one case do not carry into the next.
        AdresOnekleri::Ogrenici ogrenici;
        for (const QString& yol : d.yollar)
            ogrenici.hesapGor(yol);
        EXPECT_EQ(ogrenici.hesapDegerleri(), d.beklenen) << d.ad;
    }
}

} // namespace test_bolum_sezgisi
