/*
 * Exercises the playlist reader in two ways: on a whole text at once, and through a reader that is
 * fed the same bytes in slices. The cases cover attributes on the #EXTINF line, entries without a
 * name, catch-up days, the scope of #EXTGRP, the guide address in the header, line endings, and
 * the series, film or live class. They also cover how undecided entries learn their class from
 * other entries under the same address path. Fixture files check that broken input still gives
 * what can be read, and an optional corpus checks real lists. The sliced test uses the whole-text
 * result as its reference, so the two paths must stay in step.
 */
#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/m3u_ayristirici.h"
#include "tests/ortak/qt_yazdir.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace test_m3u {

using namespace zarvo;

namespace {

// Every literal-based test parses through this one helper, so all of them see text converted the
// same way by test::u8.
std::vector<Kanal> coz(const char* metin) {
    return M3uAyristirici::coz(test::u8(metin));
}

// Reads raw bytes and decodes them as UTF-8. A file that cannot be opened records a failure, but
// the function still returns, with the empty text that readAll gives on an unopened file.
QString dosyaMetni(const QString& yol) {
    QFile dosya(yol);
    EXPECT_TRUE(dosya.open(QIODevice::ReadOnly)) << yol.toStdString();
    // Malformed bytes become U+FFFD, as the download path decodes them.
    return QString::fromUtf8(dosya.readAll());
}

} // namespace

// One entry's attributes: quoted commas do not split the name; names are matched in any case,
// around spaces, and the last of a repeated one holds.
TEST(M3u, TekGirisinOznitelikleri) {
    // One case: the input text, then the identity, name, logo and category expected of its single
    // entry.
    struct Durum {
        const char* metin;
        const char* kimlik;
        const char* ad;
        const char* logo;
        const char* kategori;
    };
    // First case: a double-quoted, a single-quoted and an unquoted value each hold commas, and the
    // name is what follows the first comma outside quotes, so "Ad, virgüllü" keeps its own comma.
    // Second case: keys in other letter case and spaces around '=' still match, the later
    // group-title wins (G2), and the unclosed quote leaves no name, so the name falls back to the
    // address.
    const Durum durumlar[] = {
        {"#EXTM3U\n#EXTINF:-1 tvg-id=\"a,b\" tvg-logo='http://l/x,1.png' group-title=Haber,Ad, virgüllü\n"
         "http://h.tv/1.ts\n",
         "a,b", "Ad, virgüllü", "http://l/x,1.png", "Haber"},
        // A quote that never closes hides the name comma and ends as an unquoted value.
        {"#EXTINF:-1 TVG-ID = \"x\" Group-Title=\"G1\" group-title=\"G2\" tvg-logo=\"yarim,Ad\n"
         "http://h.tv/1.ts\n",
         "x", "http://h.tv/1.ts", "\"yarim,Ad", "G2"},
    };
    for (const Durum& d : durumlar) {
        const auto k = coz(d.metin);
        // Because ASSERT returns from the whole test body, the first case without exactly one
        // entry stops the remaining cases too.
        ASSERT_EQ(k.size(), 1u) << d.metin;
        EXPECT_EQ(k[0].kimlik(), test::u8(d.kimlik));
        EXPECT_EQ(k[0].ad(), test::u8(d.ad));
        EXPECT_EQ(k[0].logo(), test::u8(d.logo));
        EXPECT_EQ(k[0].kategori(), test::u8(d.kategori));
        // Both texts give the same address line, so one expected value serves every case.
        EXPECT_EQ(k[0].adres(), "http://h.tv/1.ts");
    }
}

// An entry with no name takes its address as both name and identity. A tvg-name fills an empty
// name after the comma. The two bare address lines at the end still become entries (4 in all),
// with no category and zero archive days.
TEST(M3u, AdsizGirisAdresiAdVeKimlikYapar) {
    const auto k = coz("#EXTINF:-1\nhttp://h.tv/1.ts\n#EXTINF:-1 tvg-name=\"Yedek\",\nhttp://h.tv/2.ts\n"
                       "http://h.tv/3.ts\nhttp://h.tv/4.ts\n");
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[0].ad(), "http://h.tv/1.ts");
    EXPECT_EQ(k[0].kimlik(), "http://h.tv/1.ts");
    EXPECT_EQ(k[1].ad(), "Yedek");
    EXPECT_EQ(k[3].ad(), "http://h.tv/4.ts");
    EXPECT_EQ(k[3].kategori(), "");
    EXPECT_EQ(k[3].arsivGun(), 0);
}

// A catchup mode alone gives 7 days, and its value is lowercased ("Append" becomes "append"). A
// timeshift gives its own days and no mode. catchup-days beats timeshift (5 over 3), and
// catchup-type sets the mode. A catchup-source keeps 7 days even when catchup-days is unreadable,
// while an unreadable catchup-days alone gives 0.
TEST(M3u, GeriIzlemeGunleri) {
    const auto k =
        coz("#EXTINF:-1 catchup=\"Append\",A\nhttp://h.tv/1.ts\n"
            "#EXTINF:-1 timeshift=\"3\",B\nhttp://h.tv/2.ts\n"
            "#EXTINF:-1 catchup-days=\"5\" timeshift=\"3\" catchup-type=\"shift\",C\nhttp://h.tv/3.ts\n"
            "#EXTINF:-1 catchup-source=\"?utc={utc}\" catchup-days=\"yok\",D\nhttp://h.tv/4.ts\n"
            "#EXTINF:-1 catchup-days=\"x\",E\nhttp://h.tv/5.ts\n");
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k[0].arsivGun(), 7);
    EXPECT_EQ(k[0].catchupKipi(), "append");
    EXPECT_EQ(k[1].arsivGun(), 3);
    EXPECT_EQ(k[1].catchupKipi(), "");
    EXPECT_EQ(k[2].arsivGun(), 5);
    EXPECT_EQ(k[2].catchupKipi(), "shift");
    EXPECT_EQ(k[3].arsivGun(), 7);
    EXPECT_EQ(k[3].catchupKaynagi(), "?utc={utc}");
    EXPECT_EQ(k[4].arsivGun(), 0);
}

// #EXTGRP counts only between its own #EXTINF and the address. It fills A's category, loses to B's
// group-title, and does not carry over from before C's #EXTINF.
TEST(M3u, ExtgrpYalnizcaKendiGirisindeSayilir) {
    const auto k = coz("#EXTINF:-1,A\n#EXTGRP:Haber\nhttp://h.tv/1.ts\n"
                       "#EXTINF:-1 group-title=\"Spor\",B\n#EXTGRP:Haber\nhttp://h.tv/2.ts\n"
                       "#EXTGRP:Haber\n#EXTINF:-1,C\nhttp://h.tv/3.ts\n");
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].kategori(), "Haber");
    EXPECT_EQ(k[1].kategori(), "Spor");
    EXPECT_EQ(k[2].kategori(), "");
}

// Only an #EXTM3U line gives a guide address. url-tvg is read there, and so is x-tvg-url, kept
// whole with its commas, even after blank lines. A header holding x-tvg-url plus an empty url-tvg
// gives empty text. The attribute on an #EXTINF, a header after an entry, and empty input all give
// nothing.
TEST(M3u, YayinAkisiAdresi) {
    const struct {
        const char* metin;
        const char* beklenen;
    } durumlar[] = {
        {"#EXTM3U url-tvg=\"http://g.tv/a.xml\"\n", "http://g.tv/a.xml"},
        {"\n  \n#EXTM3U x-tvg-url=\"http://g.tv/b.xml,http://g.tv/c.xml\"\n",
         "http://g.tv/b.xml,http://g.tv/c.xml"},
        {"#EXTM3U x-tvg-url=\"http://g.tv/b.xml\" url-tvg=\"\"\n", ""},
        {"#EXTM3U\n#EXTINF:-1 url-tvg=\"http://g.tv/a.xml\",A\n", ""},
        {"#EXTINF:-1,A\n#EXTM3U url-tvg=\"http://g.tv/a.xml\"\n", ""},
        {"", ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(M3uAyristirici::yayinAkisiAdresi(test::u8(d.metin)), test::u8(d.beklenen)) << d.metin;
}

// The CR-only and CRLF texts are built from the one LF text, so both must give the same two
// entries with the same category and address.
TEST(M3u, SatirSonlariAyniOkunur) {
    const char* lf =
        "#EXTM3U\n#EXTINF:-1 group-title=\"G\",A\nhttp://h.tv/1.ts\n#EXTINF:-1,B\nhttp://h.tv/2.ts\n";
    for (const QString& metin :
         {QString(test::u8(lf)).replace('\n', '\r'), QString(test::u8(lf)).replace("\n", "\r\n")}) {
        const auto k = M3uAyristirici::coz(metin);
        ASSERT_EQ(k.size(), 2u);
        EXPECT_EQ(k[0].kategori(), "G");
        EXPECT_EQ(k[1].adres(), "http://h.tv/2.ts");
    }
}

// An SxxEyy marker splits the name into series name, season and episode ("S01E02" gives 1 and 2).
// A series address without the marker still has the whole name as series. The third entry, with a
// year in its name and a non-series address, is a film. The plain ".ts" entry is live and not
// adult.
TEST(M3u, BolumlerVeDiziAlanlari) {
    const auto k = coz("#EXTINF:-1,Dark (2017) S01E02\nhttp://h.tv/series/u/p/1.mkv\n"
                       "#EXTINF:-1,Kuruluş Osman\nhttp://h.tv/series/u/p/2.mkv\n"
                       "#EXTINF:-1,Film (2020)\nhttp://h.tv/a/3.mkv\n"
                       "#EXTINF:-1,Kanal\nhttp://h.tv/a/4.ts\n");
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[0].bolum(), Bolum::dizi);
    EXPECT_EQ(k[0].seriAdi(), "Dark (2017)");
    EXPECT_EQ(k[0].sezon(), 1);
    EXPECT_EQ(k[0].bolumNo(), 2);
    // A series by its address but without an episode marker still has a series to be listed under.
    EXPECT_EQ(k[1].bolum(), Bolum::dizi);
    EXPECT_EQ(k[1].seriAdi(), test::u8("Kuruluş Osman"));
    EXPECT_EQ(k[1].sezon(), 0);
    EXPECT_EQ(k[2].bolum(), Bolum::film);
    EXPECT_EQ(k[2].seriAdi(), "");
    EXPECT_EQ(k[3].bolum(), Bolum::canli);
    EXPECT_FALSE(k[3].yetiskin());
}

// With 20 films under h.tv/vod/katalog/2024/, "Yeni Film" under the same path but another host
// becomes a film; with 19 films it stays live. "Yeni Dizi" sits under 2023/, a path no classified
// entry shares, so it stays live in both runs.
TEST(M3u, KararsizGirislerOnektenOgrenir) {
    for (int filmSayisi : {19, 20}) {
        QString metin = QStringLiteral("#EXTM3U\n");
        for (int i = 0; i < filmSayisi; ++i)
            metin +=
                QStringLiteral("#EXTINF:-1,Film %1 (2020)\nhttp://h.tv/vod/katalog/2024/%1.mp4\n").arg(i);
        metin += QStringLiteral("#EXTINF:-1,Yeni Film\nhttp://b.tv/vod/katalog/2024/x.mp4\n");
        metin += QStringLiteral("#EXTINF:-1,Yeni Dizi\nhttp://b.tv/vod/katalog/2023/y.mp4\n");
        const auto k = M3uAyristirici::coz(metin);
        ASSERT_EQ(k.size(), std::size_t(filmSayisi + 2));
        // Index filmSayisi is "Yeni Film", the entry right after the numbered films.
        EXPECT_EQ(k[filmSayisi].bolum(), filmSayisi >= 20 ? Bolum::film : Bolum::canli) << filmSayisi;
        EXPECT_EQ(k[filmSayisi].ad(), "Yeni Film");
        EXPECT_EQ(k[filmSayisi + 1].bolum(), Bolum::canli);
    }
}

// Twenty SxxEyy entries under one path turn an unmarked entry there into a series. With no episode
// marker, its whole name becomes the series name.
TEST(M3u, OnekDiziyeCevirinceSeriAdiVerir) {
    QString metin;
    for (int i = 0; i < 20; ++i)
        metin += QStringLiteral("#EXTINF:-1,Dizi S01E%1\nhttp://h.tv/vod/katalog/2024/%1.mp4\n").arg(i + 1);
    metin += QStringLiteral("#EXTINF:-1,Gece Dizisi\nhttp://h.tv/vod/katalog/2024/x.mp4\n");
    const auto k = M3uAyristirici::coz(metin);
    ASSERT_EQ(k.size(), 21u);
    EXPECT_EQ(k[20].bolum(), Bolum::dizi);
    EXPECT_EQ(k[20].seriAdi(), "Gece Dizisi");
}

// Inputs that are not proper playlists: the reader keeps what it can and never fails.
struct BozukGirdi {
    // Fixture file under m3u/; the next fields are the entry count, guide address and first name
    // it must give.
    const char* dosya;
    std::size_t adet;
    const char* akisAdresi;
    const char* ilkAd;
};

class BozukGirdiler : public ::testing::TestWithParam<BozukGirdi> {};

// Each fixture is read through dosyaMetni, the same decoding the download path uses. Apart from
// the count, guide address and first name, no entry may come out with an empty address.
TEST_P(BozukGirdiler, OkunabilenleriVerir) {
    const BozukGirdi& d = GetParam();
    const QString metin = dosyaMetni(test::fixtureYolu(QStringLiteral("m3u/") + d.dosya));
    const auto k = M3uAyristirici::coz(metin);
    ASSERT_EQ(k.size(), d.adet);
    EXPECT_EQ(M3uAyristirici::yayinAkisiAdresi(metin), test::u8(d.akisAdresi));
    // Guards k[0] for fixtures that are expected to give no entries.
    if (d.adet > 0) {
        EXPECT_EQ(k[0].ad(), test::u8(d.ilkAd));
    }
    for (const Kanal& kanal : k)
        EXPECT_FALSE(kanal.adres().isEmpty());
}

// Only the crlf and bom fixtures are expected to give a guide address; the empty fixture gives no
// entries at all.
INSTANTIATE_TEST_SUITE_P(
    Dosyalar, BozukGirdiler,
    ::testing::Values(BozukGirdi{"bos.m3u", 0, "", ""}, BozukGirdi{"yarim.m3u", 1, "", "A Haber"},
                      // Every line that is not a tag is an address; refusing such a text is the caller's job.
                      BozukGirdi{"html.m3u", 4, "", "<!DOCTYPE html>"},
                      BozukGirdi{"basliksiz.m3u", 1, "", "Spor 1"},
                      BozukGirdi{"crlf.m3u", 2, "http://g.tv/epg.xml", "A"},
                      BozukGirdi{"bom.m3u", 1, "http://g.tv/x.xml", "A"},
                      BozukGirdi{"bozuk_utf8.m3u", 1, "", "Kanal \xEF\xBF\xBD( \xEF\xBF\xBD"},
                      BozukGirdi{"adressiz.m3u", 1, "", "C"}));

// The category of the malformed fixture survives, with U+FFFD in place of its bad bytes, instead
// of being emptied.
TEST(M3u, BozukUtf8KategoriyiKaybetmez) {
    const auto k = M3uAyristirici::coz(dosyaMetni(test::fixtureYolu("m3u/bozuk_utf8.m3u")));
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].kategori(), test::u8("T\xEF\xBF\xBDrk\xEF\xBF\xBD"
                                        "e"));
}

TEST(M3u, MegabaytlikSatirlar) {
    const QString uzun(2'000'000, u'a');
    const QString metin = QStringLiteral("#EXTM3U\n#EXTINF:-1 tvg-name=\"") + uzun + QStringLiteral("\"\n") +
                          QStringLiteral("http://h.tv/1.ts\n#EXTINF:-1 ") + uzun + QStringLiteral(" ") +
                          QStringLiteral("k=v ").repeated(300'000) + QStringLiteral(",B\nhttp://h.tv/") +
                          uzun + QStringLiteral("\n#EXTINF:-1,S") + QString(1'000'000, u' ') + uzun +
                          QStringLiteral("1x\nhttp://h.tv/3.ts\n");
    const auto k = M3uAyristirici::coz(metin);
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].ad().size(), uzun.size());
    EXPECT_EQ(k[1].ad(), "B");
    EXPECT_EQ(k[1].adres().size(), uzun.size() + 12);
    EXPECT_EQ(k[2].bolum(), Bolum::canli);
}

// The reader fed in pieces gives what the whole text gives, wherever a piece ends: before a
// U+FEFF, inside a UTF-8 sequence (a malformed one too), between CR and LF, between an entry's
// lines, before the undecided entries are placed at the end.
TEST(M3u, ParcaParcaOkumaButunMetinleAyni) {
    // Two bodies are used: the fixture, and a generated one. The generated body has 20 films, then
    // an undecided entry and a live one, with CRLF endings and no final line break, so the last
    // line and the prefix learning are both left for bitir.
    QFile dosya(test::fixtureYolu("m3u/parcali.m3u"));
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    QByteArray onekli;
    for (int i = 0; i < 20; ++i)
        onekli += QByteArray("#EXTINF:-1,Film ") + QByteArray::number(i) +
                  " (2020)\r\nhttp://h.tv/vod/katalog/2024/" + QByteArray::number(i) + ".mp4\r\n";
    onekli +=
        "#EXTINF:-1,Yeni\r\nhttp://b.tv/vod/katalog/2024/x.mp4\r\n#EXTINF:-1,Kanal\r\nhttp://b.tv/k/1.ts";
    const struct {
        const char* ad;
        QByteArray govde;
    } govdeler[] = {{"parcali.m3u", dosya.readAll()}, {"onekler", onekli}};
    for (const auto& g : govdeler) {
        const QString metin = QString::fromUtf8(g.govde);
        // The whole-text result is the reference; it must not be empty, or matching it would prove
        // nothing.
        const std::vector<Kanal> beklenen = M3uAyristirici::coz(metin);
        ASSERT_FALSE(beklenen.empty());
        // Small sizes cut the bytes inside UTF-8 sequences and between CR and LF at many offsets.
        // 1 << 20 feeds the generated body in a single piece.
        for (qsizetype boyut : {1, 2, 3, 5, 7, 64, 1 << 20}) {
            SCOPED_TRACE(std::string(g.ad) + " in pieces of " + std::to_string(boyut));
            std::vector<Kanal> alinan;
            M3uOkuyucu okuyucu = M3uOkuyucu::listeye(alinan);
            for (qsizetype bas = 0; bas < g.govde.size(); bas += boyut)
                okuyucu.besle(QByteArrayView(g.govde).sliced(bas, std::min(boyut, g.govde.size() - bas)));
            // bitir must run before the checks, since it ends the unterminated last line and
            // places the undecided entries.
            okuyucu.bitir();
            EXPECT_EQ(okuyucu.yayinAkisiAdresi(), M3uAyristirici::yayinAkisiAdresi(metin));
            ASSERT_EQ(alinan.size(), beklenen.size());
            for (std::size_t i = 0; i < alinan.size(); ++i)
                EXPECT_EQ(kanalSatira(alinan[i], {}), kanalSatira(beklenen[i], {})) << i;
        }
    }
}

// What the fixture holds, so the comparison above compares something.
TEST(M3u, ParcaliDosya) {
    // The fixture must give exactly five entries, so the sliced comparison covers multibyte names,
    // malformed bytes, a series and a U+FEFF inside a line.
    const auto k = M3uAyristirici::coz(dosyaMetni(test::fixtureYolu("m3u/parcali.m3u")));
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k[0].ad(), test::u8("Şahin € 千 😀"));
    EXPECT_EQ(k[0].kategori(), test::u8("Türkçe ½"));
    EXPECT_EQ(
        k[1].ad(),
        test::u8(
            "Bozuk \xEF\xBF\xBD(\xEF\xBF\xBD dizi \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD son \xEF\xBF\xBD"));
    EXPECT_EQ(k[1].kategori(), test::u8("Grup ç"));
    EXPECT_EQ(k[2].bolum(), Bolum::dizi);
    // A U+FEFF inside the text is a character of it (here a blank that ends an unquoted value),
    // wherever a piece begins.
    EXPECT_EQ(k[3].kategori(), "Spor");
    EXPECT_EQ(k[3].ad(), test::u8("Kanal \xEF\xBB\xBF"
                                  "Bir"));
    EXPECT_EQ(k[4].adres(), test::u8("http://h.tv/4.ts\xEF\xBF\xBD\xEF\xBF\xBD"));
    // The guide address comes out of the header with its non-ASCII character intact.
    EXPECT_EQ(M3uAyristirici::yayinAkisiAdresi(dosyaMetni(test::fixtureYolu("m3u/parcali.m3u"))),
              test::u8("http://g.tv/ş.xml"));
}

// Reads every file in the corpus folder and skips the test when there are none. A file mentioning
// #EXTINF must give at least one entry. Every entry needs an address, name and identity, plus a
// series name when it is classed as a series.
TEST(M3uCorpus, GercekListeler) {
    const QDir klasor(test::corpusKlasoru() + QStringLiteral("/m3u"));
    const QStringList dosyalar = klasor.entryList(QDir::Files);
    if (dosyalar.isEmpty())
        GTEST_SKIP() << "no corpus";
    for (const QString& ad : dosyalar) {
        SCOPED_TRACE(ad.toStdString());
        const QString metin = dosyaMetni(klasor.filePath(ad));
        const auto k = M3uAyristirici::coz(metin);
        if (metin.contains(QStringLiteral("#EXTINF"))) {
            EXPECT_FALSE(k.empty());
        }
        for (const Kanal& kanal : k) {
            EXPECT_FALSE(kanal.adres().isEmpty());
            EXPECT_FALSE(kanal.ad().isEmpty());
            EXPECT_FALSE(kanal.kimlik().isEmpty());
            if (kanal.bolum() == Bolum::dizi) {
                EXPECT_FALSE(kanal.seriAdi().isEmpty()) << kanal.ad().toStdString();
            }
        }
    }
}

} // namespace test_m3u
