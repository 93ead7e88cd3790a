/*
 * Drives ProgramRehberi against a loopback HTTP server that serves an XMLTV-style guide. The
 * fixture's callbacks supply each playlist's guide address, its channel ids, a short per-channel
 * guide and an error sink. The tests cover gzip loading and ordering per channel, and no fetch
 * once a guide is loaded unless forced. They check that a guide with no known channel is fetched
 * again, and that a failed load keeps the old guide while reporting the error. They also cover
 * comma-separated address lists, a call made while a slow load is still running, short guides
 * asked once unless empty, and a playlist with no guide.
 */
#include "app/dil/sozluk.h"
#include "app/icerik/program_rehberi.h"
#include "platform/ag.h"
#include "platform/gorev.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_verisi.h"
#include "tests/ortak/test_yardim.h"

#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace test_program_rehberi {

using namespace zarvo;

namespace {

// Two trt1 programmes, listed out of time order, and one for a channel the playlist lacks, so that
// both the sorting and the dropping are visible.
const QByteArray rehber = R"(<?xml version="1.0" encoding="UTF-8"?>
<tv>
<programme start="20250101120000 +0000" stop="20250101130000 +0000" channel="trt1"><title>Ogle</title></programme>
<programme start="20250101100000 +0000" stop="20250101110000 +0000" channel="trt1"><title>Sabah</title></programme>
<programme start="20250101100000 +0000" stop="20250101110000 +0000" channel="yabanci"><title>X</title></programme>
</tv>
)";

// Only the identity is set; the guide is looked up by it alone.
Kanal kanal(const QString& kimlik) {
    KanalAlanlari a;
    a.kimlik = kimlik;
    return Kanal(a);
}

// A ten-minute programme starting now, returned by the short-guide callback.
Program program(const QString& kanal, const QString& baslik) {
    const QDateTime bas = QDateTime::currentDateTime();
    return Program{kanal, bas, bas.addSecs(600), baslik};
}

class ProgramRehberiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts each request, then answers with the current durum and govde, so a test can switch
        // the status or the content between syncs.
        sunucu.sunucu().Get("/rehber.xml", [this](const httplib::Request&, httplib::Response& y) {
            ++istekler;
            if (durum != 200) {
                y.status = durum;
                return;
            }
            y.set_content(govde.toStdString(), "text/xml");
        });
        // Waits 300 ms before answering, keeping a load in progress long enough for a second call
        // to arrive.
        sunucu.sunucu().Get("/yavas.xml", [](const httplib::Request&, httplib::Response& y) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            y.set_content(rehber.toStdString(), "text/xml");
        });
        sunucu.baslat();
        m3u.kimlik = QStringLiteral("m3u1");
        xtream.kimlik = QStringLiteral("x1");
        xtream.tur = ListeTuru::xtream;
        akisAdresi = sunucu.adres(QStringLiteral("/rehber.xml"));
    }

    ProgramRehberi::Kaynaklar kaynaklar() {
        ProgramRehberi::Kaynaklar k;
        // Only playlist m3u1 has a guide address; any other playlist gets empty text.
        k.akisAdresiOku = [this](QString liste) -> QCoro::Task<QString> {
            co_return liste == QLatin1String("m3u1") ? akisAdresi : QString();
        };
        // Every playlist reports trt1 as its only channel, which is why "yabanci" programmes are
        // dropped; each read is counted.
        k.kanalKimlikleri = [this](QString) -> QCoro::Task<QSet<QString>> {
            ++kimlikOkumalari;
            co_return QSet<QString>{"trt1"};
        };
        // Throws for "bozuk", returns nothing for "bos" and one programme otherwise; every call is
        // counted.
        k.kisaAkis = [this](CalmaListesi, QString kimlik) -> QCoro::Task<std::vector<Program>> {
            ++kisaAkisIstekleri;
            if (kimlik == QLatin1String("bozuk")) {
                throw std::runtime_error("unexpected JSON");
            }
            co_return kimlik == QLatin1String("bos") ? std::vector<Program>{}
                                                     : std::vector<Program>{program(kimlik, "Kisa")};
        };
        k.hataMetniAta = [this](std::optional<QString> m) {
            hataMetni = std::move(m);
        };
        return k;
    }

    test::TestSunucusu sunucu;
    AgIstemcisi istemci;
    CalmaListesi m3u;
    CalmaListesi xtream;
    QString akisAdresi;
    // Starts as the gzip-compressed guide; tests may swap in plain or broken bodies.
    QByteArray govde = test::gzipSikistir(rehber);
    // Atomic because the server's handlers change them on their own threads while the test reads
    // them.
    std::atomic<int> istekler = 0;
    std::atomic<int> durum = 200;
    int kisaAkisIstekleri = 0;
    int kimlikOkumalari = 0;
    std::optional<QString> hataMetni;
};

} // namespace

// The first sync makes one request. trt1's programmes come back by start time, Sabah at 10:00
// before Ogle at 12:00, the reverse of the document order. A plain second sync asks nothing, and a
// forced one asks again.
TEST_F(ProgramRehberiTest, GzipRehberYuklenirKanalaGoreSiralanir) {
    ProgramRehberi r(istemci, kaynaklar());
    EXPECT_TRUE(test::tamamla(r.akisVarMi(m3u)));
    test::tamamla(r.akisEsitle(m3u));
    EXPECT_EQ(r.akisListesi(), "m3u1");
    EXPECT_EQ(hataMetni, std::nullopt);
    const auto programlar = test::tamamla(r.kanalAkisi(m3u, kanal("trt1")));
    ASSERT_EQ(programlar.size(), 2u);
    EXPECT_EQ(programlar[0].baslik, "Sabah");
    EXPECT_EQ(programlar[1].baslik, "Ogle");
    EXPECT_TRUE(test::tamamla(r.kanalAkisi(m3u, kanal("yabanci"))).empty()) << "unknown channels are dropped";

    test::tamamla(r.akisEsitle(m3u));
    EXPECT_EQ(istekler, 1) << "a loaded guide is not fetched again";
    test::tamamla(r.akisEsitle(m3u, true));
    EXPECT_EQ(istekler, 2);
}

TEST_F(ProgramRehberiTest, BosCikanRehberYenidenAlinir) {
    // A guide with no programme of the playlist's channels, then one with: the empty one is not
    // taken as loaded.
    govde = R"(<?xml version="1.0"?><tv><programme start="20250101100000 +0000" stop="20250101110000 +0000"
        channel="yabanci"><title>X</title></programme></tv>)";
    // The first sync loads a guide holding only "yabanci", so trt1 gets nothing and the next sync
    // fetches again; after the full guide, a third sync makes no request.
    ProgramRehberi r(istemci, kaynaklar());
    test::tamamla(r.akisEsitle(m3u));
    EXPECT_EQ(istekler, 1);
    EXPECT_TRUE(test::tamamla(r.kanalAkisi(m3u, kanal("trt1"))).empty());
    govde = rehber;
    test::tamamla(r.akisEsitle(m3u));
    EXPECT_EQ(istekler, 2);
    EXPECT_EQ(test::tamamla(r.kanalAkisi(m3u, kanal("trt1"))).size(), 2u);
    test::tamamla(r.akisEsitle(m3u));
    EXPECT_EQ(istekler, 2);
}

// A 404 reports the status text, a truncated document reports a read error, and an unreachable
// port reports a fetch error. Each time, the two trt1 programmes from the first load remain.
// startsWith compares against the message built with empty details.
TEST_F(ProgramRehberiTest, BasarisizYuklemeEskiRehberiBirakir) {
    ProgramRehberi r(istemci, kaynaklar());
    test::tamamla(r.akisEsitle(m3u));
    durum = 404;
    test::tamamla(r.akisEsitle(m3u, true));
    EXPECT_EQ(hataMetni, Sozluk::su()->akisAlinamadi(Sozluk::su()->akisDurumKodu(404)));
    EXPECT_FALSE(r.akisYukleniyor());
    EXPECT_EQ(test::tamamla(r.kanalAkisi(m3u, kanal("trt1"))).size(), 2u);

    durum = 200;
    govde = "<tv><programme";
    test::tamamla(r.akisEsitle(m3u, true));
    EXPECT_TRUE(hataMetni.value_or("").startsWith(Sozluk::su()->akisOkunamadi(QString())));
    EXPECT_EQ(test::tamamla(r.kanalAkisi(m3u, kanal("trt1"))).size(), 2u);

    // Keeps the working address for later and points the playlist at port 1 on loopback, which is
    // not served.
    const QString calisanAdres = std::exchange(akisAdresi, QStringLiteral("http://127.0.0.1:1/rehber.xml"));
    test::tamamla(r.akisEsitle(m3u, true));
    EXPECT_TRUE(hataMetni.value_or("").startsWith(Sozluk::su()->akisAlinamadi(QString())));

    // A load that succeeds clears the error, to none rather than to an empty text.
    akisAdresi = calisanAdres;
    govde = test::gzipSikistir(rehber);
    test::tamamla(r.akisEsitle(m3u, true));
    EXPECT_EQ(hataMetni, std::nullopt);
}

// A header may list several guides, separated by commas: the first one that loads wins. The
// playlist's channel ids are read once, and only when a guide has arrived.
TEST_F(ProgramRehberiTest, AdresListesindeYuklenenIlkRehberKazanir) {
    const QString calisan = akisAdresi;
    const QString bos = sunucu.adres(QStringLiteral("/yok.xml"));
    // The list has spaces, an empty item and an unreachable first address; the working one is
    // third. istekler counts only /rehber.xml requests, so a value of 1 means it was fetched once.
    akisAdresi = QStringLiteral(" http://127.0.0.1:1/rehber.xml , ,%1,%2").arg(calisan, bos);
    ProgramRehberi r(istemci, kaynaklar());
    test::tamamla(r.akisEsitle(m3u));
    EXPECT_EQ(hataMetni, std::nullopt);
    EXPECT_EQ(test::tamamla(r.kanalAkisi(m3u, kanal("trt1"))).size(), 2u);
    EXPECT_EQ(istekler, 1);
    EXPECT_EQ(kimlikOkumalari, 1);

    // None loads: the first one's failure is told.
    durum = 404;
    // Now /rehber.xml answers 404 and the unreachable address is second. The error told is the
    // first address's 404, and channel ids are not read again because no guide arrived.
    akisAdresi = QStringLiteral("%1,http://127.0.0.1:1/rehber.xml").arg(calisan);
    test::tamamla(r.akisEsitle(m3u, true));
    EXPECT_EQ(hataMetni, Sozluk::su()->akisAlinamadi(Sozluk::su()->akisDurumKodu(404)));
    EXPECT_EQ(kimlikOkumalari, 1);
}

TEST_F(ProgramRehberiTest, YuklemeSurerkenGelenCagriBeklemedenDoner) {
    akisAdresi = sunucu.adres(QStringLiteral("/yavas.xml"));
    ProgramRehberi r(istemci, kaynaklar());
    bool ilkBitti = false;
    // The playlist and flag are passed as arguments rather than captured, so the coroutine frame
    // holds them after the temporary lambda is gone. The flag refers to a local that outlives the
    // wait below.
    arkaPlandaCalistir([](ProgramRehberi& r, CalmaListesi l, bool& bitti) -> QCoro::Task<> {
        co_await r.akisEsitle(l);
        bitti = true;
    }(r, m3u, ilkBitti));
    EXPECT_TRUE(r.akisYukleniyor());
    // Forced while the first load is still waiting on /yavas.xml; it must return before that load
    // ends.
    test::tamamla(r.akisEsitle(m3u, true));
    EXPECT_FALSE(ilkBitti) << "the second call did not wait for the running load";
    ASSERT_TRUE(test::bekle([&] { return ilkBitti; }));
    EXPECT_EQ(test::tamamla(r.kanalAkisi(m3u, kanal("trt1"))).size(), 2u);
}

// A playlist of type xtream syncs with no HTTP request. A channel's short guide is asked once and
// then reused. An empty one is asked on each call (1 + 2 = 3). A throwing one gives an empty list
// instead of an error.
TEST_F(ProgramRehberiTest, XtreamKisaRehberiBirKezSorulur) {
    ProgramRehberi r(istemci, kaynaklar());
    EXPECT_TRUE(test::tamamla(r.akisVarMi(xtream)));
    test::tamamla(r.akisEsitle(xtream));
    EXPECT_EQ(r.akisListesi(), "x1") << "an Xtream playlist has no document: an empty guide";
    EXPECT_EQ(istekler, 0);

    EXPECT_EQ(test::tamamla(r.kanalAkisi(xtream, kanal("7"))).size(), 1u);
    EXPECT_EQ(test::tamamla(r.kanalAkisi(xtream, kanal("7"))).size(), 1u);
    EXPECT_EQ(kisaAkisIstekleri, 1);

    EXPECT_TRUE(test::tamamla(r.kanalAkisi(xtream, kanal("bos"))).empty());
    EXPECT_TRUE(test::tamamla(r.kanalAkisi(xtream, kanal("bos"))).empty());
    EXPECT_EQ(kisaAkisIstekleri, 3) << "an empty short guide is asked again";

    EXPECT_TRUE(test::tamamla(r.kanalAkisi(xtream, kanal("bozuk"))).empty());
}

// m3u2 has no guide address in kaynaklar, so it has no guide, its channels get nothing, and the
// short-guide callback is never reached.
TEST_F(ProgramRehberiTest, RehberiOlmayanM3uListesi) {
    CalmaListesi rehbersiz;
    rehbersiz.kimlik = QStringLiteral("m3u2");
    ProgramRehberi r(istemci, kaynaklar());
    EXPECT_FALSE(test::tamamla(r.akisVarMi(rehbersiz)));
    EXPECT_TRUE(test::tamamla(r.kanalAkisi(rehbersiz, kanal("trt1"))).empty());
    EXPECT_EQ(kisaAkisIstekleri, 0);
}

} // namespace test_program_rehberi
