/*
 * Tests the Xtream panel client in two layers: the pure parsing functions in the xtream namespace,
 * fed literal JSON bodies and recorded corpus answers, and an XtreamIstemcisi driven against a
 * local test HTTP server. The parsing tests pin down how ids, stream addresses, categories,
 * archive days, film and series details, seasons, short EPG and account expiry come out of loosely
 * typed panel JSON. They also check which malformed bodies throw which JSON error. The client
 * tests check the query strings sent and how refused logins and HTTP status codes become errors or
 * empty results. They also check that a failed https connection never falls back to http, and that
 * oversized or trickled answers fail with the right fault kind.
 */
#include "app/icerik/icerik_hatasi.h"
#include "app/icerik/xtream_istemcisi.h"
#include "app/veri/ag_hatalari.h"
#include "app/veri/json_alan.h"
#include "tests/ortak/kotu_sunucu.h"
#include "tests/ortak/sahte_panel.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

namespace test_xtream {

using namespace zarvo;
using test::tamamla;

namespace {

// The account every parsing test builds its expected addresses from: for example, live id 123
// becomes the base, then /live/ad/gizli/123.ts.
const xtream::AkisBilgisi akis{QStringLiteral("http://p.example:8080"), QStringLiteral("ad"),
                               QStringLiteral("gizli")};

// Reads a recorded panel answer from the corpus folder's xtream subfolder; a file that cannot be
// opened yields an empty body instead of failing the test here.
QByteArray corpusDosyasi(const QString& ad) {
    QFile dosya(QDir(test::corpusKlasoru()).filePath(QStringLiteral("xtream/") + ad));
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

TEST(XtreamTaban, SonEklerAtilir) {
    // Each pair is a raw playlist address and the expected base: surrounding spaces, trailing
    // slashes and a trailing player_api.php segment go, while a path before it such as /yol stays.
    const std::pair<const char*, const char*> durumlar[] = {
        {" http://p.example:8080/ ", "http://p.example:8080"},
        {"http://p.example///", "http://p.example"},
        {"http://p.example/player_api.php/", "http://p.example"},
        {"https://p.example/yol/player_api.php", "https://p.example/yol"},
    };
    for (const auto& [adres, taban] : durumlar) {
        EXPECT_EQ(XtreamIstemcisi::tabanAdresi(QString::fromLatin1(adres)), QString::fromLatin1(taban))
            << adres;
    }
}

TEST(XtreamYayinlar, AlanlarVeAdresler) {
    // Both categories have id 5, once as a string and once as a number; the first case expects
    // "Son", so ids match across JSON types and the later entry of a duplicate id is the one kept.
    const QByteArray kategoriler =
        R"([{"category_id":"5","category_name":"Haber"},{"category_id":5,"category_name":"Son"}])";
    struct Durum {
        Bolum bolum;
        const char* oge;
        const char* kimlik;
        const char* adres;
        const char* kategori;
        int arsivGun;
        bool yetiskin;
    };
    // Archive days traced: tv_archive 1 with no duration gives 7; "1" with "3" gives 3; "0" gives
    // 0 despite a duration of 5; a radio item with duration 2.5 gives 7. Films and series without
    // container_extension get .mp4, and a film with a null stream_id falls back to its num, 4.
    const Durum durumlar[] = {
        {Bolum::canli, R"({"stream_id":123,"name":"A","category_id":"5","tv_archive":1})", "123",
         "http://p.example:8080/live/ad/gizli/123.ts", "Son", 7, false},
        {Bolum::canli, R"({"stream_id":"7","tv_archive":"1","tv_archive_duration":"3","is_adult":"1"})", "7",
         "http://p.example:8080/live/ad/gizli/7.ts", "", 3, true},
        {Bolum::canli, R"({"stream_id":8,"tv_archive":"0","tv_archive_duration":5})", "8",
         "http://p.example:8080/live/ad/gizli/8.ts", "", 0, false},
        {Bolum::radyo, R"({"stream_id":9,"tv_archive":1,"tv_archive_duration":2.5})", "9",
         "http://p.example:8080/live/ad/gizli/9.ts", "", 7, false},
        // JSON null reads like a missing key: no "null" ids, categories or extensions.
        {Bolum::film, R"({"stream_id":null,"num":4,"container_extension":null,"category_id":null})", "4",
         "http://p.example:8080/movie/ad/gizli/4.mp4", "", 0, false},
        {Bolum::film, R"({"stream_id":11,"container_extension":"mkv"})", "11",
         "http://p.example:8080/movie/ad/gizli/11.mkv", "", 0, false},
        {Bolum::dizi, R"({"series_id":2,"num":1,"cover":"http://i/c.jpg"})", "2",
         "http://p.example:8080/series/ad/gizli/2.mp4", "", 0, false},
    };
    for (const auto& d : durumlar) {
        // Each item is wrapped in a one-element array because the streams body is a JSON list.
        const auto kanallar = xtream::kanallar(akis, d.bolum, kategoriler, QByteArray("[") + d.oge + "]");
        ASSERT_EQ(kanallar.size(), 1u) << d.oge;
        const Kanal& k = kanallar[0];
        EXPECT_EQ(k.kimlik(), QString::fromLatin1(d.kimlik)) << d.oge;
        EXPECT_EQ(k.adres(), QString::fromLatin1(d.adres)) << d.oge;
        EXPECT_EQ(k.kategori(), QString::fromLatin1(d.kategori)) << d.oge;
        EXPECT_EQ(k.arsivGun(), d.arsivGun) << d.oge;
        EXPECT_EQ(k.yetiskin(), d.yetiskin) << d.oge;
        EXPECT_EQ(k.bolum(), d.bolum);
    }
}

// Items with no id or an empty id are skipped (three in, one out), and an object body where a list
// belongs gives no channels. A list of non-objects throws a type error; text before the JSON or a
// truncated list throws a parse error.
TEST(XtreamYayinlar, KimliksizAtlanirBozukGovdeHataVerir) {
    EXPECT_EQ(xtream::kanallar(akis, Bolum::canli, "[]", R"([{"name":"x"},{"stream_id":""},{"stream_id":1}])")
                  .size(),
              1u);
    EXPECT_TRUE(xtream::kanallar(akis, Bolum::canli, "{}", R"({"user_info":{"auth":1}})").empty());
    EXPECT_THROW(xtream::kanallar(akis, Bolum::canli, "[]", "[1,2]"), JsonTurHatasi);
    EXPECT_THROW(xtream::kanallar(akis, Bolum::canli, "[]", "<br/>Notice: [{}]"), JsonCozmeHatasi);
    EXPECT_THROW(xtream::kanallar(akis, Bolum::canli, "[]", R"([{"stream_id":1})"), JsonCozmeHatasi);
}

TEST(XtreamYayinlar, ParoladakiOzelKarakterlerKodlanir) {
    const xtream::AkisBilgisi ozel{QStringLiteral("http://p"), QStringLiteral("a b"),
                                   QStringLiteral("p/@ ş!")};
    // Credentials are percent-encoded as path segments: space as %20, slash %2F, @ %40 and ş as
    // its UTF-8 bytes %C5%9F, while ! stays literal.
    EXPECT_EQ(xtream::yayinAdresi(ozel, Bolum::canli, "1", ""), "http://p/live/a%20b/p%2F%40%20%C5%9F!/1.ts");
}

TEST(XtreamDetay, FilmBilgisi) {
    // With "info" an empty list, the fields come from movie_data. The description is trimmed, the
    // year is the first part of releasedate, and rating "7" is shown as "7.0". The tmdb value is
    // trimmed to 42, and no backdrop is given, so arkaPlan stays empty.
    const IcerikBilgisi b = xtream::filmBilgisi(
        R"({"info":[],"movie_data":{"description":" Özet ","genre":"Dram","releasedate":"2014-05-01","rating":"7",
            "actors":"A, B","cover_big":"http://i/b.jpg","tmdb":"  42 "}})");
    EXPECT_EQ(b.ozet, "Özet");
    EXPECT_EQ(b.tur, "Dram");
    EXPECT_EQ(b.yil, "2014");
    EXPECT_EQ(b.puan, "7.0");
    EXPECT_EQ(b.oyuncular, "A, B");
    EXPECT_EQ(b.afis, "http://i/b.jpg");
    EXPECT_EQ(b.tmdbId, "42");
    EXPECT_TRUE(b.arkaPlan.isEmpty());

    const IcerikBilgisi kurallar = xtream::filmBilgisi(
        R"({"info":{"plot":"","description":"ikinci","year":"95","rating":"0","tmdb_id":"abc","releasedate":"Yaz 2001"}})");
    EXPECT_EQ(kurallar.ozet, "ikinci");
    EXPECT_EQ(kurallar.yil, "Yaz 2001");
    EXPECT_TRUE(kurallar.puan.isEmpty());
    EXPECT_TRUE(kurallar.tmdbId.isEmpty());

    // A non-object body or empty containers give an empty result; "info" as a string throws a type
    // error, and text that is not JSON throws a parse error.
    EXPECT_TRUE(xtream::filmBilgisi("[]").bosMu());
    EXPECT_TRUE(xtream::filmBilgisi(R"({"info":[],"movie_data":[]})").bosMu());
    EXPECT_THROW(xtream::filmBilgisi(R"({"info":"yok"})"), JsonTurHatasi);
    EXPECT_THROW(xtream::filmBilgisi("yok"), JsonCozmeHatasi);
}

TEST(XtreamDetay, DiziSezonlariSiralanir) {
    // Season keys are strings and sort by number, so "10" comes after "2", and the empty season
    // "3" is dropped. In season "1" the null-id episode is dropped and the non-numeric episode
    // number "x" becomes 0. In season "2" episodes sort by number, b1 before b2, with titles
    // trimmed.
    const auto [bilgi, sezonlar] = xtream::diziBilgisi(akis, R"({"info":[],"episodes":{
        "10":[{"id":"c","episode_num":1}],
        "2":[{"id":"b2","episode_num":"2","title":" İki "},{"id":"b1","episode_num":1,"info":{"duration":"00:40:00"}}],
        "S1":[{"id":"s","container_extension":"mkv"}],
        "1":[{"id":null},{"id":"a","episode_num":"x","info":[]}],
        "3":[]}})");
    EXPECT_TRUE(bilgi.bosMu());
    ASSERT_EQ(sezonlar.size(), 4);
    // "S1" sorts as 0 and takes the next season number in order.
    EXPECT_EQ(sezonlar[0].sezon, 1);
    EXPECT_EQ(sezonlar[0].bolumler[0].kimlik, "s");
    EXPECT_EQ(sezonlar[0].bolumler[0].adres, "http://p.example:8080/series/ad/gizli/s.mkv");
    EXPECT_EQ(sezonlar[1].sezon, 1);
    EXPECT_EQ(sezonlar[1].bolumler.size(), 1);
    EXPECT_EQ(sezonlar[1].bolumler[0].bolumNo, 0);
    EXPECT_EQ(sezonlar[2].sezon, 2);
    EXPECT_EQ(sezonlar[2].bolumler[0].kimlik, "b1");
    EXPECT_EQ(sezonlar[2].bolumler[0].sure, "00:40:00");
    EXPECT_EQ(sezonlar[2].bolumler[1].baslik, "İki");
    EXPECT_EQ(sezonlar[3].sezon, 10);
}

TEST(XtreamAkis, KisaAkis) {
    // The local-time form of start_timestamp 1786752000 in the second listing, which is what the
    // parser must return instead of the panel's text time.
    const QDateTime onSaniye = QDateTime::fromSecsSinceEpoch(1786752000, QTimeZone::utc()).toLocalTime();
    // Titles may arrive base64-encoded and come back decoded, while plain text passes through. The
    // listing whose end precedes its start and the one with a null title and no end are dropped:
    // five in, three out.
    const auto programlar = xtream::kisaAkis(QStringLiteral("42"), R"({"epg_listings":[
        {"title":"SGFiZXJsZXI=","start":"2024-03-01 20:00:00","end":"2024-03-01 21:00:00"},
        {"title":"düz metin","start":"2026-08-15 02:00:00","start_timestamp":"1786752000",
         "end":"2026-08-15 02:30:00","stop_timestamp":1786753800},
        {"title":"","start":"20240301","end":"20240301T210000Z"},
        {"title":"ters","start":"2024-03-01 21:00:00","end":"2024-03-01 20:00:00"},
        {"title":null,"start":"2024-03-01 22:00:00"}]})");
    ASSERT_EQ(programlar.size(), 3);
    EXPECT_EQ(programlar[0].baslik, "Haberler");
    EXPECT_EQ(programlar[0].kanalKimligi, "42");
    EXPECT_EQ(programlar[0].baslangic, QDateTime(QDate(2024, 3, 1), QTime(20, 0)));
    // The moments win over the texts, which are the panel's own local time.
    EXPECT_EQ(programlar[1].baslik, "düz metin");
    EXPECT_EQ(programlar[1].baslangic, onSaniye);
    EXPECT_EQ(programlar[1].bitis, onSaniye.addSecs(1800));
    // Basic ISO forms.
    EXPECT_EQ(programlar[2].baslangic, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    // An end with a trailing Z is read as UTC, whereas the bare date 20240301 is local midnight.
    EXPECT_EQ(programlar[2].bitis, QDateTime(QDate(2024, 3, 1), QTime(21, 0), Qt::UTC));
    // Null listings give an empty list, while an HTML body throws a parse error.
    EXPECT_TRUE(xtream::kisaAkis("1", R"({"epg_listings":null})").isEmpty());
    EXPECT_THROW(xtream::kisaAkis("1", "<html>"), JsonCozmeHatasi);
}

TEST(XtreamHesap, Bitis) {
    // exp_date is a seconds-since-epoch string turned into local time.
    EXPECT_EQ(xtream::hesapBitisi(R"({"user_info":{"exp_date":"1924992000"}})"),
              QDateTime::fromSecsSinceEpoch(1924992000, QTimeZone::utc()).toLocalTime());
    // An empty, null or zero exp_date, a body without user_info, a list body and even non-JSON
    // text all mean no known expiry; only a user_info of the wrong type throws.
    for (const char* govde : {R"({"user_info":{"exp_date":""}})", R"({"user_info":{"exp_date":null}})",
                              R"({"user_info":{"exp_date":0}})", R"({})", "[]", "<html>"}) {
        EXPECT_EQ(xtream::hesapBitisi(govde), std::nullopt) << govde;
    }
    EXPECT_THROW(xtream::hesapBitisi(R"({"user_info":"x"})"), JsonTurHatasi);
}

TEST(XtreamCorpus, GercekCevaplarOkunur) {
    // Runs only when a corpus folder of recorded real answers is configured. The checks are loose
    // invariants such as a non-empty id and name, no literal "null" category and addresses under
    // the series path.
    if (test::corpusKlasoru().isEmpty()) {
        GTEST_SKIP() << "no corpus";
    }
    const auto diziler = xtream::kanallar(
        akis, Bolum::dizi,
        corpusDosyasi("tellytv__go.xtream-codes__testData__hellraiser__get_live_categories.json"),
        corpusDosyasi("tellytv__go.xtream-codes__testData__iris__get_series.json"));
    ASSERT_FALSE(diziler.empty());
    for (const Kanal& k : diziler) {
        EXPECT_FALSE(k.kimlik().isEmpty());
        EXPECT_FALSE(k.ad().isEmpty());
        EXPECT_FALSE(k.kategori().contains(QLatin1String("null")));
        EXPECT_TRUE(k.adres().startsWith(QLatin1String("http://p.example:8080/series/ad/gizli/")));
    }
    const auto [bilgi, sezonlar] = xtream::diziBilgisi(
        akis, corpusDosyasi("adriebaselmans__xstreamflex__tests__fixtures__series_info.json"));
    EXPECT_EQ(bilgi.yil, "2018");
    EXPECT_EQ(bilgi.puan, "8.1");
    ASSERT_EQ(sezonlar.size(), 2);
    EXPECT_EQ(sezonlar[0].bolumler.size(), 2);
    const IcerikBilgisi film =
        xtream::filmBilgisi(corpusDosyasi("panelr__panelr-for-iptvboss__tests__fixtures__get_vod_info.json"));
    EXPECT_EQ(film.tur, "Comedy");
    EXPECT_EQ(film.tmdbId, "949838");
    EXPECT_FALSE(film.ozet.isEmpty());
    EXPECT_EQ(
        xtream::kisaAkis("1", corpusDosyasi("adriebaselmans__xstreamflex__tests__fixtures__short_epg.json"))
            .value(0)
            .baslik,
        "Nieuws");
    for (const char* ad : {"tellytv__go.xtream-codes__testData__eternal__auth.json",
                           "tellytv__go.xtream-codes__testData__hellraiser__auth.json"}) {
        // Both recorded logins must read as accepted; the expiry result is ignored, since the only
        // check is that parsing them does not throw.
        EXPECT_FALSE(xtream::girisReddi(corpusDosyasi(ad))) << ad;
        xtream::hesapBitisi(corpusDosyasi(ad));
    }
}

class XtreamIstemciTesti : public ::testing::Test {
protected:
    // The server is started in the body, after the fake panel has registered itself on it; the
    // panel's password needs the same encoding as the stream tests.
    XtreamIstemciTesti() : panel(sunucu.sunucu(), "ad", "p/@ ş") { sunucu.baslat(); }
    CalmaListesi liste(const char* parola = "p/@ ş") {
        CalmaListesi l;
        l.tur = ListeTuru::xtream;
        // The address ends in "/player_api.php/" so the client must strip it back to the base
        // before building requests.
        l.adres = sunucu.adres(QStringLiteral("/player_api.php/"));
        l.kullanici = QStringLiteral("ad");
        l.parola = QString::fromUtf8(parola);
        return l;
    }
    test::TestSunucusu sunucu;
    test::SahtePanel panel;
    AgIstemcisi ag;
};

TEST_F(XtreamIstemciTesti, BolumOkunurSorguFormKodlu) {
    panel.cevapla("get_live_categories", R"([{"category_id":"1","category_name":"Haber"}])");
    panel.cevapla("get_live_streams", R"([{"stream_id":5,"name":"Bir","category_id":"1"}])");
    XtreamIstemcisi istemci(liste(), ag);
    const auto kanallar = tamamla(istemci.kanallariOku(Bolum::canli));
    ASSERT_EQ(kanallar.size(), 1u);
    EXPECT_EQ(kanallar[0].kategori(), "Haber");
    EXPECT_EQ(kanallar[0].adres(), sunucu.adres("/live/ad/p%2F%40%20%C5%9F/5.ts"));
    const auto sorgular = panel.sorgular();
    ASSERT_EQ(sorgular.size(), 2u);
    // In the query string the password is form-encoded, with space as +, unlike the %20 used in
    // stream paths. Categories are asked before streams, giving exactly two requests in that
    // order.
    EXPECT_EQ(sorgular[0], "username=ad&password=p%2F%40+%C5%9F&action=get_live_categories");
    EXPECT_EQ(sorgular[1], "username=ad&password=p%2F%40+%C5%9F&action=get_live_streams");
}

TEST_F(XtreamIstemciTesti, ReddedilenGirisBosBolumSayilmaz) {
    // The panel answers the wrong password with each body; both auth 0 and an empty list must
    // surface as a refused login from the provider, never as an empty film section.
    for (const char* ret : {R"({"user_info":{"auth":0}})", "[]"}) {
        panel.reddet(ret);
        XtreamIstemcisi istemci(liste("yanlis"), ag);
        try {
            tamamla(istemci.kanallariOku(Bolum::film));
            ADD_FAILURE() << ret;
        } catch (const IcerikHatasi& hata) {
            EXPECT_TRUE(hata.reddedildi()) << ret;
            EXPECT_EQ(hata.kaynak(), HataKaynagi::saglayici);
        }
    }
    // A known account whose section is really empty stays a success.
    XtreamIstemcisi istemci(liste(), ag);
    EXPECT_TRUE(tamamla(istemci.kanallariOku(Bolum::dizi)).empty());
}

TEST_F(XtreamIstemciTesti, HataDurumlari) {
    // A 404 on a section list throws an AgHatasi with no fault object but with the status and a
    // user-facing reason. A failing detail, short EPG or account request answers 500, 503 or 403,
    // which become empty results instead; the empty action is the account request.
    panel.cevapla("get_vod_categories", "yok", 404);
    panel.cevapla("get_vod_info", "{}", 500);
    panel.cevapla("get_short_epg", "{}", 503);
    panel.cevapla("", "{}", 403);
    XtreamIstemcisi istemci(liste(), ag);
    try {
        tamamla(istemci.kanallariOku(Bolum::film));
        ADD_FAILURE();
    } catch (const AgHatasi& hata) {
        EXPECT_FALSE(hata.ariza());
        EXPECT_EQ(hata.durumKodu(), 404);
        EXPECT_EQ(hata.nedenMetni(), "Sağlayıcı 404 döndü");
    }
    EXPECT_TRUE(tamamla(istemci.filmBilgisi("1")).bosMu());
    EXPECT_TRUE(tamamla(istemci.kisaAkisOku("1")).isEmpty());
    EXPECT_EQ(tamamla(istemci.hesapBitisi()), std::nullopt);
}

TEST_F(XtreamIstemciTesti, DetaylarKimlikleIstenir) {
    // The panel key pairs the action with the requested id, so only a request for series 77 gets
    // this body.
    panel.cevapla("get_series_info:77",
                  R"({"info":[],"episodes":{"1":[{"id":"e1","container_extension":"mkv"}]}})");
    XtreamIstemcisi istemci(liste(), ag);
    const auto [bilgi, sezonlar] = tamamla(istemci.diziBilgisi("77"));
    ASSERT_EQ(sezonlar.size(), 1);
    // The episode address uses the path-encoded password and the episode's own extension.
    EXPECT_EQ(sezonlar[0].bolumler[0].adres, sunucu.adres("/series/ad/p%2F%40%20%C5%9F/e1.mkv"));
    EXPECT_TRUE(tamamla(istemci.hesapBitisi()).has_value());
}

TEST_F(XtreamIstemciTesti, HttpsHatasiHttpyeDusmez) {
    CalmaListesi l = liste();
    // The scheme becomes https while the test server speaks plain http, so the TLS handshake must
    // fail.
    l.adres.replace(QStringLiteral("http://"), QStringLiteral("https://"));
    XtreamIstemcisi istemci(l, ag);
    try {
        tamamla(istemci.kanallariOku(Bolum::canli));
        ADD_FAILURE();
    } catch (const AgHatasi& hata) {
        ASSERT_TRUE(hata.ariza());
        EXPECT_EQ(hata.ariza()->tur(), AgArizaTuru::tls);
        // The error text must not carry both the user name and the word password, meaning no
        // request URL with credentials leaks into it.
        EXPECT_FALSE(hata.metin().contains(QLatin1String("ad")) &&
                     hata.metin().contains(QLatin1String("password")));
    }
    // No query reached the panel, proving no retry over http; stream addresses keep the https
    // base.
    EXPECT_TRUE(panel.sorgular().empty());
    EXPECT_TRUE(istemci.yayinAdresi(Bolum::canli, "1", "").startsWith(QLatin1String("https://")));
}

// A panel whose every answer the test writes itself, and an account on it. What its handler uses
// is declared before it, so the server stops before that goes.
struct YazilanPanel {
    explicit YazilanPanel(httplib::Server::Handler cevapla) {
        // The handler is registered before the server starts, and the playlist points at the plain
        // endpoint with password p.
        sunucu.sunucu().Get("/player_api.php", std::move(cevapla));
        sunucu.baslat();
        liste.tur = ListeTuru::xtream;
        liste.adres = sunucu.adres(QStringLiteral("/player_api.php"));
        liste.kullanici = QStringLiteral("ad");
        liste.parola = QStringLiteral("p");
    }
    test::TestSunucusu sunucu;
    CalmaListesi liste;
    AgIstemcisi ag;
};

// Every answer kind has a bound near its real size: a body past it, compressed or not, is
// refused as too large as it comes, and the app never holds more than that bound of it.
TEST(XtreamCevapSiniri, SiniriAsanCevapBuyukDiyeReddedilir) {
    // Guards devEylem and gzip, which the server thread reads while the test thread switches them
    // between cases.
    std::mutex kilit;
    std::string devEylem;
    bool gzip = false;
    YazilanPanel panel([&](const httplib::Request& istek, httplib::Response& cevap) {
        std::lock_guard k(kilit);
        // Only the action under test gets the huge body; every other action answers an empty list,
        // so steps before it, such as categories before streams, succeed.
        if (istek.get_param_value("action") == devEylem) {
            // Past the client's general bound too.
            test::devListeyleCevapla(cevap, std::int64_t(600) * 1024 * 1024, gzip);
        } else {
            cevap.set_content("[]", "application/json");
        }
    });
    XtreamIstemcisi istemci(panel.liste, panel.ag);
    const struct {
        std::string eylem;
        std::function<void()> oku;
    } durumlar[] = {
        {"",
         [&] {
             tamamla(istemci.hesapBitisi());
         }},
        {"get_short_epg",
         [&] {
             tamamla(istemci.kisaAkisOku(QStringLiteral("1")));
         }},
        {"get_vod_info",
         [&] {
             tamamla(istemci.filmBilgisi(QStringLiteral("1")));
         }},
        {"get_series_info",
         [&] {
             tamamla(istemci.diziBilgisi(QStringLiteral("1")));
         }},
        {"get_vod_categories",
         [&] {
             tamamla(istemci.kanallariOku(Bolum::film));
         }},
        {"get_live_streams",
         [&] {
             tamamla(istemci.kanallariOku(Bolum::canli));
         }},
        {"get_series",
         [&] {
             tamamla(istemci.kanallariOku(Bolum::dizi));
         }},
    };
    // Peak memory before any case, so each case can bound how much the oversized bodies added.
    const qint64 once = test::tepeBellek();
    for (const auto& d : durumlar) {
        // Each action is tried plain and gzip-compressed, so the bound must also hold on the
        // decompressed size.
        for (const bool sikistirilmis : {false, true}) {
            {
                std::lock_guard k(kilit);
                devEylem = d.eylem;
                gzip = sikistirilmis;
            }
            const std::string ad = d.eylem + (sikistirilmis ? " gzip" : " plain");
            try {
                d.oku();
                ADD_FAILURE() << ad;
            } catch (const AgHatasi& hata) {
                ASSERT_TRUE(hata.ariza()) << ad;
                EXPECT_EQ(hata.ariza()->tur(), AgArizaTuru::buyuk) << ad;
            }
            // The largest bound, a stream list's, with room for how the body grows.
            if (test::tepeBellekOlculur) {
                EXPECT_LT(test::tepeBellek() - once, qint64(160) * 1024 * 1024) << ad;
            }
        }
    }
}

// The client's deadline holds for the whole answer: a panel that trickles its body, a byte at a
// time well inside any inactivity limit, cannot stretch it.
TEST(XtreamSuresi, CevabinTamamiSureyiAsarsaZamanAsimi) {
    using namespace std::chrono_literals;
    // The trickle sleeps on the server, so a stop cuts it short.
    YazilanPanel panel([&panel](const httplib::Request&, httplib::Response& cevap) {
        // Sends 100 one-byte chunks 50 ms apart, about 5 seconds in all, far past the 300 ms
        // deadline, while no single gap is long.
        cevap.set_chunked_content_provider("application/octet-stream",
                                           [&panel, kalan = 100](size_t, httplib::DataSink& hedef) mutable {
                                               // After the hundredth chunk the provider ends the
                                               // body normally.
                                               if (kalan-- == 0) {
                                                   hedef.done();
                                                   return true;
                                               }
                                               // When uyu returns false because the server is
                                               // stopping, the write is skipped and the false ends
                                               // the response.
                                               return panel.sunucu.uyu(50ms) && hedef.write(" ", 1);
                                           });
    });
    // The third argument is the client's deadline, short enough that the trickle must exceed it.
    XtreamIstemcisi istemci(panel.liste, panel.ag, 300ms);
    try {
        tamamla(istemci.kanallariOku(Bolum::canli));
        ADD_FAILURE();
    } catch (const AgHatasi& hata) {
        ASSERT_TRUE(hata.ariza());
        EXPECT_EQ(hata.ariza()->tur(), AgArizaTuru::zamanAsimi);
    }
}

} // namespace

} // namespace test_xtream
