// The status service, its backend client and the device store against the demo backend's own
// routes, from the first start to a restart.

#include "app/dil/derleme_ayarlari.h"
#include "app/icerik/katalog_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/ag.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/test_yardim.h"
#include "tools/demo_arka_uc.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace test_demo_arka_uc {

using namespace zarvo;
using namespace std::chrono_literals;
using test::bekle;
using test::tamamla;

namespace {

class DemoArkaUcTesti : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    // Declared before the server, so the server has stopped before the routes go.
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    std::shared_ptr<test::BellekGuvenliDepo> guvenli = std::make_shared<test::BellekGuvenliDepo>();
    std::shared_ptr<TercihDeposu> tercihler =
        std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("tercihler.ini")));

    DemoArkaUcTesti() {
        // A poll every second keeps the waits for the poll timer short.
        arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), klasor.path(), 1);
        sunucu.baslat();
    }

    std::unique_ptr<DurumServisi> servis() {
        return test::denemeDurumServisi(sunucu.adres(QStringLiteral("/api/zarvo/v1")), 10s, guvenli,
                                        tercihler);
    }
    size_t adet(const std::string& yol) const { return arkaUc->alinanlar(yol).size(); }
    // The device registers and keeps its status and key; then the backend forgets the key (as
    // when its data are reset).
    void cihaziUnuttur() {
        auto ilk = servis();
        tamamla(ilk->baslat());
        ilk->dispose();
        guvenli->degerler.insert(QStringLiteral("zarvo_cihaz_anahtari"), QStringLiteral("unutulmus"));
    }
    // Waits until the poll timer has brought one more status answer.
    bool yeniYoklama(DurumServisi& s) {
        const size_t once = adet("/durum");
        QSignalSpy degisim(&s, &DurumServisi::degisti);
        return bekle([&] { return adet("/durum") > once && !degisim.isEmpty(); });
    }
};

} // namespace

TEST_F(DemoArkaUcTesti, IlkCalistirmadanYenidenBaslamaya) {
    auto s = servis();
    tamamla(s->baslat());

    // Registered, the key stored, the status polled with it: access and both playlists.
    ASSERT_EQ(adet("/kayit"), 1u);
    Json kayit = arkaUc->alinanlar("/kayit")[0];
    EXPECT_EQ(kayit["surum"], "1.4.13");
    EXPECT_EQ(kayit["cihazModeli"], "Windows 11 Pro");
    EXPECT_EQ(kayit["parmakIzi"], "mk-1");
    const QString anahtar = guvenli->degerler.value(QStringLiteral("zarvo_cihaz_anahtari"));
    EXPECT_FALSE(anahtar.isEmpty());
    EXPECT_EQ(s->kimlik(), QStringLiteral("demo-1"));
    EXPECT_EQ(s->erisim(), Erisim::acik);
    EXPECT_FALSE(s->beklemeKipinde());
    ASSERT_TRUE(s->durum());
    ASSERT_EQ(s->durum()->listeler.size(), 2u);
    EXPECT_EQ(s->seciliListe()->adres, sunucu.adres(QStringLiteral("/liste.m3u")));
    EXPECT_EQ(s->durum()->listeler[1].tur, ListeTuru::xtream);
    EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(1s));
    EXPECT_EQ(arkaUc->alinanlar("/durum").at(0)["platform"], "windows");
    EXPECT_TRUE(guvenli->degerler.contains(QStringLiteral("zarvo_son_durum")));
    ASSERT_TRUE(bekle([&] { return adet("/kunye") == 1; }));
    EXPECT_EQ(arkaUc->alinanlar("/kunye")[0]["cekirdek"], 4);

    // The poll timer brings the status again.
    ASSERT_TRUE(yeniYoklama(*s));

    // The device PIN: the backend's own refusal text, then a PIN it keeps and shows.
    EXPECT_EQ(tamamla(s->cihazPiniBelirle(QStringLiteral("12"))),
              QStringLiteral("PIN altı rakamdan oluşmalı"));
    EXPECT_EQ(tamamla(s->cihazPiniBelirle(QStringLiteral("135790"))), std::nullopt);
    ASSERT_TRUE(bekle([&] { return s->durum()->pin == QStringLiteral("135790"); }));
    EXPECT_TRUE(s->durum()->pinVar);

    // The parental-PIN reset: requested, carried by the next status, applied, then confirmed once.
    guvenli->degerler.insert(QStringLiteral("ayar_pin"), QStringLiteral("1234"));
    Tercihler yetiskin(guvenli, [this] { return tercihler; });
    tamamla(yetiskin.yukle());
    int uygulama = 0;
    size_t uygulanirkenOnay = 0;
    s->yetiskinPinSifirlaninca = [&]() -> QCoro::Task<> {
        ++uygulama;
        co_await yetiskin.pinYaz(varsayilanYetiskinPini());
        uygulanirkenOnay = adet("/yetiskin-pin-sifirlandi");
    };
    EXPECT_TRUE(tamamla(s->yetiskinPinIstekGonder()));
    ASSERT_TRUE(bekle([&] { return adet("/yetiskin-pin-sifirlandi") == 1; }));
    EXPECT_EQ(uygulanirkenOnay, 0u);
    EXPECT_TRUE(yetiskin.pinDogruMu(varsayilanYetiskinPini()));
    ASSERT_TRUE(yeniYoklama(*s));
    ASSERT_TRUE(yeniYoklama(*s));
    EXPECT_EQ(uygulama, 1);
    EXPECT_EQ(adet("/yetiskin-pin-sifirlandi"), 1u);

    // Queued measurements leave in one batch, their details without the account.
    s->performansBildir(QStringLiteral("acilis"), 850,
                        QStringLiteral("http://demo:demo@127.0.0.1/live/demo/demo/1.ts"));
    s->performansBildir(QStringLiteral("oturum"), 20000, QString());
    s->performansHemenGonder();
    ASSERT_TRUE(bekle([&] { return adet("/performans") == 1; }));
    Json olcumler = arkaUc->alinanlar("/performans")[0]["olcumler"];
    ASSERT_EQ(olcumler.size(), 2u);
    EXPECT_EQ(olcumler[0],
              Json({{"tur", "acilis"}, {"deger", 850}, {"ek", "http://***@127.0.0.1/live/***/***/1.ts"}}));
    EXPECT_EQ(olcumler[1], Json({{"tur", "oturum"}, {"deger", 20000}}));

    // Every report goes once in the run, redacted.
    const QString hata =
        QStringLiteral("Liste okunamadı: http://127.0.0.1/get.php?username=demo&password=demo");
    for (int i = 0; i < 2; ++i) {
        tamamla(s->uygulamaHatasiBildir(hata, QStringLiteral("katalog")));
        tamamla(s->esitlemeBildir(hata, 0, QStringLiteral("ag"), 503));
        tamamla(s->oynatmaBildir());
    }
    ASSERT_EQ(adet("/istemci-hatasi"), 1u);
    EXPECT_EQ(arkaUc->alinanlar("/istemci-hatasi")[0],
              Json({{"mesaj", "Liste okunamadı: http://127.0.0.1/get.php?***"},
                    {"platform", "windows"},
                    {"surum", "1.4.13"},
                    {"ekran", "katalog"},
                    {"dosya", ""}}));
    auto olcum = arkaUc->alinanlar("/olcum");
    ASSERT_EQ(olcum.size(), 2u);
    EXPECT_EQ(olcum[0]["listeKayit"], 0);
    EXPECT_EQ(olcum[0]["listeHata"], "Liste okunamadı: http://127.0.0.1/get.php?***");
    EXPECT_EQ(olcum[0]["listeHataKaynak"], "ag");
    EXPECT_EQ(olcum[0]["listeHataKod"], 503);
    EXPECT_TRUE(olcum[0].contains("gecikmeMs"));
    EXPECT_EQ(olcum[1]["oynatma"], true);
    EXPECT_TRUE(tamamla(s->sunucuyuYokla()));
    EXPECT_EQ(adet("/oynatma-hatasi"), 1u);
    for (const char* yol : {"/performans", "/istemci-hatasi", "/olcum", "/kunye"}) {
        for (const Json& govde : arkaUc->alinanlar(yol)) {
            for (const std::string& gizli : {std::string("password="), std::string("demo:demo"),
                                             std::string("/demo/demo/"), anahtar.toStdString()}) {
                EXPECT_EQ(govde.dump().find(gizli), std::string::npos) << yol << " " << gizli;
            }
        }
    }

    // A transfer PIN makes the device poll every 20 s until it ends.
    const auto devir = tamamla(s->devirPiniUret());
    ASSERT_TRUE(devir);
    EXPECT_EQ(devir->pin.size(), 6);
    EXPECT_TRUE(devir->bitis);
    EXPECT_EQ(s->yoklamaPeriyodu(), std::chrono::milliseconds(20s));

    // What is still queued leaves when the service is disposed.
    s->performansBildir(QStringLiteral("takilma"), 3, QString());
    s->dispose();
    ASSERT_TRUE(bekle([&] { return adet("/performans") == 2; }));
    s.reset();

    // A restart with the same store: no registration, the cached status first, then the poll.
    auto ikinci = servis();
    std::vector<Erisim> gorulen;
    QObject::connect(ikinci.get(), &DurumServisi::degisti, [&] { gorulen.push_back(ikinci->erisim()); });
    const size_t yoklamalar = adet("/durum");
    tamamla(ikinci->baslat());
    EXPECT_EQ(adet("/kayit"), 1u);
    EXPECT_GT(adet("/durum"), yoklamalar);
    ASSERT_FALSE(gorulen.empty());
    EXPECT_EQ(gorulen.front(), Erisim::acik);
    EXPECT_EQ(ikinci->kimlik(), QStringLiteral("demo-1"));
    EXPECT_EQ(ikinci->durum()->pin, QStringLiteral("135790"));
    ikinci->dispose();
}

// The backend no longer knows the device (its data were reset): the first poll is refused, the
// device registers again, and the start-up sync of the cached playlist, run as the home screen
// runs it meanwhile, reads the playlist without an error.
TEST_F(DemoArkaUcTesti, YenidenKayittanSonraIlkEsitlemeHatasiz) {
    cihaziUnuttur();

    auto s = servis();
    QTemporaryDir katalogKlasoru;
    YerelKatalog katalog(katalogKlasoru.path());
    AgIstemcisi istemci;
    KatalogServisi katalogServisi(katalog, istemci);
    katalogServisi.cevrimiciMi = [&] {
        return s->cevrimici();
    };
    std::optional<QCoro::Task<>> esitleme;
    bool esitlendi = false;
    QObject::connect(s.get(), &DurumServisi::degisti, [&] {
        const auto liste = s->seciliListe();
        if (esitleme || s->erisim() != Erisim::acik || !liste) {
            return;
        }
        esitleme = [](KatalogServisi& k, CalmaListesi l, bool& bitti) -> QCoro::Task<> {
            co_await k.acilistaTazele(std::move(l));
            bitti = true;
        }(katalogServisi, *liste, esitlendi);
    });
    tamamla(s->baslat());
    ASSERT_TRUE(bekle([&] { return esitlendi; }));
    EXPECT_EQ(adet("/kayit"), 2u);
    EXPECT_EQ(s->kimlik(), QStringLiteral("demo-2"));
    EXPECT_FALSE(katalogServisi.sonHata().has_value()) << katalogServisi.sonHata()->metin().toStdString();
    EXPECT_GT(tamamla(katalog.adet(QStringLiteral("demo-m3u"), Bolum::canli)), 0);
    s->dispose();
}

// Reports that the backend refused for the identity it no longer knows go out again under the
// new one: the catalog state reported before the refusal is not taken as delivered.
TEST_F(DemoArkaUcTesti, YenidenKayittanSonraRaporlarYeniKimlikleGider) {
    cihaziUnuttur();

    auto s = servis();
    // The home screen reports the cached catalog's state before the first poll has ended.
    tamamla(s->esitlemeBildir(QString(), 6));
    EXPECT_TRUE(arkaUc->alinanlar("/olcum").empty());
    tamamla(s->baslat());
    ASSERT_EQ(s->kimlik(), QStringLiteral("demo-2"));
    tamamla(s->esitlemeBildir(QString(), 6));
    const auto olcum = arkaUc->alinanlar("/olcum");
    ASSERT_EQ(olcum.size(), 1u);
    EXPECT_EQ(olcum[0]["listeKayit"], 6);
    s->dispose();
}

// The demo refuses what the app never sends, so a change in the client's requests shows up.
TEST_F(DemoArkaUcTesti, UygulamaninGondermedigiIstekReddedilir) {
    auto s = servis();
    tamamla(s->baslat());
    const std::string yetki =
        "Bearer " + guvenli->degerler.value(QStringLiteral("zarvo_cihaz_anahtari")).toStdString();
    const std::string json = "application/json; charset=utf-8";
    struct Durum {
        const char* ad;
        const char* yol;
        std::string yetki;
        std::string tur;
        std::string govde;
        int beklenen;
    };
    const Durum durumlar[] = {
        {"unknown key", "/pin", "Bearer yok", json, R"({"pin":"123456"})", 401},
        {"another content type", "/pin", yetki, "application/json", R"({"pin":"123456"})", 400},
        {"unknown key in the body", "/pin", yetki, json, R"({"pin":"123456","eski":"1"})", 400},
        {"number for a text", "/istemci-hatasi", yetki, json,
         R"({"mesaj":1,"platform":"windows","surum":"1","ekran":"k","dosya":""})", 400},
        {"report with the version alone", "/olcum", yetki, json, R"({"surum":"1.4.13"})", 400},
        {"event without a value", "/performans", yetki, json, R"({"olcumler":[{"tur":"acilis"}]})", 400},
        {"body where none belongs", "/yetiskin-pin-istek", yetki, json, "{}", 400},
    };
    httplib::Client istemci("127.0.0.1", sunucu.port());
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto cevap =
            istemci.Post(std::string("/api/zarvo/v1") + d.yol, {{"Authorization", d.yetki}}, d.govde, d.tur);
        ASSERT_TRUE(cevap);
        EXPECT_EQ(cevap->status, d.beklenen);
        EXPECT_TRUE(Json::parse(cevap->body).contains("kod"));
    }
    EXPECT_TRUE(arkaUc->alinanlar("/pin").empty());
    s->dispose();
}

// A device that starts without playlists waits in the empty state; its playlist page adds the
// sample playlists, which the next poll brings. The page's QR image leads to that very page.
TEST(DemoListeSayfasi, SayfaListeleriVerirQrSayfayaGoturur) {
    QTemporaryDir klasor;
    // Declared before the server, so the server has stopped before the routes go.
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), klasor.path(), 1, false);
    sunucu.baslat();
    auto guvenli = std::make_shared<test::BellekGuvenliDepo>();
    auto s = test::denemeDurumServisi(
        sunucu.adres(QStringLiteral("/api/zarvo/v1")), 10s, guvenli,
        std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("tercihler.ini"))));
    tamamla(s->baslat());
    ASSERT_EQ(s->erisim(), Erisim::acik);
    EXPECT_TRUE(s->durum()->listeler.empty());
    EXPECT_TRUE(s->beklemeKipinde());

    httplib::Client istemci("127.0.0.1", sunucu.port());
    const auto qr = istemci.Get("/api/zarvo/v1/liste-qr/demo-1");
    ASSERT_TRUE(qr);
    ASSERT_EQ(qr->status, 200);
    const QString png = klasor.filePath(QStringLiteral("qr.png"));
    QFile dosya(png);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(qr->body.data(), qsizetype(qr->body.size()));
    dosya.close();
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
              sunucu.adres(QStringLiteral("/playlist?cihaz=demo-1")));

    const auto sayfa = istemci.Get("/playlist?cihaz=demo-1");
    ASSERT_TRUE(sayfa);
    EXPECT_NE(sayfa->body.find("demo-1"), std::string::npos);
    EXPECT_EQ(istemci.Post("/playlist", "cihaz=yok", "application/x-www-form-urlencoded")->status, 404);
    EXPECT_EQ(istemci.Post("/playlist", "cihaz=demo-1", "application/x-www-form-urlencoded")->status, 200);
    // A waiting device polls every 20 s; the test asks at once.
    tamamla(s->yokla());
    ASSERT_EQ(s->durum()->listeler.size(), 2u);
    EXPECT_FALSE(s->beklemeKipinde());
    s->dispose();
}

// The media that ffmpeg makes, and the live channels as endless HLS over their loops.
TEST(DemoMedya, CanliKanallarSonsuzHlsFilmlerDosya) {
    QTemporaryDir klasor;
    ASSERT_TRUE(demo::medyaHazirla(klasor.path()));
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), klasor.path());
    sunucu.baslat();
    httplib::Client istemci("127.0.0.1", sunucu.port());

    const auto m3u = istemci.Get("/liste.m3u");
    ASSERT_TRUE(m3u);
    const QStringList satirlar = QString::fromStdString(m3u->body).split('\n', Qt::SkipEmptyParts);
    QStringList adresler;
    for (const QString& satir : satirlar) {
        if (!satir.startsWith('#')) {
            adresler << satir;
        }
        const qsizetype logo = satir.indexOf(QStringLiteral("tvg-logo=\""));
        if (logo >= 0) {
            adresler << satir.mid(logo + 10, satir.indexOf('"', logo + 10) - logo - 10);
        }
    }
    ASSERT_EQ(adresler.size(), 14); // three channels, two films, two episodes, each with a picture
    for (const QString& adres : adresler) {
        SCOPED_TRACE(adres.toStdString());
        const auto cevap = istemci.Get(QUrl(adres).path(QUrl::FullyEncoded).toStdString());
        ASSERT_TRUE(cevap);
        ASSERT_EQ(cevap->status, 200);
        if (!adres.endsWith(QStringLiteral(".m3u8"))) {
            EXPECT_GT(cevap->body.size(), 1000u);
            continue;
        }
        // A sliding window of four segments that all exist, a discontinuity where the loop restarts.
        const QStringList liste = QString::fromStdString(cevap->body).split('\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(liste.contains(QStringLiteral("#EXT-X-ENDLIST")));
        int segment = 0;
        for (const QString& s : liste) {
            if (!s.startsWith('#')) {
                ++segment;
                const auto ts = istemci.Get(s.toStdString());
                ASSERT_TRUE(ts);
                EXPECT_EQ(ts->status, 200) << s.toStdString();
                EXPECT_GT(ts->body.size(), 1000u);
            }
        }
        EXPECT_EQ(segment, 4);
    }
    const auto panel = istemci.Get("/live/demo/demo/1.ts");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->status, 200);
}

} // namespace test_demo_arka_uc
