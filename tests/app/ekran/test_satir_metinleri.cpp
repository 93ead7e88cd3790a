// The row texts of the continue-watching and downloads screens and the grouping of downloads.

#include "app/arayuz/bicimler.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/satir_metinleri.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace zarvo {
namespace test_satir_metinleri {

// Builds a download named "Film" with the given state, total and downloaded bytes, and optional
// error text. Every other field keeps its default.
Indirme indirme(IndirmeDurumu durum, qint64 boyut, qint64 indirilen, QString hata = {}) {
    Indirme k;
    k.ad = QStringLiteral("Film");
    k.durum = durum;
    k.boyut = boyut;
    k.indirilen = indirilen;
    k.hata = std::move(hata);
    return k;
}

TEST(SatirMetinleri, IndirmeDurumu) {
    // A default-built QLocale copies the current default locale. It is restored at the end so the
    // Turkish setting does not leak into later tests.
    const QLocale onceki;
    // Turkish grouping shows in the finished case below. 1073741823 bytes is 1023.99 MiB, written
    // "1.023 MB", so a size just under a gibibyte stays in megabytes and its fraction is dropped
    // rather than carried up.
    QLocale::setDefault(QLocale(QStringLiteral("tr")));
    const auto tr = lookupMetin(u"tr");
    const auto en = lookupMetin(u"en");
    const QString uzunHata = QString(70, QLatin1Char('x'));
    struct Durum {
        const char* ad;
        const Metin& metin;
        Indirme kayit;
        QString beklenen;
    };
    // With a total, the row shows a percentage: 367001600 of 734003200 bytes gives 50, and 125 of
    // 1000 is 12.5, shown as 13. With a zero total it shows the downloaded size instead, 350 MiB.
    // An error with text keeps only that text's first 60 characters after the label; without text
    // the label stands alone.
    const Durum durumlar[] = {
        {"sirada", *tr, indirme(IndirmeDurumu::bekliyor, 0, 0), tr->indirmeSirada()},
        {"yarisi", *tr, indirme(IndirmeDurumu::indiriliyor, 734003200, 367001600), tr->indiriliyor(50)},
        // Halves round away from zero.
        {"bucuk", *tr, indirme(IndirmeDurumu::indiriliyor, 1000, 125), tr->indiriliyor(13)},
        {"boyutsuzTr", *tr, indirme(IndirmeDurumu::indiriliyor, 0, 367001600),
         QStringLiteral("İndiriliyor… 350 MB")},
        {"boyutsuzEn", *en, indirme(IndirmeDurumu::indiriliyor, 0, 367001600),
         QStringLiteral("Downloading… 350 MB")},
        {"bitti", *tr, indirme(IndirmeDurumu::tamam, 1073741823, 1073741823),
         tr->indirildi() + " · 1.023 MB"},
        {"hataMetinli", *tr, indirme(IndirmeDurumu::hata, 0, 0, uzunHata),
         tr->indirmeHata() + " · " + uzunHata.left(60)},
        {"hataMetinsiz", *tr, indirme(IndirmeDurumu::hata, 0, 0), tr->indirmeHata()},
    };
    // Each case's name is streamed into the failure message, so a failing row names its case.
    for (const Durum& d : durumlar) {
        EXPECT_EQ(indirmeDurumMetni(d.metin, d.kayit), d.beklenen) << d.ad;
    }
    QLocale::setDefault(onceki);
}

// A size has one form per language wherever it shows: in the download question, on a download's
// row and in the downloads total. Right-to-left languages keep it apart from their words, so the
// Latin unit stays after its number.
TEST(SatirMetinleri, BoyutHerYerdeTekBicim) {
    const QLocale onceki;
    // Five mebibytes, expected as "5 MB" in every listed language.
    const qint64 bes = 5 * 1'048'576;
    // The Arabic and Persian forms wrap the size in Unicode first-strong-isolate and
    // pop-directional-isolate marks. The other forms differ only in their decimal separator.
    const struct {
        const char* dil;
        QString megabayt;
        QString gigabayt; // of 1.5 GiB
    } diller[] = {
        {"en", u"5 MB"_s, u"1.5 GB"_s},
        {"tr", u"5 MB"_s, u"1,5 GB"_s},
        {"de", u"5 MB"_s, u"1,5 GB"_s},
        {"ja", u"5 MB"_s, u"1.5 GB"_s},
        {"ar", u"\u20685 MB\u2069"_s, u"\u20681.5 GB\u2069"_s},
        {"fa", u"\u20685 MB\u2069"_s, u"\u20681.5 GB\u2069"_s},
    };
    for (const auto& d : diller) {
        SCOPED_TRACE(d.dil);
        const QString kod = QString::fromLatin1(d.dil);
        // boyutMetni takes no language, yet its expected text changes per language, so the default
        // locale is set along with the dictionary lookup.
        QLocale::setDefault(QLocale(kod));
        const auto metin = lookupMetin(kod);
        EXPECT_EQ(boyutMetni(bes), d.megabayt);
        EXPECT_EQ(boyutMetni(1'610'612'736), d.gigabayt);
        // A finished download's row joins the "downloaded" label and the size with " · ", so it
        // must carry the same form as boyutMetni.
        EXPECT_EQ(indirmeDurumMetni(*metin, indirme(IndirmeDurumu::tamam, bes, bes)),
                  metin->indirildi() + u" · "_s + d.megabayt);
        // The total is only checked for containing the size, since its surrounding words differ by
        // language.
        EXPECT_TRUE(metin->indirmeToplam(2, megabaytMetni(5)).contains(d.megabayt));
    }
    QLocale::setDefault(onceki);
}

// Builds a series episode. Its address is made from series, season and number, so each episode has
// a distinct one for later checks to match on.
Indirme bolum(QString seri, int sezon, int no, QString ad = QStringLiteral("Bölüm")) {
    Indirme k;
    k.bolum = Bolum::dizi;
    k.seriAdi = std::move(seri);
    k.sezon = sezon;
    k.bolumNo = no;
    k.ad = std::move(ad);
    k.adres = QStringLiteral("http://x/%1/%2/%3").arg(k.seriAdi).arg(sezon).arg(no);
    return k;
}

// The tag pads season and episode to two digits and never cuts them, so 103 stays whole. Season 0
// drops the tag, an empty series name still gets it, and a film shows only its name even with
// season and number set.
TEST(SatirMetinleri, IndirmeBasligi) {
    EXPECT_EQ(indirmeBasligi(bolum("A", 1, 2, "Pilot")), QStringLiteral("S01 E02 · Pilot"));
    EXPECT_EQ(indirmeBasligi(bolum("A", 12, 103, "Son")), QStringLiteral("S12 E103 · Son"));
    EXPECT_EQ(indirmeBasligi(bolum("A", 0, 4, "Özel")), QStringLiteral("Özel"));
    EXPECT_EQ(indirmeBasligi(bolum("", 2, 3, "Tek")), QStringLiteral("S02 E03 · Tek"));
    Indirme film = bolum("", 2, 3, "Film");
    film.bolum = Bolum::film;
    EXPECT_EQ(indirmeBasligi(film), QStringLiteral("Film"));
}

// The expected groups follow each series' first appearance in the newest-first input: A, then
// entries without a series, then B. Inside A the episodes run by season, then by number. The
// seriesless group keeps input order, film before the stray episode.
TEST(SatirMetinleri, IndirmelerDiziyeGoreGruplanir) {
    // indirme() leaves the address unset, so the film's address is set here; the seriesless group
    // is checked by address.
    Indirme film = indirme(IndirmeDurumu::tamam, 1, 1);
    film.adres = QStringLiteral("http://x/film");
    const Indirme seriziz = bolum("", 1, 5, "Başıboş");
    // Newest first: S2E3 of A, a film, S1E10 of A, an episode without a series, S1E2 of A, then B.
    const QList<Indirme> hepsi = {bolum("A", 2, 3), film, bolum("A", 1, 10), seriziz, bolum("A", 1, 2),
                                  bolum("B", 1, 1)};
    const QList<IndirmeGrubu> gruplar = indirmeGruplari(hepsi);
    ASSERT_EQ(gruplar.size(), 3);
    EXPECT_EQ(gruplar[0].seri, QStringLiteral("A"));
    QStringList a;
    for (const Indirme& k : gruplar[0].kayitlar) {
        a << indirmeBasligi(k);
    }
    EXPECT_EQ(a, (QStringList{"S01 E02 · Bölüm", "S01 E10 · Bölüm", "S02 E03 · Bölüm"}));
    EXPECT_EQ(gruplar[1].seri, QString());
    ASSERT_EQ(gruplar[1].kayitlar.size(), 2);
    EXPECT_EQ(gruplar[1].kayitlar[0].adres, film.adres);
    EXPECT_EQ(gruplar[1].kayitlar[1].adres, seriziz.adres);
    EXPECT_EQ(gruplar[2].seri, QStringLiteral("B"));
}

TEST(SatirMetinleri, YarimAltMetni) {
    const auto& m = *Sozluk::su();
    Izleme k;
    // 605 s of 5400 s gives an oran of 0.11203. The text shows minutes unpadded below an hour and
    // h:mm:ss for the length.
    k.konum = 10min + 5s;
    k.sure = 90min;
    EXPECT_EQ(yarimAltMetni(m, k), QStringLiteral("10:05 / 1:30:00"));
    EXPECT_NEAR(*k.oran(), 0.112, 0.0005);
    // With a zero length there is no total to show, so the text falls back to the position alone
    // inside yarimIzlendi.
    k.sure = Sure(0);
    EXPECT_EQ(yarimAltMetni(m, k), m.yarimIzlendi(QStringLiteral("10:05")));
}

} // namespace test_satir_metinleri
} // namespace zarvo
