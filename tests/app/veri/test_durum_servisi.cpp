/*
 * Exercises DurumServisi against a fake HTTP backend, with an in-memory secure store and an ini
 * preference file in a temporary folder. The tests cover registration, the status poll and the
 * access state it leads to, and the poll period. They also cover how performance reports are
 * batched, reports that are sent once per value, and the masking of credentials. Most tests drive
 * the service step by step through baslat and yokla. The kisaServis variant shortens the service's
 * second so that its timers fire within a test.
 */
#include "app/veri/durum_servisi.h"
#include "platform/kirpma.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/sahte_arka_uc.h"
#include "tests/ortak/test_yardim.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_durum_servisi {

using namespace zarvo;
using namespace std::chrono_literals;
using test::HazirCevap;
using test::tamamla;

namespace {

// One xtream playlist whose password must never leak, and a poll interval of 120. The tests expect
// that interval back as a 120 s period, or as 120 ms when a second lasts 1 ms.
const char* listeliDurum = R"({"kimlik": "c1", "ayarlar": {"yoklamaAraligi": 120},
    "listeler": [{"kimlik": "x", "tur": "xtream", "kullanici": "ali", "parola": "gizli-parola"}]})";

class DurumServisiTesti : public ::testing::Test {
protected:
    test::SahteArkaUc arkaUc;
    QTemporaryDir klasor;
    QString dosya = klasor.filePath(QStringLiteral("tercihler.ini"));
    std::shared_ptr<test::BellekGuvenliDepo> guvenli = std::make_shared<test::BellekGuvenliDepo>();
    std::shared_ptr<TercihDeposu> tercihler = std::make_shared<TercihDeposu>(dosya);

    // An empty taban means the fake backend. Tests pass an address on port 1 to get a backend that
    // cannot be reached; the request timeout is 2 s in both cases.
    std::unique_ptr<DurumServisi> servis(const QString& taban = {}) {
        return test::denemeDurumServisi(taban.isEmpty() ? arkaUc.taban() : taban, 2s, guvenli, tercihler);
    }
    // Its seconds last `saniye`, so that its periods pass in a test's time.
    std::unique_ptr<DurumServisi> kisaServis(std::chrono::milliseconds saniye,
                                             std::chrono::milliseconds zamanAsimi = 2s) {
        return test::denemeDurumServisi(arkaUc.taban(), zamanAsimi, guvenli, tercihler, saniye);
    }
    // Tests that call this start as an already registered device holding key k1.
    void kayitli() { guvenli->degerler.insert(QStringLiteral("zarvo_cihaz_anahtari"), QStringLiteral("k1")); }
    std::vector<test::GelenIstek> istekler(const std::string& yol) const {
        std::vector<test::GelenIstek> bulunan;
        for (const auto& i : arkaUc.istekler()) {
            // A prefix match on the path, so a query string after it still counts, and so does any
            // longer path that begins with it.
            if (i.hedef.rfind("/api/zarvo/v1" + yol, 0) == 0) {
                bulunan.push_back(i);
            }
        }
        return bulunan;
    }
    QByteArray dosyaIcerigi() const {
        QFile f(dosya);
        // Empty while the preferences file has not been written yet, which the wait for
        // kunye_ozeti relies on.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(DurumServisiTesti, IlkCalistirmaKaydolurYoklarVeBildirir) {
    arkaUc.cevapla("POST", "/kayit", {200, R"({"kimlik": "c1", "anahtar": "k1"})"});
    arkaUc.cevapla("GET", "/durum", {200, listeliDurum});
    // Ready answers for every report path the service may post to during this run.
    for (const char* yol : {"/kunye", "/pin", "/performans", "/istemci-hatasi", "/olcum"}) {
        arkaUc.cevapla("POST", yol, {});
    }
    auto s = servis();
    tamamla(s->baslat());

    EXPECT_EQ(s->erisim(), Erisim::acik);
    EXPECT_EQ(s->kimlik(), QStringLiteral("c1"));
    EXPECT_EQ(guvenli->degerler.value(QStringLiteral("zarvo_cihaz_anahtari")), QStringLiteral("k1"));
    EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(120s));
    ASSERT_EQ(istekler("/kayit").size(), 1u);
    // The version and the device model must appear side by side, in this order, in the
    // registration body.
    EXPECT_NE(istekler("/kayit")[0].govde.find(R"("surum":"1.4.13","cihazModeli":"Windows 11 Pro")"),
              std::string::npos);
    EXPECT_NE(istekler("/kayit")[0].govde.find(R"("parmakIzi":"mk-1")"), std::string::npos);
    ASSERT_EQ(istekler("/durum").size(), 1u);
    EXPECT_EQ(istekler("/durum")[0].yetki, "Bearer k1");
    // The identity summary reaches the preferences file after baslat returns, hence a wait instead
    // of a direct check.
    ASSERT_TRUE(
        test::bekle([&] { return !dosyaIcerigi().isEmpty() && dosyaIcerigi().contains("kunye_ozeti"); }));

    EXPECT_EQ(tamamla(s->cihazPiniBelirle(QStringLiteral("123456"))), std::nullopt);
    // Nineteen measurements only start the batch timer. The twentieth sends the batch of 20 at
    // once and stops the timer. That last one carries a URL with a user and password, which the
    // later loop checks never reaches a body.
    for (int i = 0; i < 19; ++i) {
        s->performansBildir(QStringLiteral("acilis"), i, QString());
    }
    EXPECT_TRUE(s->olcumZamanlayicisiCalisiyor());
    s->performansBildir(QStringLiteral("oturum"), 1, QStringLiteral("http://ali:p@h.tv/live/ali/p/1.ts"));
    ASSERT_TRUE(test::bekle([&] { return istekler("/performans").size() == 1; }));
    EXPECT_FALSE(s->olcumZamanlayicisiCalisiyor());
    const Json paket = Json::parse(istekler("/performans")[0].govde);
    EXPECT_EQ(paket["olcumler"].size(), 20u);

    const QString hata = QStringLiteral("could not open http://h.tv/player_api.php?username=ali&password=p");
    // The same error sent twice, and the same sync report of 42 sent twice, each leave one request
    // only.
    tamamla(s->uygulamaHatasiBildir(hata, QStringLiteral("katalog")));
    tamamla(s->uygulamaHatasiBildir(hata, QStringLiteral("katalog")));
    tamamla(s->esitlemeBildir(QString(), 42));
    tamamla(s->esitlemeBildir(QString(), 42));
    ASSERT_EQ(istekler("/istemci-hatasi").size(), 1u);
    EXPECT_EQ(istekler("/olcum").size(), 1u);

    // No credential reaches a report or the preferences.
    for (const auto& istek : arkaUc.istekler()) {
        for (const char* gizli : {"password=p", "ali:p", "/ali/p/", "gizli-parola"}) {
            EXPECT_EQ(istek.govde.find(gizli), std::string::npos) << istek.hedef << " " << gizli;
        }
    }
    // The ini file must hold none of these: the device key, the playlist password, or the device
    // PIN set above.
    for (const char* gizli : {"k1", "gizli-parola", "123456"}) {
        EXPECT_FALSE(dosyaIcerigi().contains(gizli)) << gizli;
    }
    s->dispose();
}

TEST_F(DurumServisiTesti, BasarisizKayitDonmeyiBitirir) {
    struct Durum {
        const char* ad;
        HazirCevap kayit;
        bool agYok;
        bool kilitli;
    };
    // Each case ends registration a different way: a missing key, a key that is not a string, an
    // undecodable body, an error status, an unreachable backend, or a key that cannot be stored.
    const Durum durumlar[] = {
        {"answer without a key", {200, R"({"kimlik": "c1"})"}, false, false},
        {"key of another type", {200, R"({"kimlik": "c1", "anahtar": 5})"}, false, false},
        {"undecodable answer", {200, "{\"anahtar\": \"\xff\"}"}, false, false},
        {"error status", {500, R"({"hata": "x"})"}, false, false},
        {"no network", {}, true, false},
        {"locked store", {200, R"({"kimlik": "c1", "anahtar": "k1"})"}, false, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // One store is shared by all cases, so it is emptied and its lock set anew for each case.
        guvenli->degerler.clear();
        guvenli->kilitli = d.kilitli;
        arkaUc.cevapla("POST", "/kayit", d.kayit);
        auto s = servis(d.agYok ? QStringLiteral("http://127.0.0.1:1/api/zarvo/v1") : QString());
        int bildirim = 0;
        QObject::connect(s.get(), &DurumServisi::degisti, [&] { ++bildirim; });
        tamamla(s->baslat());
        EXPECT_EQ(s->erisim(), Erisim::kayitYapilamadi);
        // Whatever the failure, at least one change signal must reach listeners and the period
        // falls to 20 s.
        EXPECT_GE(bildirim, 1);
        EXPECT_FALSE(guvenli->degerler.contains(QStringLiteral("zarvo_cihaz_anahtari")));
        EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(20s));
    }
}

TEST_F(DurumServisiTesti, BozukDurumCevabiYoklamayiBitirmez) {
    kayitli();
    // A poll interval given as a string makes the whole answer unusable: access becomes
    // kayitYapilamadi with the 20 s period. Even so, a later good answer opens access again.
    arkaUc.cevapla("GET", "/durum", {200, R"({"ayarlar": {"yoklamaAraligi": "60"}})"});
    auto s = servis();
    tamamla(s->baslat());
    EXPECT_EQ(s->erisim(), Erisim::kayitYapilamadi);
    EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(20s));

    arkaUc.cevapla("GET", "/durum", {200, listeliDurum});
    tamamla(s->yokla());
    EXPECT_EQ(s->erisim(), Erisim::acik);
}

TEST_F(DurumServisiTesti, IkinciRetCihaziTanimaz) {
    kayitli();
    arkaUc.cevapla("GET", "/durum", {401, "yetkisiz"});
    arkaUc.cevapla("POST", "/kayit", {200, R"({"kimlik": "c2", "anahtar": "k2"})"});
    auto s = servis();
    tamamla(s->baslat());
    EXPECT_EQ(s->erisim(), Erisim::cihazTaninmadi);
    // Trace: the stored key gets 401, and the service registers once (c2/k2). It polls again and
    // gets 401 again, giving 1 registration and 2 status requests. A later poll does not register
    // again.
    EXPECT_EQ(istekler("/kayit").size(), 1u);
    EXPECT_EQ(istekler("/durum").size(), 2u);
    tamamla(s->yokla());
    EXPECT_EQ(s->erisim(), Erisim::cihazTaninmadi);
    EXPECT_EQ(istekler("/kayit").size(), 1u);
}

TEST_F(DurumServisiTesti, TaninmayanCihazDurumVarkenSonrakiYoklamadaAcilir) {
    struct Durum {
        const char* ad;
        HazirCevap cevap;
    };
    const Durum durumlar[] = {
        {"answered", {200, listeliDurum}},
        {"error status", {500, R"({"hata": "x"})"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        guvenli->degerler.clear();
        kayitli();
        // A cached status is present, yet the two refusals still give cihazTaninmadi. The next
        // poll must open access whether the backend answers with the status or with 500.
        guvenli->degerler.insert(QStringLiteral("zarvo_son_durum"), QString::fromUtf8(listeliDurum));
        arkaUc.cevapla("GET", "/durum", {401, "yetkisiz"});
        arkaUc.cevapla("POST", "/kayit", {200, R"({"kimlik": "c2", "anahtar": "k2"})"});
        auto s = servis();
        tamamla(s->baslat());
        ASSERT_EQ(s->erisim(), Erisim::cihazTaninmadi);
        arkaUc.cevapla("GET", "/durum", d.cevap);
        tamamla(s->yokla());
        EXPECT_EQ(s->erisim(), Erisim::acik);
        s->dispose();
    }
}

TEST_F(DurumServisiTesti, HerHataYoklamayiBitirirSonrakiZamanindaGelir) {
    kayitli();
    arkaUc.cevapla("GET", "/durum", {200, listeliDurum});
    // Storing the status fails with an error of no kind the store declares.
    guvenli->arizaliAnahtar = QStringLiteral("zarvo_son_durum");
    auto s = kisaServis(1ms);
    tamamla(s->baslat());
    EXPECT_EQ(s->erisim(), Erisim::acik);
    EXPECT_EQ(s->yoklamaPeriyodu(), 120ms);
    EXPECT_TRUE(test::bekle([&] { return istekler("/durum").size() >= 3; }));
    s->dispose();
}

TEST_F(DurumServisiTesti, OlcumlerAltmisSaniyeBeklerBasarisizPaketAtilir) {
    kayitli();
    arkaUc.cevapla("POST", "/performans", {});
    // Each of the service's seconds lasts 5 ms here, so its 60 s wait for a batch takes about 300
    // ms.
    auto s = kisaServis(5ms);
    const auto paket = [&](size_t i) {
        return Json::parse(istekler("/performans").at(i).govde)["olcumler"];
    };
    QElapsedTimer sure;
    sure.start();
    s->performansBildir(QStringLiteral("acilis"), 1, QString());
    s->performansBildir(QStringLiteral("acilis"), 2, QString());
    ASSERT_TRUE(test::bekle([&] { return istekler("/performans").size() == 1; }));
    // 60 of its seconds, less the 5 % a coarse timer may fire early; both in one batch.
    EXPECT_GE(sure.elapsed(), 285);
    EXPECT_EQ(paket(0).size(), 2u);

    // A batch the backend refused is not sent again with the next one.
    arkaUc.cevapla("POST", "/performans", {500, R"({"hata": "x"})"});
    s->performansBildir(QStringLiteral("takilma"), 3, QString());
    // performansHemenGonder sends without waiting for the timer. The 500 set above makes this
    // second batch a refused one.
    s->performansHemenGonder();
    ASSERT_TRUE(test::bekle([&] { return istekler("/performans").size() == 2; }));
    arkaUc.cevapla("POST", "/performans", {});
    s->performansBildir(QStringLiteral("oturum"), 4, QString());
    s->performansHemenGonder();
    ASSERT_TRUE(test::bekle([&] { return istekler("/performans").size() == 3; }));
    // Trace: batch 1 held 2 measurements, and batch 2 held takilma and was refused. Batch 3 holds
    // only oturum, so the refused measurement was dropped rather than carried over.
    ASSERT_EQ(paket(2).size(), 1u);
    EXPECT_EQ(paket(2)[0]["tur"], "oturum");
    s->dispose();
}

TEST_F(DurumServisiTesti, AgdanDonmeyenBildirimSonrakiFirsattaYenidenGider) {
    struct Durum {
        const char* ad;
        HazirCevap cevap;
        size_t gonderim; // each report, sent twice in a row
    };
    // With a 200 ms timeout and an answer delayed 1 s, the report counts as undelivered and goes
    // out again on the next call: two requests for two calls. A 500 is an answer, so the repeat is
    // held back: one request.
    const Durum durumlar[] = {
        {"no answer in time", {200, "{}", "application/json", 1s}, 2},
        {"error status", {500, R"({"hata": "x"})"}, 1},
    };
    kayitli();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        arkaUc.cevapla("POST", "/olcum", d.cevap);
        // One-second seconds keep the timers out of the way; the second argument is the 200 ms
        // request timeout.
        auto s = kisaServis(1s, 200ms);
        // The backend's request log outlives each service, so counts are taken as differences from
        // before the case.
        const size_t once = istekler("/olcum").size();
        tamamla(s->esitlemeBildir(QString(), 42));
        tamamla(s->esitlemeBildir(QString(), 42));
        EXPECT_EQ(istekler("/olcum").size() - once, d.gonderim);
        tamamla(s->oynatmaBildir());
        tamamla(s->oynatmaBildir());
        // oynatmaBildir follows the same rule as esitlemeBildir, so the total doubles.
        EXPECT_EQ(istekler("/olcum").size() - once, 2 * d.gonderim);
    }
}

TEST_F(DurumServisiTesti, DevirPiniBitissizseYarimSaatSikYoklarBosPinBeklemez) {
    kayitli();
    arkaUc.cevapla("GET", "/durum", {200, listeliDurum});
    arkaUc.cevapla("POST", "/devir-pini", {200, R"({"pin": ""})"});
    auto s = kisaServis(1ms);
    tamamla(s->baslat());
    ASSERT_EQ(s->yoklamaPeriyodu(), 120ms);
    // An empty PIN still comes back as a value, but it leaves the period at the status's 120 ms.
    const auto bos = tamamla(s->devirPiniUret());
    ASSERT_TRUE(bos.has_value());
    EXPECT_TRUE(bos->pin.isEmpty());
    EXPECT_EQ(s->yoklamaPeriyodu(), 120ms);

    // Without an end: every 20 of its seconds for 1800 of them, then the status's period again.
    arkaUc.cevapla("POST", "/devir-pini", {200, R"({"pin": "482913"})"});
    QElapsedTimer sure;
    sure.start();
    const auto pin = tamamla(s->devirPiniUret());
    ASSERT_TRUE(pin.has_value());
    EXPECT_EQ(pin->pin, QStringLiteral("482913"));
    EXPECT_FALSE(pin->bitis.has_value());
    // 20 ms is 20 of the service's seconds. The fast polling lasts 1800 of them, about 1.8 s, so a
    // return to 120 ms no sooner than 1800 ms proves the span.
    EXPECT_EQ(s->yoklamaPeriyodu(), 20ms);
    ASSERT_TRUE(test::bekle([&] { return s->yoklamaPeriyodu() == 120ms; }, 20s));
    EXPECT_GE(sure.elapsed(), 1800);
    EXPECT_GT(istekler("/durum").size(), 2u);
    s->dispose();
}

TEST_F(DurumServisiTesti, SeciliListeYoksaIlkVarsayilanYoksaIlki) {
    struct Durum {
        const char* ad;
        const char* listeler;
        const char* secilen;  // null: none chosen
        const char* beklenen; // null: none
    };
    // Expected picks: a chosen list that still exists stays. If it is gone or none was chosen, the
    // first list marked varsayilan wins (b before c). With no default, the first list wins; with
    // no lists, there is none.
    const Durum durumlar[] = {
        {"chosen", R"([{"kimlik": "a"}, {"kimlik": "b", "varsayilan": true}, {"kimlik": "c"}])", "c", "c"},
        {"chosen one gone", R"([{"kimlik": "a"}, {"kimlik": "b", "varsayilan": true},
                               {"kimlik": "c", "varsayilan": true}])",
         "x", "b"},
        {"none chosen", R"([{"kimlik": "a"}, {"kimlik": "b", "varsayilan": true}])", nullptr, "b"},
        {"no default", R"([{"kimlik": "a"}, {"kimlik": "b"}])", "x", "a"},
        {"no playlist", "[]", "a", nullptr},
    };
    kayitli();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        arkaUc.cevapla("GET", "/durum", {200, std::string(R"({"listeler": )") + d.listeler + "}"});
        auto s = servis();
        if (d.secilen) {
            CalmaListesi secilen;
            secilen.kimlik = QString::fromLatin1(d.secilen);
            // The choice is made before the poll, so yokla resolves it against the lists in the
            // answer.
            tamamla(s->listeSec(secilen));
        }
        tamamla(s->yokla());
        const auto liste = s->seciliListe();
        EXPECT_EQ(liste ? liste->kimlik.toStdString() : "-", d.beklenen ? d.beklenen : "-");
    }
}

TEST_F(DurumServisiTesti, OnbellekliDurumAgsizAcikKalir) {
    kayitli();
    guvenli->degerler.insert(QStringLiteral("zarvo_son_durum"), QString::fromUtf8(listeliDurum));
    auto s = servis(QStringLiteral("http://127.0.0.1:1/api/zarvo/v1"));
    std::vector<Erisim> gorulen;
    QObject::connect(s.get(), &DurumServisi::degisti, [&] { gorulen.push_back(s->erisim()); });
    tamamla(s->baslat());
    // There are at least two notifications. The first comes from the cached status and is already
    // acik. Then comes the outcome of the unreachable poll, which keeps access open while
    // cevrimici reports false.
    ASSERT_GE(gorulen.size(), 2u);
    EXPECT_EQ(gorulen.front(), Erisim::acik);
    EXPECT_EQ(s->erisim(), Erisim::acik);
    EXPECT_FALSE(s->cevrimici());
    EXPECT_EQ(s->seciliListe()->kimlik, QStringLiteral("x"));
}

TEST_F(DurumServisiTesti, YetiskinPiniUygulanincaOnaylanir) {
    struct Durum {
        const char* ad;
        std::function<QCoro::Task<>()> geriCagri;
        size_t onay;
    };
    bool uygulandi = false;
    // Only a callback that completes leads to the confirmation POST. One that throws
    // GuvenliDepoHatasi sends none, and neither does a missing callback.
    const Durum durumlar[] = {
        {"applied",
         [&]() -> QCoro::Task<> {
             uygulandi = true;
             co_return;
         },
         1},
        {"failed", []() -> QCoro::Task<> { throw GuvenliDepoHatasi("yaz", "ayar_pin", "kilitli"); }, 0},
        {"no listener", {}, 0},
    };
    kayitli();
    arkaUc.cevapla("GET", "/durum", {200, R"({"yetiskinPinSifirla": true, "listeler": [{}]})"});
    arkaUc.cevapla("POST", "/yetiskin-pin-sifirlandi", {});
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto once = istekler("/yetiskin-pin-sifirlandi").size();
        auto s = servis();
        s->yetiskinPinSifirlaninca = d.geriCagri;
        tamamla(s->yokla());
        EXPECT_EQ(istekler("/yetiskin-pin-sifirlandi").size() - once, d.onay);
    }
    EXPECT_TRUE(uygulandi);
    // The cached copy never carries the request again.
    EXPECT_FALSE(guvenli->degerler.value(QStringLiteral("zarvo_son_durum")).contains("yetiskinPinSifirla"));
}

TEST_F(DurumServisiTesti, OlcumEkiKirpilirVeKisaltilir) {
    kayitli();
    arkaUc.cevapla("POST", "/performans", {});
    auto s = servis();
    // 300 characters of ek are cut to 255, and an empty ek leaves the field out. The path segments
    // after /live/ in the URL are masked even though no playlist with those credentials is known.
    s->performansBildir(QStringLiteral("oynatici_hata"), 1, QString(300, QLatin1Char('a')));
    s->performansBildir(QStringLiteral("acilis"), 2, QString());
    s->performansBildir(QStringLiteral("takilma"), 3, QStringLiteral("http://h.tv/live/ali/gizli/5.ts"));
    s->performansHemenGonder();
    ASSERT_TRUE(test::bekle([&] { return istekler("/performans").size() == 1; }));
    const Json olaylar = Json::parse(istekler("/performans")[0].govde)["olcumler"];
    EXPECT_EQ(olaylar[0]["ek"].get<std::string>().size(), 255u);
    EXPECT_FALSE(olaylar[1].contains("ek"));
    EXPECT_EQ(olaylar[2]["ek"], "http://h.tv/live/***/***/5.ts");
}

TEST_F(DurumServisiTesti, YoklamaAraligiSinirlanir) {
    struct Durum {
        const char* aralik;
        std::chrono::milliseconds beklenen;
    };
    kayitli();
    for (const auto& d :
         {Durum{"0", 3600s}, Durum{"1000000000000", std::chrono::milliseconds(INT_MAX / 1000 * 1000)}}) {
        SCOPED_TRACE(d.aralik);
        arkaUc.cevapla(
            "GET", "/durum",
            {200, std::string(R"({"listeler": [{}], "ayarlar": {"yoklamaAraligi": )") + d.aralik + "}}"});
        auto s = servis();
        tamamla(s->baslat());
        EXPECT_EQ(s->yoklamaPeriyodu(), d.beklenen);
    }
}

TEST_F(DurumServisiTesti, ListelerGelinceVeGidinceYoklamaAraligiYenidenKurulur) {
    kayitli();
    const std::string listesiz = R"({"kimlik": "c1", "ayarlar": {"yoklamaAraligi": 120}, "listeler": []})";
    arkaUc.cevapla("GET", "/durum", {200, listesiz});
    auto s = servis();
    tamamla(s->baslat());
    ASSERT_EQ(s->erisim(), Erisim::acik);
    // Without playlists the period is 20 s, even though the answer asks for 120. The period
    // follows the lists as they come and go.
    EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(20s));
    arkaUc.cevapla("GET", "/durum", {200, listeliDurum});
    tamamla(s->yokla());
    EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(120s));
    arkaUc.cevapla("GET", "/durum", {200, listesiz});
    tamamla(s->yokla());
    EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(20s));
}

TEST_F(DurumServisiTesti, AnahtarsizHicbirSeyGonderilmez) {
    auto s = servis();
    s->performansBildir(QStringLiteral("acilis"), 1, QString());
    s->performansHemenGonder();
    tamamla(s->uygulamaHatasiBildir(QStringLiteral("x"), QStringLiteral("katalog")));
    tamamla(s->esitlemeBildir(QString(), 3));
    // Without a key nothing leaves at all, and sunucuyuYokla is still expected to report true.
    EXPECT_TRUE(tamamla(s->sunucuyuYokla()));
    EXPECT_TRUE(arkaUc.istekler().empty());
}

TEST_F(DurumServisiTesti, OnbellekliDurumunOynaticiAyariSuzulurListeGizlileriKirpilir) {
    kayitli();
    guvenli->degerler.insert(QStringLiteral("zarvo_son_durum"), QStringLiteral(R"({"kimlik": "c1",
        "listeler": [{"kimlik": "x", "tur": "xtream", "kullanici": "veli-7", "parola": "p w/7\"q"}],
        "ayarlar": {"oynatici": {"lua-opts": "ytdl_hook-ytdl_path=calc.exe", "hwdec": "no",
                                 "input-unix-socket": "x", "network-timeout": "5", "vo": "gpu"}}})"));
    auto s = servis(QStringLiteral("http://127.0.0.1:1/api/zarvo/v1"));
    tamamla(s->baslat());
    // Of the five cached player options, only hwdec and network-timeout survive, in their order.
    // The playlist's user and password, with their space, slash and quote, are masked once loaded
    // from the cache without any network.
    EXPECT_EQ(s->oynaticiAyari(), (SiraliMetinHaritasi{{"hwdec", "no"}, {"network-timeout", "5"}}));
    EXPECT_EQ(gizliBilgiyiKirp(QStringLiteral("veli-7 p w/7\"q")), QStringLiteral("*** ***"));
}

} // namespace test_durum_servisi
