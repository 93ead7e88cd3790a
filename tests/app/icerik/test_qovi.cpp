/*
 * Tests the content-details client. First come its parsing helpers, which turn durations, a detail
 * card and an episode map out of JSON bodies. Then the client runs against a loopback service that
 * records every query it gets. These tests check the parameters sent and that blank input sends
 * nothing. They check that error statuses give no result while a non-JSON body throws. They also
 * check that oversized answers are refused without much memory growth, that a slow service times
 * out, and that closing one client ends only its own request while the shared HTTP client keeps
 * serving another.
 */
#include "app/icerik/qovi_istemcisi.h"
#include "app/veri/ag_hatalari.h"
#include "app/veri/json_alan.h"
#include "tests/ortak/kotu_sunucu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QEventLoop>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace test_qovi {

using namespace zarvo;
using namespace std::chrono_literals;
using test::tamamla;

namespace {

// Zero, negative, non-numeric and empty minutes give nothing. Under 60 gives minutes only, and
// whole hours give hours only. Surrounding spaces are trimmed, so " 135 " gives 2 hours 15
// minutes.
TEST(QoviBicim, Sureler) {
    const std::pair<const char*, const char*> durumlar[] = {
        {"0", ""},       {"-5", ""},      {"abc", ""},
        {"", ""},        {"59", "59 dk"}, {"60", "1 sa"},
        {"45", "45 dk"}, {"120", "2 sa"}, {" 135 ", "2 sa 15 dk"},
    };
    for (const auto& [dakika, yazi] : durumlar) {
        EXPECT_EQ(qovi::dakikaYazisi(QString::fromUtf8(dakika)), QString::fromUtf8(yazi)) << dakika;
    }
}

// Values are trimmed and blanks dropped: the genres join as "Drama, Crime", yil 0 and yonetmen
// "null" become empty, while ozet keeps "0". puan "7,25" reads as 7.25 and shows as 7.3. The cast
// takes objects with ad or name as well as plain strings, skips the blank one, and keeps eight
// names out of ten items.
TEST(QoviBicim, HazirKunye) {
    const QByteArray govde = R"({"durum":"hazir","ozet":" 0 ","tur":["Drama"," ","Crime"],"yil":0,
        "sure":135,"puan":"7,25","yonetmen":"null","afis":" http://i/a.jpg ","sayfa":"https://qovi.net/f/1",
        "oyuncular":[{"ad":"A1"},{"ad":" "},{"name":"N2"},"T3",{"ad":"A4"},{"ad":"A5"},{"ad":"A6"},
                     {"ad":"A7"},{"ad":"A8"},{"ad":"A9"},{"ad":"A10"}]})";
    const auto b = qovi::kunye(govde);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ozet, "0"); // the summary keeps "0" and "null"
    EXPECT_EQ(b->tur, "Drama, Crime");
    EXPECT_EQ(b->yil, "");
    EXPECT_EQ(b->sure, "2 sa 15 dk");
    EXPECT_EQ(b->puan, "7.3");
    EXPECT_EQ(b->yonetmen, "");
    EXPECT_EQ(b->oyuncular, "A1, N2, T3, A4, A5, A6, A7, A8");
    EXPECT_EQ(b->afis, "http://i/a.jpg");
    EXPECT_EQ(b->sayfa, "https://qovi.net/f/1");
    EXPECT_FALSE(b->hazirlaniyor);
}

// A preparing body keeps its page but clears the summary. An unknown durum or a non-object body
// gives no card. Text that is not JSON throws JsonCozmeHatasi from both helpers, and a preparing
// episodes body gives an empty map.
TEST(QoviBicim, DurumlarVeBozukGovde) {
    const auto hazirlaniyor =
        qovi::kunye(R"({"durum":"hazirlaniyor","ozet":"x","sayfa":"https://qovi.net/p"})");
    ASSERT_TRUE(hazirlaniyor);
    EXPECT_TRUE(hazirlaniyor->hazirlaniyor);
    EXPECT_EQ(hazirlaniyor->sayfa, "https://qovi.net/p");
    EXPECT_EQ(hazirlaniyor->ozet, "");
    EXPECT_FALSE(qovi::kunye(R"({"durum":"yok","ozet":"x"})"));
    EXPECT_FALSE(qovi::kunye(R"(["hazir"])"));
    EXPECT_THROW(qovi::kunye("<html>"), JsonCozmeHatasi);
    EXPECT_THROW(qovi::bolumler("{"), JsonCozmeHatasi);
    EXPECT_TRUE(qovi::bolumler(R"({"durum":"hazirlaniyor","sezonlar":[]})").isEmpty());
}

// Episode numbers may be strings. Entries with a missing or non-numeric number are skipped, as are
// seasons with a non-numeric number or a non-array episode list. That leaves three keys: S1E3,
// S1E2 and S2E1, the last from season "2" as text. An empty ad becomes no value, and sure 0
// becomes empty text.
TEST(QoviBicim, Bolumler) {
    const QByteArray govde = R"({"durum":"hazir","sezonlar":[
        {"sezon":1,"bolumler":[{"bolum":"3","ad":" Üç ","ozet":"o","sure":"45","gorsel":"g"},
                               {"ad":"numarasiz"},{"bolum":"x"},{"bolum":2,"ad":""},
                               {"bolum":3,"ad":"Yeni"}]},
        {"sezon":"iki","bolumler":[{"bolum":1}]},
        {"sezon":2,"bolumler":"yok"},
        {"sezon":"2","bolumler":[{"bolum":1,"sure":0}]}]})";
    const auto harita = qovi::bolumler(govde);
    EXPECT_EQ(harita.size(), 3);
    EXPECT_EQ(harita.value("S1E3").ad, "Yeni"); // a later episode with the same key wins
    EXPECT_FALSE(harita.value("S1E2").ad.has_value());
    EXPECT_TRUE(harita.contains("S2E1"));
    EXPECT_EQ(harita.value("S2E1").sure, "");
    EXPECT_EQ(QoviBolum::anahtar(1, 2), "S1E2");
}

// A content-details service on loopback: answers by the path's first query value, records every
// query it was asked.
struct QoviSunucusu {
    // Guards sorgular, which the server threads fill and the test thread reads.
    std::mutex kilit;
    std::vector<std::map<std::string, std::string>> sorgular;
    std::atomic<int> durum{200};
    std::string kunyeGovdesi = R"({"durum":"hazir","ozet":"Ozet","yil":"2001"})";
    std::string bolumGovdesi =
        R"({"durum":"hazir","sezonlar":[{"sezon":1,"bolumler":[{"bolum":1,"ad":"B"}]}]})";
    // When set, each handler sleeps 5 s before answering.
    std::atomic<bool> yavas{false};
    // Last, so that it stops, and its handlers with it, before what they use goes.
    test::TestSunucusu s;

    // Each handler records the query parameters, with the path under "_yol", then may sleep, then
    // answers with the current status and its body.
    QoviSunucusu() {
        const auto kayit = [this](const httplib::Request& istek, httplib::Response& yanit,
                                  const std::string& govde) {
            {
                // The lock is released before the sleep, so sayi() and son() on the test thread
                // are not held up by a slow answer.
                std::lock_guard k(kilit);
                std::map<std::string, std::string> sorgu(istek.params.begin(), istek.params.end());
                sorgu["_yol"] = istek.path;
                sorgular.push_back(std::move(sorgu));
            }
            if (yavas) {
                s.uyu(5s);
            }
            yanit.status = durum;
            yanit.set_content(govde, "application/json");
        };
        s.sunucu().Get("/api/zarvo.php",
                       [this, kayit](const auto& i, auto& y) { kayit(i, y, kunyeGovdesi); });
        s.sunucu().Get("/api/zarvo_bolumler.php",
                       [this, kayit](const auto& i, auto& y) { kayit(i, y, bolumGovdesi); });
        s.baslat();
    }
    size_t sayi() {
        std::lock_guard k(kilit);
        return sorgular.size();
    }
    // Gives an empty map when nothing has been asked yet.
    std::map<std::string, std::string> son() {
        std::lock_guard k(kilit);
        return sorgular.empty() ? std::map<std::string, std::string>{} : sorgular.back();
    }
};

TEST(QoviIstemcisi, Sorgular) {
    QoviSunucusu q;
    AgIstemcisi ag;
    QoviIstemcisi istemci(ag, 5s, q.s.adres());

    // With an id, the series query sends tur=dizi and the id only; the title and year given are
    // left out.
    ASSERT_TRUE(
        tamamla(istemci.kunye(QStringLiteral("Yok"), true, QStringLiteral("42"), QStringLiteral("1999"))));
    EXPECT_EQ(q.son(), (std::map<std::string, std::string>{
                           {"_yol", "/api/zarvo.php"}, {"tur", "dizi"}, {"tmdb_id", "42"}}));

    // Holds characters that must be escaped in a query, plus surrounding spaces; the service must
    // see the trimmed text unchanged, and a film query sends the title and year.
    const QString zor = QStringLiteral(" Tom & Jerry = A+B #1 Çağ ");
    const auto b = tamamla(istemci.kunye(zor, false, {}, QStringLiteral("2001")));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ozet, "Ozet");
    EXPECT_EQ(q.son(), (std::map<std::string, std::string>{{"_yol", "/api/zarvo.php"},
                                                           {"tur", "film"},
                                                           {"baslik", "Tom & Jerry = A+B #1 Çağ"},
                                                           {"yil", "2001"}}));

    const auto bolumler = tamamla(istemci.bolumler(zor, {}, {}));
    EXPECT_EQ(bolumler.value("S1E1").ad, "B");
    EXPECT_EQ(q.son(), (std::map<std::string, std::string>{{"_yol", "/api/zarvo_bolumler.php"},
                                                           {"baslik", "Tom & Jerry = A+B #1 Çağ"}}));

    // Nothing to ask for: no request at all.
    const size_t sayi = q.sayi();
    // A blank title with no id, and an empty title for episodes, must end without a request, which
    // the unchanged count shows.
    EXPECT_FALSE(tamamla(istemci.kunye(QStringLiteral("  "), false, {}, QStringLiteral("2001"))));
    EXPECT_TRUE(tamamla(istemci.bolumler({}, {}, QStringLiteral("2001"))).isEmpty());
    EXPECT_EQ(q.sayi(), sayi);
}

TEST(QoviIstemcisi, HataDurumlariVeBozukGovde) {
    QoviSunucusu q;
    AgIstemcisi ag;
    QoviIstemcisi istemci(ag, 5s, q.s.adres());
    // 429, 400 and 503 each give no card and an empty episode map instead of an exception.
    for (int durum : {429, 400, 503}) {
        q.durum = durum;
        EXPECT_FALSE(tamamla(istemci.kunye(QStringLiteral("A"), false, {}, {}))) << durum;
        EXPECT_TRUE(tamamla(istemci.bolumler(QStringLiteral("A"), {}, {})).isEmpty()) << durum;
    }
    q.durum = 200;
    q.kunyeGovdesi = "<html>busy</html>";
    EXPECT_THROW(tamamla(istemci.kunye(QStringLiteral("A"), false, {}, {})), JsonCozmeHatasi);
    q.kunyeGovdesi = R"({"durum":"hazirlaniyor","sayfa":"https://qovi.net/x"})";
    const auto b = tamamla(istemci.kunye(QStringLiteral("A"), false, {}, {}));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->hazirlaniyor);
}

// An answer past its bound, compressed or not, is refused as too large as it comes.
TEST(QoviIstemcisi, SiniriAsanCevapBuyukDiyeReddedilir) {
    // The handler answers with a 600 MiB list, plain or gzip. All four requests must fail with an
    // AgHatasi of kind buyuk. Where peak memory is measured, it must grow by less than 64 MiB, so
    // the answer is not buffered whole.
    test::TestSunucusu s;
    std::atomic<bool> gzip = false;
    s.sunucu().Get(R"(/api/.*)", [&gzip](const httplib::Request&, httplib::Response& cevap) {
        test::devListeyleCevapla(cevap, std::int64_t(600) * 1024 * 1024, gzip);
    });
    s.baslat();
    AgIstemcisi ag;
    QoviIstemcisi istemci(ag, 30s, s.adres());
    const qint64 once = test::tepeBellek();
    for (const bool sikistirilmis : {false, true}) {
        gzip = sikistirilmis;
        for (const bool bolumler : {false, true}) {
            try {
                if (bolumler) {
                    tamamla(istemci.bolumler(QStringLiteral("A"), {}, {}));
                } else {
                    tamamla(istemci.kunye(QStringLiteral("A"), false, {}, {}));
                }
                // Reached only when the request returned instead of throwing.
                ADD_FAILURE() << bolumler << sikistirilmis;
            } catch (const AgHatasi& hata) {
                ASSERT_TRUE(hata.ariza());
                EXPECT_EQ(hata.ariza()->tur(), AgArizaTuru::buyuk);
            }
        }
    }
    if (test::tepeBellekOlculur) {
        EXPECT_LT(test::tepeBellek() - once, qint64(64) * 1024 * 1024);
    }
    // Stops the server explicitly, because gzip, which the handler captures by reference, is
    // declared after s and would be destroyed before it.
    s.durdur();
}

TEST(QoviIstemcisi, YavasServisZamanAsimi) {
    QoviSunucusu q;
    q.yavas = true;
    AgIstemcisi ag;
    // A 300 ms bound against the 5 s sleep, so the request must fail as zamanAsimi.
    QoviIstemcisi istemci(ag, 300ms, q.s.adres());
    try {
        tamamla(istemci.kunye(QStringLiteral("A"), false, {}, {}));
        FAIL() << "no time-out";
    } catch (const AgHatasi& hata) {
        ASSERT_TRUE(hata.ariza());
        EXPECT_EQ(hata.ariza()->tur(), AgArizaTuru::zamanAsimi);
    }
}

// Closing one client ends its own running request only; the shared HTTP client stays open for
// the other one.
TEST(QoviIstemcisi, KapatPaylasilanIstemciyiKapatmaz) {
    QoviSunucusu q;
    q.yavas = true;
    AgIstemcisi ortak;
    QoviIstemcisi kapanan(ortak, 10s, q.s.adres());
    std::optional<AgArizaTuru> ariza;
    bool bitti = false;
    // The lambda outlives its coroutine: a temporary one would leave the frame's captures dangling.
    const auto bekle = [&]() -> QCoro::Task<> {
        try {
            co_await kapanan.kunye(QStringLiteral("A"), false, {}, {});
        } catch (const AgHatasi& hata) {
            ariza = hata.ariza() ? std::optional(hata.ariza()->tur()) : std::nullopt;
        }
        bitti = true;
    };
    auto bekleyen = bekle();
    // Waits until the service has recorded the query, so kapat ends a request that is really
    // running.
    ASSERT_TRUE(test::bekle([&] { return q.sayi() > 0; }));
    kapanan.kapat();
    ASSERT_TRUE(test::bekle([&] { return bitti; }, 30s));
    EXPECT_EQ(ariza, AgArizaTuru::kapali);

    q.yavas = false;
    QoviIstemcisi diger(ortak, 5s, q.s.adres());
    EXPECT_TRUE(tamamla(diger.kunye(QStringLiteral("A"), false, {}, {})));
    // After kapat, the closed client refuses new requests with AgHatasi, while diger, on the same
    // shared client, still gets its card.
    EXPECT_THROW(tamamla(kapanan.kunye(QStringLiteral("A"), false, {}, {})), AgHatasi);
}

} // namespace

} // namespace test_qovi
