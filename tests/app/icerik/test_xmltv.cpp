/*
 * Tests the XMLTV guide reader. It covers time parsing, which programmes are kept, how missing
 * stops are filled, decoding across piece borders and declared encodings, and errors on malformed
 * input. It also covers the parallel chunked reader against a single pass, worker counts under
 * processor affinity, and gzip detection and limits for files. Helpers build a guide with one
 * declared channel a, and okumaSonucu turns any read, success or error, into comparable lines.
 */
#include "app/icerik/xmltv_ayristirici.h"
#include "tests/ortak/test_verisi.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>

namespace test_xmltv {

using namespace zarvo;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}
QDateTime yerel(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

// Only channel a is declared, yet programmes for b still come through when no ids are given, so
// filtering follows the id set passed in, not the declared channels.
QString rehber(const QString& programlar) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n<channel "
                          "id=\"a\"><display-name>A</display-name>"
                          "</channel>\n") +
           programlar + QStringLiteral("</tv>\n");
}

// Arguments are start, stop, channel and inner text; an empty stop still writes stop="" on the
// element.
QString program(const QString& kanal, const QString& bas, const QString& son, const QString& ic) {
    return QStringLiteral("<programme start=\"%1\" stop=\"%2\" channel=\"%3\">%4</programme>\n")
        .arg(bas, son, kanal, ic);
}

} // namespace

TEST(XmltvZaman, Bicimler) {
    struct Durum {
        const char* metin;
        std::optional<QDateTime> beklenen;
    };
    // A space-separated ±HHMM zone turns the wall time into a UTC instant: 20:00 +0100 is 19:00
    // UTC, and 20:00 -0230 is 22:30 UTC. A glued zone, a zone name or no zone leaves local time.
    // Twelve digits read as minutes without seconds. Other digit counts and letters in the date
    // give nothing, while letters in the time part are expected to give local midnight.
    const Durum durumlar[] = {
        {"20250203200000 +0100", utc(2025, 2, 3, 19, 0)},
        {"20250203200000 -0230", utc(2025, 2, 3, 22, 30)},
        {"  20250203200000 +0000  ", utc(2025, 2, 3, 20, 0)},
        {"20250203200000", yerel(2025, 2, 3, 20, 0)},
        {"20250203200000+0100", yerel(2025, 2, 3, 20, 0)}, // the zone is not read when glued on
        {"20250203200000 UTC", yerel(2025, 2, 3, 20, 0)},
        {"202502032000", yerel(2025, 2, 3, 20, 0)}, // minutes, no seconds
        {"202502032000 +0100", utc(2025, 2, 3, 19, 0)},
        {"20250203xx0000", yerel(2025, 2, 3, 0, 0)},
        {"2025020320000", std::nullopt},
        {"20250203200", std::nullopt},
        {"2025XX03200000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const auto sonuc = XmltvAyristirici::zamanCoz(QString::fromLatin1(d.metin));
        // Presence must match first, since the checks below dereference both optionals.
        ASSERT_EQ(sonuc.has_value(), d.beklenen.has_value());
        if (sonuc) {
            // The instants are compared, then the offset must be the local zone's at that instant,
            // so results are shown in local time whatever zone the text gave.
            EXPECT_EQ(sonuc->toMSecsSinceEpoch(), d.beklenen->toMSecsSinceEpoch());
            // Shown on the local clock.
            EXPECT_EQ(sonuc->offsetFromUtc(), d.beklenen->toLocalTime().offsetFromUtc());
        }
    }
}

TEST(XmltvOkuma, ProgramlarSuzulurVeBasliklarOkunur) {
    // Channel b is outside the id set, Sifir sure starts and stops together, and Bitisi yok has an
    // empty stop. The later ones try CDATA joined to text, a description without a title, two
    // titles, a self-closing element, and spaces around an entity.
    const QString metin = rehber(
        program("a", "20250101100000 +0000", "20250101110000 +0000",
                "<title>Haber</title><desc>Uzun açıklama</desc>") +
        program("b", "20250101100000 +0000", "20250101110000 +0000", "<title>Bilinmeyen kanal</title>") +
        program("a", "20250101110000 +0000", "20250101110000 +0000", "<title>Sifir sure</title>") +
        program("a", "20250101120000 +0000", "", "<title>Bitisi yok</title>") +
        program("b", "20250101123000 +0000", "20250101130000 +0000", "<title>Baska kanal</title>") +
        program("a", "20250101130000", "20250101140000", "<title>Par<![CDATA[ca & CDATA]]></title>") +
        program("a", "20250101140000", "20250101150000", "<desc>Sadece açıklama</desc>") +
        program("a", "20250101150000", "20250101160000",
                "<title lang=\"en\">News</title><title lang=\"de\">Nachrichten</title>") +
        QStringLiteral("<programme start=\"20250101160000\" stop=\"20250101170000\" channel=\"a\"/>\n") +
        program("a", "20250101170000", "20250101180000", "<title>  Tom &amp; Jerry  </title>"));

    const auto programlar = XmltvAyristirici::coz(metin, {QStringLiteral("a")});
    std::vector<QString> basliklar;
    for (const auto& p : programlar) {
        EXPECT_EQ(p.kanalKimligi, "a");
        basliklar.push_back(p.baslik);
    }
    // Only a's programmes with a positive length are kept, in document order. The first of several
    // titles wins, an untitled programme keeps an empty title, and titles are trimmed.
    EXPECT_EQ(basliklar,
              (std::vector<QString>{"Haber", "Bitisi yok", "Parca & CDATA", "", "News", "Tom & Jerry"}));
    EXPECT_EQ(programlar[0].baslangic.toMSecsSinceEpoch(), utc(2025, 1, 1, 10, 0).toMSecsSinceEpoch());
    // Without a stop, a programme ends where the next one of its channel starts.
    EXPECT_EQ(programlar[1].bitis.toMSecsSinceEpoch(), yerel(2025, 1, 1, 13, 0).toMSecsSinceEpoch());

    // With no ids, b's two programmes join, and two of the ten written are dropped, the
    // zero-length one among them.
    EXPECT_EQ(XmltvAyristirici::coz(metin, {}).size(), 8u) << "an empty id set keeps every channel";
}

TEST(XmltvOkuma, BitissizProgramlarSonrakininBaslangicindaBiter) {
    // Out of order, as some guides list them; the last of a channel without a stop has no end.
    const QString metin = rehber(program("a", "202501011200", "", "<title>Ogle</title>") +
                                 program("a", "202501011000", "", "<title>Sabah</title>") +
                                 program("b", "202501011100", "", "<title>Tek</title>") +
                                 program("a", "202501011300", "", "<title>Son</title>"));
    // Ends come from start times within a channel, not document order: Sabah at 10:00 ends at
    // Ogle's 12:00, and Ogle ends at 13:00 where Son starts. Son and Tek are last on their
    // channels with no stop, so they are dropped. The kept ones stay in document order.
    const auto programlar = XmltvAyristirici::coz(metin, {});
    ASSERT_EQ(programlar.size(), 2u);
    EXPECT_EQ(programlar[0].baslik, "Ogle");
    EXPECT_EQ(programlar[0].bitis, yerel(2025, 1, 1, 13, 0));
    EXPECT_EQ(programlar[1].baslik, "Sabah");
    EXPECT_EQ(programlar[1].bitis, yerel(2025, 1, 1, 12, 0));
}

// Pieces may end anywhere: inside a UTF-8 sequence, a malformed one too (Qt's stateful decoder
// dropped the character after one that crossed a border).
TEST(XmltvOkuma, ParcaParcaBeslemeAyniSonucuVerir) {
    QByteArray bayt =
        rehber(program("a", "20250101100000 +0300", "20250101110000 +0300", "<title>@</title>")).toUtf8();
    // Two- to four-byte characters are mixed with a three-byte lead and a four-byte lead, each
    // missing its last byte; each cut sequence becomes one U+FFFD.
    bayt.replace("@", "Çocuk Kuşağı — Ελληνικά 日本語 X\xE2\x82Y\xF0\x9F\x98Z 😀");
    const QString beklenen = QString::fromUtf8("Çocuk Kuşağı — Ελληνικά 日本語 X\uFFFDY\uFFFDZ 😀");
    // Piece sizes 1, 2, 3, 5 and 7 put borders inside multi-byte sequences. A fresh parser per
    // size keeps decoder state from carrying between runs.
    for (qsizetype boyut : {1, 2, 3, 5, 7, 64}) {
        SCOPED_TRACE(boyut);
        XmltvAyristirici a({});
        for (qsizetype bas = 0; bas < bayt.size(); bas += boyut) {
            // The last piece is shortened to the bytes left, so each byte is fed exactly once.
            a.ekle(QByteArrayView(bayt).sliced(bas, std::min(boyut, bayt.size() - bas)));
        }
        const auto programlar = a.bitir();
        ASSERT_EQ(programlar.size(), 1u);
        EXPECT_EQ(programlar[0].baslik, beklenen);
    }
}

// The declared encoding is followed; a single-byte one the parser does not know itself too.
TEST(XmltvOkuma, BildirilenKodlamaOkunur) {
    const QString baslik = QStringLiteral("Çocuk Kuşağı ½");
    const struct {
        const char* kodlama;
        QByteArray baslikBaytlari;
    } durumlar[] = {
        {"ISO-8859-1", QByteArray("\xC7ocuk Ku\xFE"
                                  "a\xF0\xFD \xBD")},
        {"windows-1254", QByteArray("\xC7ocuk Ku\xFE"
                                    "a\xF0\xFD \xBD")},
        {"UTF-8", baslik.toUtf8()},
    };
    // The same bytes go under two single-byte encodings: as Latin-1 for ISO-8859-1, and as the
    // expected title for windows-1254. So the declaration decides the decoding.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.kodlama);
        const QByteArray belge = QByteArray("<?xml version=\"1.0\" encoding=\"") + d.kodlama +
                                 "\"?>\n<tv><programme start=\"20250101100000\" stop=\"20250101110000\" "
                                 "channel=\"a\"><title>" +
                                 d.baslikBaytlari + "</title></programme></tv>";
        XmltvAyristirici a({});
        a.ekle(belge);
        const auto programlar = a.bitir();
        ASSERT_EQ(programlar.size(), 1u);
        if (QByteArray(d.kodlama) == "ISO-8859-1") {
            EXPECT_EQ(programlar[0].baslik, QString::fromLatin1(d.baslikBaytlari));
        } else {
            EXPECT_EQ(programlar[0].baslik, baslik);
        }
    }
    // An encoding that nothing here knows fails the guide with a clear error.
    EXPECT_THROW(XmltvAyristirici({}).ekle("<?xml version=\"1.0\" encoding=\"x-bilinmeyen\"?><tv/>"),
                 XmltvHatasi);
}

// Multi-byte encodings the parser does not know are turned into UTF-8 before it by the text
// converters, also when a character is cut between two pieces and when the text is plain ASCII.
TEST(XmltvOkuma, CokBaytliKodlamaCevrilirOkunur) {
    const struct {
        const char* kodlama;
        QString baslik;
    } durumlar[] = {
        {"GB2312", QStringLiteral("新闻联播 晚间")}, {"Shift_JIS", QStringLiteral("ニュース 7時 ｱﾆﾒ")},
        {"EUC-KR", QStringLiteral("뉴스 아침")},     {"Big5", QStringLiteral("新聞 晚間")},
        {"GB2312", QStringLiteral("Evening News")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.kodlama);
        // The titles are encoded with Qt's converters, so the test can only run where they know
        // the encoding, and the assertion says so plainly.
        QStringEncoder kodlayici(d.kodlama);
        ASSERT_TRUE(kodlayici.isValid()) << "the text converters lack " << d.kodlama;
        const QByteArray baslik = kodlayici(d.baslik);
        ASSERT_FALSE(kodlayici.hasError());
        const QByteArray belge = QByteArray("<?xml version=\"1.0\" encoding=\"") + d.kodlama +
                                 "\"?>\n<tv><programme start=\"20250101100000\" stop=\"20250101110000\" "
                                 "channel=\"a\"><title>" +
                                 baslik + "</title></programme></tv>";
        // Each document is read once a byte at a time, cutting every multi-byte character, and
        // once whole.
        for (const qsizetype parcaBoyu : {qsizetype(1), belge.size()}) {
            XmltvAyristirici a({});
            for (qsizetype i = 0; i < belge.size(); i += parcaBoyu) {
                a.ekle(QByteArrayView(belge).sliced(i, std::min(parcaBoyu, belge.size() - i)));
            }
            const auto programlar = a.bitir();
            ASSERT_EQ(programlar.size(), 1u) << parcaBoyu;
            EXPECT_EQ(programlar[0].baslik, d.baslik) << parcaBoyu;
        }
    }
}

// Entities can make a title of any size from a small guide; it is cut.
TEST(XmltvOkuma, BaslikSinirlanir) {
    // One 1000-character entity used 100 times makes a 100000-character title from about 1.5 KB of
    // input. It must come back as exactly enUzunBaslik characters.
    const QByteArray belge = "<?xml version=\"1.0\"?><!DOCTYPE tv [<!ENTITY u \"" + QByteArray(1000, 'u') +
                             "\">]><tv><programme start=\"20250101100000\" stop=\"20250101110000\" "
                             "channel=\"a\"><title>" +
                             QByteArray("&u;").repeated(100) + "</title></programme></tv>";
    XmltvAyristirici a({});
    a.ekle(belge);
    const auto programlar = a.bitir();
    ASSERT_EQ(programlar.size(), 1u);
    EXPECT_EQ(programlar[0].baslik, QString(XmltvAyristirici::enUzunBaslik, u'u'));
}

TEST(XmltvOkuma, BozukBelgeHataVerirBozukUtf8Degistirilir) {
    // An unclosed programme, empty text and a document cut inside a start tag each fail the whole
    // read instead of giving a partial list.
    EXPECT_THROW(XmltvAyristirici::coz(QStringLiteral("<tv><programme></tv>"), {}), XmltvHatasi);
    EXPECT_THROW(XmltvAyristirici::coz(QString(), {}), XmltvHatasi);
    EXPECT_THROW(XmltvAyristirici::coz(QStringLiteral("<tv><programme start=\"1\""), {}), XmltvHatasi);

    QByteArray bozuk = rehber(program("a", "20250101100000", "20250101110000", "<title>Xx</title>")).toUtf8();
    // 0xFF and 0xFE never occur in UTF-8, so each becomes its own U+FFFD while the X on either
    // side survives.
    bozuk.replace("Xx", "X\xff\xfeX");
    XmltvAyristirici a({});
    a.ekle(bozuk);
    const auto programlar = a.bitir();
    ASSERT_EQ(programlar.size(), 1u);
    EXPECT_EQ(programlar[0].baslik, QStringLiteral("X\uFFFD\uFFFDX"));
}

namespace {

// What a read gives, in a form to compare: each programme on a line, or the error.
QStringList okumaSonucu(const QByteArray& belge, const XmltvBolme& bolme, qsizetype parcaBoyu) {
    // The source hands its callback consecutive slices of parcaBoyu bytes, the last one shorter,
    // like a stream delivering a document in pieces.
    const XmltvKaynagi kaynak = [&](const std::function<void(QByteArrayView)>& cikis) {
        for (qsizetype bas = 0; bas < belge.size(); bas += parcaBoyu) {
            cikis(QByteArrayView(belge).sliced(bas, std::min(parcaBoyu, belge.size() - bas)));
        }
    };
    try {
        QStringList satirlar;
        // The read uses no id filter, a 1 MiB limit and the given split settings.
        for (const Program& p : xmltvOku(kaynak, {}, 1 << 20, bolme)) {
            satirlar << QStringLiteral("%1 %2 %3 %4")
                            .arg(p.kanalKimligi, p.baslangic.toString(Qt::ISODate),
                                 p.bitis.toString(Qt::ISODate), p.baslik);
        }
        return satirlar;
    } catch (const XmltvHatasi& h) {
        // An error becomes one line with its text, so reads that fail alike compare equal, and a
        // failure never matches a success.
        return {QStringLiteral("error: ") + h.metin()};
    }
}

} // namespace

// Cut into chunks parsed side by side, a guide reads exactly as in one pass, also where a cut
// falls inside markup or the document's own declarations change what a chunk means.
TEST(XmltvOkuma, BolunerekOkumaTekGecisleAyni) {
    QString cok;
    // Forty programmes run from 10:00 to 19:39. For example, i = 13 gives 20250101131300 on
    // channel a with no stop, since 13 % 3 and 13 % 4 are nonzero. Every fourth programme stops at
    // the next midnight, and every third is on b.
    for (int i = 0; i < 40; ++i) {
        const QString saat = QStringLiteral("202501011%1").arg(i % 10) +
                             QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')).right(2) + "00";
        cok += QStringLiteral("  ") + program(i % 3 ? "a" : "b", saat, i % 4 ? "" : "20250102000000",
                                              QStringLiteral("<title>P%1</title>").arg(i));
    }
    const QByteArray baslangic = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray p1 = program("a", "20250101100000", "20250101110000", "<title>Bir</title>").toUtf8();
    const QByteArray p2 = program("a", "20250101110000", "20250101120000", "<title>Iki</title>").toUtf8();
    const QByteArray p3 = program("b", "20250101120000", "", "<title>Uc &nbsp;</title>").toUtf8();
    const struct {
        const char* ad;
        QByteArray belge;
    } durumlar[] = {
        {"many programmes, some without a stop", rehber(cok).toUtf8()},
        {"no line breaks", rehber(cok).toUtf8().replace('\n', "")},
        {"a cut inside a comment", baslangic + "<tv>\n" + p1 + "<!--\n" + p2 + "-->\n" + p1 + "</tv>\n"},
        {"the first cut inside a comment", baslangic + "<tv>\n<!--\n" + p2 + p1 + "-->\n</tv>"},
        {"the first cut inside a long comment", baslangic + "<tv>\n<!-- " + QByteArray(60, 'x') +
                                                    QByteArray(60, ' ') + "\n" + p2 + p1 + "-->\n</tv>"},
        {"a cut inside CDATA",
         baslangic + "<tv>\n" + p1 + "<x><![CDATA[\n" + p2 + "]]></x>\n" + p2 + "</tv>"},
        {"a cut inside an element", baslangic + "<tv>\n<x>\n" + p1 + "</x>\n" + p2 + p2 + "</tv>"},
        {"a default attribute declared",
         baslangic + "<!DOCTYPE tv [<!ATTLIST programme channel CDATA \"d\">]>\n<tv>\n" + p1 +
             program("", "20250101100000", "20250101110000", "").toUtf8().replace(" channel=\"\"", "") + p2 +
             "</tv>"},
        {"an entity declared",
         baslangic + "<!DOCTYPE tv [<!ENTITY e \"Haber\">]>\n<tv>\n" + p1 + p2 +
             program("a", "20250101130000", "20250101140000", "<title>&e;</title>").toUtf8() + "</tv>"},
        {"an entity of the external subset",
         baslangic + "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv>\n" + p1 + p2 + p3 + p1 + "</tv>"},
        {"the root is a programme",
         baslangic + program("a", "20250101090000", "20250101230000",
                             "\n<title>Kok</title>\n" + QString::fromUtf8(p1 + p2) + "<title>X</title>")
                         .toUtf8()},
        {"malformed after a cut",
         baslangic + "<tv>\n" + p1 + p2 + p1 + "<programme><title></programme>\n" + p2 + "</tv>"},
        {"the root closed early", baslangic + "<tv>\n" + p1 + "</tv>\n" + p2 + p1 + "</tv>"},
        {"cut off", baslangic + "<tv>\n" + p1 + p2 + p1 + p2},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<tv>\n" + p1 +
                           QByteArray(p2).replace("Iki", "\xC7ocuk") + "</tv>"},
        {"GB2312", "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<tv>\n" + p1 +
                       QByteArray(p2).replace("Iki", "\xC4\xE3\xBA\xC3") + p1 + p2 + "</tv>"},
        {"gzip", test::gzipSikistir(rehber(cok).toUtf8())},
    };
    // Zero workers means the plain single pass, whose lines, errors included, are the expected
    // result.
    XmltvBolme tekGecis;
    tekGecis.isciSayisi = 0;
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QStringList beklenen = okumaSonucu(d.belge, tekGecis, 1 << 20);
        // Chunks of 1, 40, 200 bytes and 1 MiB on two workers, fed in 7-byte pieces or whole, must
        // match the single pass.
        for (const qsizetype bolumBoyu : {1, 40, 200, 1 << 20}) {
            for (const qsizetype parcaBoyu : {7, 1 << 20}) {
                SCOPED_TRACE(testing::Message() << "chunk " << bolumBoyu << ", piece " << parcaBoyu);
                XmltvBolme bolme;
                bolme.bolumBoyu = bolumBoyu;
                bolme.isciSayisi = 2;
                EXPECT_EQ(okumaSonucu(d.belge, bolme, parcaBoyu), beklenen);
            }
        }
    }
}

// The guide's workers follow the processors this process may run on, not the machine's, and
// leave one for the user interface.
TEST(XmltvBolmesi, IscilerIzinliIslemcilereGore) {
    cpu_set_t izinli;
    // The allowed processors are saved and restored by the guard on every exit, so later tests
    // keep the original affinity.
    ASSERT_EQ(sched_getaffinity(0, sizeof izinli, &izinli), 0);
    const auto geriAl = qScopeGuard([&] { sched_setaffinity(0, sizeof izinli, &izinli); });
    // Each pair is allowed processors and expected workers: one fewer than the processors, at most
    // three here, and none for a single processor.
    const std::pair<int, int> durumlar[] = {{1, 0}, {2, 1}, {4, 3}, {6, 3}};
    for (const auto& [islemci, isci] : durumlar) {
        // Cases needing more processors than are allowed are skipped.
        if (islemci > CPU_COUNT(&izinli)) {
            continue;
        }
        cpu_set_t kume;
        CPU_ZERO(&kume);
        // The first islemci allowed processors are taken, skipping gaps, so the new set stays
        // within what the process may use.
        for (int i = 0, secilen = 0; secilen < islemci; ++i) {
            if (CPU_ISSET(i, &izinli)) {
                CPU_SET(i, &kume);
                ++secilen;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof kume, &kume), 0);
        // The count is read when a default XmltvBolme is built, after the affinity change.
        EXPECT_EQ(XmltvBolme().isciSayisi, isci) << islemci << " processors";
    }
}

class XmltvDosya : public ::testing::Test {
protected:
    QString yaz(const QByteArray& icerik) {
        // Each call writes a new numbered file, so a test can write several. The name is .xml even
        // for gzip, so detection must come from the bytes.
        const QString yol = klasor.filePath(QStringLiteral("rehber%1.xml").arg(++sayac));
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return yol;
    }
    QTemporaryDir klasor;
    int sayac = 0;
    const QByteArray belge =
        rehber(program("a", "20250101100000", "20250101110000", "<title>Haber</title>")).toUtf8();
};

TEST_F(XmltvDosya, GzipIcerigindenTaninir) {
    // The same guide, compressed and plain, gives one programme either way.
    EXPECT_EQ(xmltvDosyasiniOku(yaz(test::gzipSikistir(belge)), {}, 1 << 20).size(), 1u);
    EXPECT_EQ(xmltvDosyasiniOku(yaz(belge), {}, 1 << 20).size(), 1u);
    // Two members one after the other, then padding, as some servers send them.
    const QByteArray ikiUye =
        test::gzipSikistir(belge.left(40)) + test::gzipSikistir(belge.mid(40)) + QByteArray(8, '\0');
    EXPECT_EQ(xmltvDosyasiniOku(yaz(ikiUye), {}, 1 << 20).size(), 1u);
    // What follows the padding is ignored, also when a later piece begins like another member.
    const QByteArray artik = test::gzipSikistir(belge) + QByteArray(8, '\0') + QByteArray("\x1f artik");
    EXPECT_EQ(xmltvDosyasiniOku(yaz(artik), {}, 1 << 20).size(), 1u);
    GzipAcici acici(1 << 20);
    QByteArray cikan;
    const auto topla = [&](QByteArrayView parca) {
        cikan += parca;
    };
    // After the padding comes the byte 0x1F and " artik", 7 bytes in all. Cutting 7 before the end
    // makes the second piece begin with a gzip signature byte.
    const qsizetype kesim = artik.size() - 7;
    acici.ekle(QByteArrayView(artik).first(kesim), topla);
    acici.ekle(QByteArrayView(artik).sliced(kesim), topla);
    acici.bitir(topla);
    // Only the guide's bytes come out; the tail adds nothing.
    EXPECT_EQ(cikan, belge);
    // Five bytes are never taken for gzip, even with the signature.
    EXPECT_THROW(xmltvDosyasiniOku(yaz(QByteArray("\x1f\x8b\x08\x00\x00", 5)), {}, 1 << 20), XmltvHatasi);
}

TEST_F(XmltvDosya, BozukKesikVeSinirAsanGzipHataVerir) {
    const QByteArray sikistirilmis = test::gzipSikistir(belge);
    // Half of the compressed data ends mid-stream, so inflation cannot finish.
    EXPECT_THROW(xmltvDosyasiniOku(yaz(sikistirilmis.left(sikistirilmis.size() / 2)), {}, 1 << 20),
                 XmltvHatasi);
    QByteArray bozuk = sikistirilmis;
    // Everything except the first 12 bytes and the last 8 is overwritten, garbling the compressed
    // data between them.
    for (qsizetype i = 12; i < bozuk.size() - 8; ++i) {
        bozuk[i] = char(0xA5);
    }
    EXPECT_THROW(xmltvDosyasiniOku(yaz(bozuk), {}, 1 << 20), XmltvHatasi);
    // A small file that inflates past the bound stops at the bound.
    const QByteArray bomba = test::gzipSikistir(QByteArray(50 << 20, ' '));
    // Fifty MiB of spaces compress to under 1 MiB, so a small file must still fail once inflation
    // passes the 8 MiB bound.
    ASSERT_LT(bomba.size(), 1 << 20);
    EXPECT_THROW(xmltvDosyasiniOku(yaz(bomba), {}, 8 << 20), XmltvHatasi);
}

TEST(XmltvCorpus, GercekRehberlerCokmedenOkunur) {
    // Real guides come from the corpus folder; with none there the test is skipped rather than
    // failed.
    const QDir klasor(test::corpusKlasoru() + QStringLiteral("/xmltv"));
    const auto dosyalar = klasor.entryList({QStringLiteral("*.xml")}, QDir::Files);
    if (dosyalar.isEmpty()) {
        GTEST_SKIP() << "no corpus";
    }
    int okunan = 0;
    for (const QString& ad : dosyalar) {
        SCOPED_TRACE(ad.toStdString());
        QFile dosya(klasor.filePath(ad));
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
        const QByteArray belge = dosya.readAll();
        XmltvBolme tekGecis;
        tekGecis.isciSayisi = 0;
        XmltvBolme bolme;
        bolme.bolumBoyu = 64;
        bolme.isciSayisi = 2;
        // Each file fed in 4 KiB pieces must read the same in 64-byte chunks on two workers as in
        // one pass.
        EXPECT_EQ(okumaSonucu(belge, bolme, 4096), okumaSonucu(belge, tekGecis, 4096));
        try {
            // The file read uses a 64 MiB bound. Every programme kept must name a channel and end
            // after it starts.
            const auto programlar = xmltvDosyasiniOku(klasor.filePath(ad), {}, 64 << 20);
            for (const auto& p : programlar) {
                EXPECT_FALSE(p.kanalKimligi.isEmpty());
                EXPECT_LT(p.baslangic, p.bitis);
            }
            okunan += programlar.empty() ? 0 : 1;
        } catch (const XmltvHatasi& h) {
            // Only files whose names contain broken may fail.
            EXPECT_TRUE(ad.contains(QLatin1String("broken"))) << h.metin().toStdString();
        }
    }
    // At least three files must yield programmes, so a reader returning nothing for every file
    // fails.
    EXPECT_GE(okunan, 3);
}

} // namespace test_xmltv
