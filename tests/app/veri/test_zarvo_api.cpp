#include "app/veri/ag_hatalari.h"
#include "app/veri/zarvo_api.h"
#include "tests/ortak/kotu_sunucu.h"
#include "tests/ortak/sahte_arka_uc.h"
#include "tests/ortak/test_yardim.h"

#include <atomic>
#include <gtest/gtest.h>

namespace test_zarvo_api {

using namespace zarvo;
using namespace std::chrono_literals;
using test::HazirCevap;
using test::tamamla;

namespace {

class ZarvoApiTesti : public ::testing::Test {
protected:
    test::SahteArkaUc arkaUc;
    // Time enough for a loaded machine; the deadline cases use `kisaApi`.
    ZarvoApi api{std::make_shared<AgIstemcisi>(), arkaUc.taban(), 10s};
    ZarvoApi kisaApi{std::make_shared<AgIstemcisi>(), arkaUc.taban(), 1s};
};

TEST_F(ZarvoApiTesti, IstekYoluAnahtariVeGovdesi) {
    struct Durum {
        std::function<QCoro::Task<>(ZarvoApi&)> cagri;
        std::string yontem, hedef, yetki, govde;
    };
    const auto bos = [](auto gorev) -> QCoro::Task<> {
        co_await std::move(gorev);
    };
    const Durum durumlar[] = {
        {[&](ZarvoApi& a) { return bos(a.kayit("PC-1", "tr", "", "1.4.13+50")); }, "POST",
         "/api/zarvo/v1/kayit", "",
         R"({"platform":"windows","surum":"1.4.13+50","cihazModeli":"PC-1","dil":"tr"})"},
        {[&](ZarvoApi& a) { return bos(a.kayit("PC-1", "tr", "iz", "1")); }, "POST", "/api/zarvo/v1/kayit",
         "", R"({"platform":"windows","surum":"1","cihazModeli":"PC-1","dil":"tr","parmakIzi":"iz"})"},
        {[&](ZarvoApi& a) { return bos(a.durumOku("k1", "pt-BR")); }, "GET",
         "/api/zarvo/v1/durum?dil=pt-BR&platform=windows", "Bearer k1", ""},
        {[&](ZarvoApi& a) { return bos(a.durumOku("k1", "", QStringLiteral("a b&c"))); }, "GET",
         "/api/zarvo/v1/durum?platform=windows&kurulum=a%20b%26c", "Bearer k1", ""},
        {[&](ZarvoApi& a) { return a.pinBelirle("k2", "0042"); }, "POST", "/api/zarvo/v1/pin", "Bearer k2",
         R"({"pin":"0042"})"},
        {[&](ZarvoApi& a) { return a.oynatmaHatasiYokla("k"); }, "POST", "/api/zarvo/v1/oynatma-hatasi",
         "Bearer k", ""},
        {[&](ZarvoApi& a) {
             return a.olcumBildir("k", {.gecikmeMs = 12, .listeHataKod = 404, .listeKayit = 5, .surum = "1"});
         },
         "POST", "/api/zarvo/v1/olcum", "Bearer k",
         R"({"listeKayit":5,"listeHataKod":404,"gecikmeMs":12,"surum":"1"})"},
        {[&](ZarvoApi& a) {
             return a.performansBildir("k", {Json::parse(R"({"tur":"acilis","deger":800})")});
         },
         "POST", "/api/zarvo/v1/performans", "Bearer k", R"({"olcumler":[{"tur":"acilis","deger":800}]})"},
        {[&](ZarvoApi& a) { return a.istemciHatasiBildir("k", "katalog", "bozuk", "1"); }, "POST",
         "/api/zarvo/v1/istemci-hatasi", "Bearer k",
         R"({"mesaj":"bozuk","platform":"windows","surum":"1","ekran":"katalog","dosya":""})"},
    };
    for (const auto& d : durumlar) {
        arkaUc.cevapla(d.yontem, QUrl(QString::fromStdString(d.hedef)).path().mid(13).toStdString(), {});
        const auto onceki = arkaUc.istekler().size();
        tamamla(d.cagri(api));
        const auto istekler = arkaUc.istekler();
        ASSERT_EQ(istekler.size(), onceki + 1) << d.hedef;
        const auto& gelen = istekler.back();
        EXPECT_EQ(gelen.yontem, d.yontem);
        EXPECT_EQ(gelen.hedef, d.hedef);
        EXPECT_EQ(gelen.yetki, d.yetki);
        EXPECT_EQ(gelen.icerikTuru, "application/json; charset=utf-8");
        EXPECT_EQ(gelen.govde, d.govde);
    }
}

TEST_F(ZarvoApiTesti, BosRaporlarIstekYapmaz) {
    tamamla(api.olcumBildir("k", {.surum = "1.4.13+50"}));
    tamamla(api.olcumBildir("k", {}));
    tamamla(api.performansBildir("k", {}));
    EXPECT_TRUE(arkaUc.istekler().empty());
}

TEST_F(ZarvoApiTesti, CevapGovdeleriVeHataDurumlari) {
    struct Durum {
        HazirCevap cevap;
        QString beklenenMetin; // empty: success with no playlists
    };
    const Durum durumlar[] = {
        {{200, ""}, {}},
        {{200, "[1,2]"}, {}},
        {{200, "<html>bakım</html>", "text/html"}, {}},
        {{500, R"({"hata":"Sunucu çöktü","kod":"ic_hata"})"}, "ApiHatasi(500, ic_hata): Sunucu çöktü"},
        {{401, "yetkisiz"}, "ApiHatasi(401, ): İşlem tamamlanamadı."},
        {{403, R"({"hata":"http://ad:gizli@x.example/live/ad/gizli/1.ts"})"},
         "ApiHatasi(403, ): http://***@x.example/live/***/***/1.ts"},
        {{200, "{\"kimlik\":\"\xff\"}"}, "MetinCozmeHatasi(utf-8)"},
        {{400, R"({"hata":5})"}, "JsonTurHatasi"},
        {{200, R"({"listeler":{}})"}, "JsonTurHatasi"},
        {{200, "{}", "application/json", 3s}, "AgHatasi: zamanAsimi(127.0.0.1)"},
        // The head in time, then a body that stalls: the whole answer has the same deadline.
        {{200, "{}", "application/json", 0s, 3s}, "AgHatasi: zamanAsimi(127.0.0.1)"},
    };
    for (const auto& d : durumlar) {
        arkaUc.cevapla("GET", "/durum", d.cevap);
        try {
            const bool gecikmeli = d.cevap.gecikme.count() > 0 || d.cevap.govdeGecikmesi.count() > 0;
            const zarvo::Durum durum = tamamla((gecikmeli ? kisaApi : api).durumOku("k", "tr"));
            EXPECT_TRUE(d.beklenenMetin.isEmpty()) << d.cevap.govde;
            EXPECT_TRUE(durum.listeler.empty());
            EXPECT_EQ(durum.ayarlar.yoklamaAraligi, 3600);
        } catch (const MetinliHata& hata) {
            EXPECT_TRUE(hata.metin().startsWith(d.beklenenMetin) && !d.beklenenMetin.isEmpty())
                << hata.metin().toStdString() << " / " << d.cevap.govde;
        }
    }
}

TEST_F(ZarvoApiTesti, ApiHatasiAlanlari) {
    arkaUc.cevapla("POST", "/pin", {409, R"({"hata":"Bayi yönetiyor","kod":"bayi_yonetiminde"})"});
    try {
        tamamla(api.pinBelirle("k", "1234"));
        FAIL();
    } catch (const ApiHatasi& hata) {
        EXPECT_EQ(hata.durumKodu(), 409);
        EXPECT_EQ(hata.kod(), "bayi_yonetiminde");
        EXPECT_EQ(hata.hata(), "Bayi yönetiyor");
    }
}

TEST_F(ZarvoApiTesti, DevirPininBitisi) {
    const QDateTime utc(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC);
    struct Durum {
        std::string govde;
        std::optional<QDateTime> bitis;
        QString pin;
    };
    const Durum durumlar[] = {
        {R"({"bitis":"2030-01-02T03:04:05Z","pin":"123456"})", utc.toLocalTime(), "123456"},
        {R"({"bitis":"20300102T030405Z","pin":"1"})", utc.toLocalTime(), "1"},
        {R"({"bitis":1893553445})", std::nullopt, ""},
        {R"({"bitis":"yarın"})", std::nullopt, ""},
    };
    for (const auto& d : durumlar) {
        arkaUc.cevapla("POST", "/devir-pini", {200, d.govde});
        const DevirPini sonuc = tamamla(api.devirPiniUret("k"));
        EXPECT_EQ(sonuc.bitis, d.bitis) << d.govde;
        if (sonuc.bitis) {
            EXPECT_EQ(sonuc.bitis->timeSpec(), Qt::LocalTime);
        }
        EXPECT_EQ(sonuc.pin, d.pin);
    }
}

// A backend answer past its bound, compressed or not, is refused as too large as it comes, for
// the status poll and for every call that posts, with a body or without one.
TEST(ZarvoApiSiniri, SiniriAsanCevapBuyukDiyeReddedilir) {
    test::TestSunucusu s;
    std::atomic<bool> gzip = false;
    const auto cevapla = [&gzip](const httplib::Request&, httplib::Response& cevap) {
        test::devListeyleCevapla(cevap, std::int64_t(600) * 1024 * 1024, gzip);
    };
    s.sunucu().Get(R"(/.*)", cevapla);
    s.sunucu().Post(R"(/.*)", cevapla);
    s.baslat();
    ZarvoApi api{std::make_shared<AgIstemcisi>(), s.adres(), 30s};
    const auto bos = [](auto gorev) -> QCoro::Task<> {
        co_await std::move(gorev);
    };
    const QString k = QStringLiteral("k");
    struct Cagri {
        std::function<QCoro::Task<>(ZarvoApi&)> cagir;
        const char* ad;
    };
    const Cagri cagrilar[] = {
        {[&](ZarvoApi& a) { return bos(a.durumOku(k, {}, std::nullopt)); }, "durumOku"},
        {[&](ZarvoApi& a) { return bos(a.kayit("PC-1", "tr", "", "1")); }, "kayit"},
        {[&](ZarvoApi& a) { return a.pinBelirle(k, "0042"); }, "pinBelirle"},
        {[&](ZarvoApi& a) { return bos(a.devirPiniUret(k)); }, "devirPiniUret"},
        {[&](ZarvoApi& a) { return a.yetiskinPinIstek(k); }, "yetiskinPinIstek"},
        {[&](ZarvoApi& a) { return a.yetiskinPinSifirlandi(k); }, "yetiskinPinSifirlandi"},
        {[&](ZarvoApi& a) { return a.oynatmaHatasiYokla(k); }, "oynatmaHatasiYokla"},
        {[&](ZarvoApi& a) { return a.olcumBildir(k, {.gecikmeMs = 12}); }, "olcumBildir"},
        {[&](ZarvoApi& a) { return a.performansBildir(k, {Json::parse(R"({"tur":"acilis"})")}); },
         "performansBildir"},
        {[&](ZarvoApi& a) { return a.istemciHatasiBildir(k, "katalog", "bozuk", "1"); },
         "istemciHatasiBildir"},
        {[&](ZarvoApi& a) { return a.kunyeBildir(k, Json::parse(R"({"ad":"x"})")); }, "kunyeBildir"},
    };
    const qint64 once = test::tepeBellek();
    for (const auto& [cagir, ad] : cagrilar) {
        for (const bool sikistirilmis : {false, true}) {
            gzip = sikistirilmis;
            try {
                tamamla(cagir(api));
                ADD_FAILURE() << ad << " " << sikistirilmis;
            } catch (const AgHatasi& hata) {
                ASSERT_TRUE(hata.ariza()) << ad;
                EXPECT_EQ(hata.ariza()->tur(), AgArizaTuru::buyuk) << ad << " " << sikistirilmis;
            }
            // The peak only grows: the first call past the bound is the one named.
            if (test::tepeBellekOlculur) {
                EXPECT_LT(test::tepeBellek() - once, qint64(32) * 1024 * 1024) << ad << " " << sikistirilmis;
            }
        }
    }
    s.durdur();
}

TEST_F(ZarvoApiTesti, KapatildiktanSonraAgHatasi) {
    api.kapat();
    try {
        tamamla(api.yetiskinPinIstek("k"));
        FAIL();
    } catch (const AgHatasi& hata) {
        ASSERT_TRUE(hata.ariza());
        EXPECT_EQ(hata.ariza()->tur(), AgArizaTuru::kapali);
    }
    EXPECT_TRUE(arkaUc.istekler().empty());
}

} // namespace

} // namespace test_zarvo_api
