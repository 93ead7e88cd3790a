#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/oynatici/oynatici_gorunumu.h"
#include "app/oynatici/oynatici_paneli.h"
#include "app/oynatici/yasam_dongusu.h"
#include "tests/app/oynatici/medya_yardim.h"
#include "tests/app/oynatici/panel_ortami.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/app/oynatici/sahte_saat.h"
#include "tests/ortak/test_yardim.h"

#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_oynatici_paneli {

using namespace std::chrono_literals;

struct Olay {
    std::string tur;
    qint64 deger;
    std::string ek;
};

class PanelTesti : public ::testing::Test, protected PanelOrtami {
protected:
    // The panel's clock: time moves only when a test moves it.
    std::shared_ptr<SahteSaat> saat = std::make_shared<SahteSaat>();
    std::vector<SahteOynatici*> oynaticilar;
    std::vector<Olay> olaylar;
    QWidget pencere;

    void SetUp() override {
        pencere.resize(640, 360);
        pencere.show();
    }

    std::unique_ptr<OynaticiPaneli> panel(std::chrono::milliseconds ornek = 1h) {
        const OynaticiGirdileri g = girdiler();
        OynaticiDuzeni d;
        d.oynaticiKur = [this](int) {
            auto o = std::make_unique<SahteOynatici>();
            oynaticilar.push_back(o.get());
            return o;
        };
        d.saat = saat;
        d.hataPenceresi = 50ms;
        d.yoklamaSiniri = 2s;
        d.ornekAraligi = ornek;
        std::unique_ptr<OynaticiPaneli> p(oynaticiPaneliKur(g, &pencere, d));
        p->resize(640, 360);
        p->show();
        return p;
    }

    // Every measurement the panel queued, in order, as the backend received it.
    const std::vector<Olay>& gonderilen() {
        // Steps that report after a few reads: done when no player has an answer to give.
        EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi));
        EXPECT_TRUE(bekleyenOlcumleriGonder()) << "queued measurements not sent";
        olaylar.clear();
        for (const auto& istek : olcumPaketleri()) {
            const Json paket = Json::parse(istek.govde);
            for (const auto& o : paket["olcumler"]) {
                olaylar.push_back(
                    {o["tur"].get<std::string>(), o["deger"].get<qint64>(), o.value("ek", std::string())});
            }
        }
        return olaylar;
    }
    std::vector<Olay> turu(const std::string& tur) {
        std::vector<Olay> bulunan;
        for (const auto& o : gonderilen()) {
            if (o.tur == tur) {
                bulunan.push_back(o);
            }
        }
        return bulunan;
    }
    void ac(OynaticiPaneli& p, const Kanal& k, bool bastan = false) {
        tamamla(p.kanaliAc(k, bastan));
        // The open's answer, with the file's start and load events it brings.
        EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi));
    }
    // A resume record of a film at 30 min.
    void devamKaydiYaz(const QString& adres) {
        Izleme kayit;
        kayit.adres = adres;
        kayit.konum = 30min;
        kayit.guncelleme = saat->simdi();
        tamamla(katalog->yerelKatalog().izlemeYaz("liste-1", kayit));
    }
    // Opens `k` in the last panel made, its position standing at 5 s, up to its first frame.
    SahteOynatici& oynat(OynaticiPaneli& p, const Kanal& k) {
        auto& o = *oynaticilar.back();
        o.ozellikler.insert("time-pos", "5");
        ac(p, k);
        o.kareGoster();
        EXPECT_TRUE(bekle([&] { return p.basladi(); }));
        return o;
    }
};

TEST_F(PanelTesti, NoOpRuleAndReopens) {
    auto p = panel();
    auto& o = *oynaticilar.back();
    auto alanlar = kanal("1", Bolum::canli, "http://h.tv/live/1.ts", 3).alanlar();
    alanlar.catchupKaynagi = "http://h.tv/arsiv/1.ts?utc={utc}&lutc={lutc}";
    const Kanal k(alanlar);
    ac(*p, k);
    EXPECT_EQ(o.acilanlar(), QStringList{"http://h.tv/live/1.ts"});
    EXPECT_EQ(p->kanal()->kimlik(), "1");
    ac(*p, k);
    EXPECT_EQ(o.acilanlar().size(), 1); // the channel that plays: nothing
    ac(*p, k, true);
    EXPECT_EQ(o.acilanlar().size(), 2); // from the beginning: opened again

    // During catch-up the same channel returns to live.
    const QDateTime simdi = saat->simdi();
    Program program{"1", simdi.addSecs(-3600), simdi.addSecs(-1800), "Haber"};
    ASSERT_TRUE(p->tekrarIzlenebilir(program));
    EXPECT_FALSE(p->tekrarIzlenebilir(Program{"1", simdi.addSecs(-60), simdi.addSecs(60), "Canli"}));
    tamamla(p->tekrarIzle(program));
    ASSERT_TRUE(p->tekrarProgrami());
    EXPECT_NE(o.acilanlar().back(), k.adres());
    ac(*p, k);
    EXPECT_FALSE(p->tekrarProgrami());
    EXPECT_EQ(o.acilanlar().back(), k.adres());

    // A failed entry is tried again when picked again.
    o.bozukAdresler.insert("http://h.tv/live/2.ts");
    const auto bozuk = kanal("2", Bolum::canli, "http://h.tv/live/2.ts");
    ac(*p, bozuk);
    ASSERT_TRUE(bekle([&] { return p->uyari().has_value(); }));
    const auto sayi = o.acilanlar().size();
    ac(*p, bozuk);
    EXPECT_EQ(o.acilanlar().size(), sayi + 1);
}

TEST_F(PanelTesti, ResumesFiveSecondsEarlyAndSavesEveryTenSeconds) {
    Izleme kayit;
    kayit.adres = "http://h.tv/movie/7.mp4";
    kayit.ad = "Film";
    kayit.konum = 20min;
    kayit.sure = 100min;
    kayit.guncelleme = saat->simdi();
    tamamla(katalog->yerelKatalog().izlemeYaz("liste-1", kayit));

    auto p = panel();
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, kayit.adres));
    EXPECT_EQ(o.komutlar.back().value("options").toMap().value("start"), "1195.000");
    ASSERT_TRUE(p->devamKaydi());
    EXPECT_EQ(p->konum(), 1195s);
    EXPECT_TRUE(p->basaSarilabilir());

    o.ozellik("duration", 6000.0);
    o.ozellik("time-pos", 1204.0);     // 9 s: not saved
    bekle([] { return false; }, 30ms); // only lets a save that must not come show; short
    auto okunan = tamamla(katalog->yerelKatalog().izlemeOku("liste-1", kayit.adres));
    EXPECT_EQ(okunan->konum, 20min);
    o.ozellik("time-pos", 1805.0); // 10 s or more: saved
    ASSERT_TRUE(bekle([&] {
        const auto k = tamamla(katalog->yerelKatalog().izlemeOku("liste-1", kayit.adres));
        return k && k->konum == 1805s;
    }));

    // A later position whose save arrives after a new entry opened is not the new entry's.
    o.kendiliginden = false;
    const qint64 eskiGiris = o.sonGiris();
    auto acilis = p->kanaliAc(kanal("8", Bolum::film, "http://h.tv/movie/8.mp4"));
    ASSERT_TRUE(bekle([&] { return o.acilanlar().size() == 2; }));
    o.ozellik("time-pos", 3000.0);
    o.dosyaBitir(BitisNedeni::son, {}, eskiGiris);
    tamamla(std::move(acilis));
    bekle([] { return false; }, 30ms); // the same: a save that must not come
    EXPECT_FALSE(tamamla(katalog->yerelKatalog().izlemeOku("liste-1", "http://h.tv/movie/8.mp4")));
    EXPECT_EQ(tamamla(katalog->yerelKatalog().izlemeOku("liste-1", kayit.adres))->konum, 1805s);
}

TEST_F(PanelTesti, FirstFrameReportsStartAndTimeToFrame) {
    auto p = panel();
    auto& o = *oynaticilar.back();
    o.ozellikler.insert("hwdec-current", "vaapi");
    o.ozellikler.insert("video-format", "H264");
    const auto k = kanal("1", Bolum::canli, "http://IPTV.example.com:8080/live/u/p/1.ts");
    o.kendiliginden = false;
    auto acilis = p->kanaliAc(k);
    ASSERT_TRUE(bekle([&] { return o.acilanlar().size() == 1; }));
    tamamla(std::move(acilis));
    saat->ilerle(250ms);
    o.dosyaBaslat(); // the stream opens 250 ms after the request
    o.dosyaYukle();
    EXPECT_TRUE(p->aciliyor());
    saat->ilerle(500ms);
    o.kareGoster(1920, 1080);
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    const auto acilislar = turu("acilis");
    ASSERT_EQ(acilislar.size(), 1u);
    EXPECT_EQ(acilislar[0].deger, 750);
    EXPECT_EQ(acilislar[0].ek, "s=ok;sv=iptv.example.com:8080;bo=canli;bm=250;ik=500;y=vaapi;v=h264;h=1080");
    const auto ms = turu("oynatma_ms");
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].deger, 750);
    EXPECT_EQ(ms[0].ek, "canli");
    EXPECT_TRUE(OynaticiPaneli::agdanOynuyor());
}

TEST_F(PanelTesti, FailedStreamWarnsAndReportsItsReason) {
    auto p = panel();
    auto& o = *oynaticilar.back();
    o.kendiliginden = false;
    o.hataMetni = "loading failed";
    const auto k = kanal("1", Bolum::canli, "http://h.tv/live/404.ts");
    o.bozukAdresler.insert(k.adres());
    o.gunluk("ffmpeg: Error decoding video"); // transient: never collected
    tamamla(p->kanaliAc(k));
    o.gunluk("ffmpeg/demuxer: http: HTTP error 404 Not Found");
    ASSERT_TRUE(bekle([&] { return p->uyari().has_value() && p->uyari()->ayrinti.has_value(); }));
    const auto metin = Sozluk::su();
    EXPECT_EQ(p->uyari()->metin, metin->oynatilamadi() + " " + metin->oynatilamadiOneri());
    EXPECT_EQ(p->uyari()->ayrinti, metin->oynatilamadiBayisiz());
    EXPECT_EQ(p->durum(), OynatmaDurumu::basarisiz);
    saat->ilerle(50ms); // the error window closes
    ASSERT_TRUE(bekle([&] { return turu("acilis").size() == 1; }));
    EXPECT_EQ(
        turu("acilis")[0].ek,
        "s=hata;n=http;hk=404;sv=h.tv:80;bo=canli;bm=0;m=ffmpeg/demuxer: http: HTTP error 404 Not Found");
    EXPECT_EQ(turu("oynatici_hata").size(), 1u);
}

TEST_F(PanelTesti, PlayerErrorsAreReportedOnceWithoutTheAccount) {
    auto p = panel();
    auto& o = *oynaticilar.back();
    const auto k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts");
    o.bozukAdresler.insert(k.adres());
    o.hataMetni = "Failed to open http://ali:gizli1@h.tv/live/ali/gizli1/1.ts";
    ac(*p, k);
    o.dosyaBitir(BitisNedeni::hata, "Failed to open http://ali:gizli2@h.tv/live/ali/gizli2/1.ts");
    const auto hatalar = turu("oynatici_hata");
    ASSERT_EQ(hatalar.size(), 1u);
    EXPECT_EQ(hatalar[0].ek.find("ali"), std::string::npos) << hatalar[0].ek;
    EXPECT_EQ(hatalar[0].ek.find("gizli"), std::string::npos) << hatalar[0].ek;
}

TEST_F(PanelTesti, OnlyTheLatestOfOverlappingOpensWins) {
    // Both opens wait for the backend's option to be applied; the first to go on is the older.
    arkaUc.cevapla("GET", "/durum",
                   {200, R"({"kimlik": "c1", "ayarlar": {"oynatici": {"demuxer-readahead-secs": "20"}}})"});
    tamamla(durum->yokla());
    auto p = panel();
    auto& o = *oynaticilar.back();
    auto a = p->kanaliAc(kanal("1", Bolum::film, "http://h.tv/movie/1.mp4"));
    auto b = p->kanaliAc(kanal("2", Bolum::canli, "http://h.tv/2.ts"));
    tamamla(std::move(b));
    tamamla(std::move(a));
    EXPECT_EQ(p->kanal()->kimlik(), "2");
    EXPECT_EQ(o.acilanlar(), QStringList{"http://h.tv/2.ts"});
    // The first attempt was abandoned before its stream opened.
    const auto acilislar = turu("acilis");
    ASSERT_EQ(acilislar.size(), 1u);
    EXPECT_EQ(acilislar[0].ek, "s=vaz;n=bekle_baglanti;sv=h.tv:80;bo=film");
}

TEST_F(PanelTesti, WatchdogReopensTwiceThenGivesUp) {
    auto p = panel(5s);
    const auto k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts");
    auto& o = oynat(*p, k);
    // Samples every 5 s; the first, at the frame, sees the position.
    saat->ilerle(9s);
    EXPECT_EQ(o.acilanlar().size(), 1);
    saat->ilerle(1s); // 10 s without progress
    ASSERT_EQ(o.acilanlar().size(), 2);
    EXPECT_FALSE(o.komutlar.back().contains("options")); // the live edge
    EXPECT_TRUE(p->basladi());
    EXPECT_FALSE(p->isaret().isEmpty());
    // After a reopen the next sample takes the position afresh; 10 s later it is frozen again.
    saat->ilerle(14s);
    EXPECT_EQ(o.acilanlar().size(), 2);
    saat->ilerle(1s);
    ASSERT_EQ(o.acilanlar().size(), 3);
    saat->ilerle(15s);
    ASSERT_TRUE(p->uyari().has_value());
    EXPECT_EQ(p->uyari()->metin, Sozluk::su()->yayinKesildi());
    EXPECT_EQ(o.acilanlar().size(), 3);

    // A paused player is never reopened.
    p->uyariyiKapat();
    o.oynat(false);
    saat->ilerle(30s);
    EXPECT_EQ(o.acilanlar().size(), 3);
}

TEST_F(PanelTesti, AudioOnlyStartsWhenTimeRuns) {
    auto p = panel();
    auto& o = *oynaticilar.back();
    o.ozellikler.insert("vid", "no");
    ac(*p, kanal("r", Bolum::canli, "http://h.tv/radio.aac"));
    ASSERT_TRUE(bekle([&] { return o.videoVar() == false; }));
    o.ozellik("time-pos", 0.0);
    EXPECT_FALSE(p->basladi());
    o.ozellik("time-pos", 0.5);
    EXPECT_TRUE(p->basladi());
    const auto acilislar = turu("acilis");
    ASSERT_EQ(acilislar.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(acilislar[0].ek).startsWith("s=ok;"));
}

TEST_F(PanelTesti, CompletionForgetsTheFilmAndRestsTheWatchdog) {
    const QString adres = "http://h.tv/movie/9.mp4";
    devamKaydiYaz(adres);
    auto p = panel(5s);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("9", Bolum::film, adres));
    o.kareGoster();
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    o.dosyaBitir(BitisNedeni::son);
    ASSERT_TRUE(bekle([&] { return !tamamla(katalog->yerelKatalog().izlemeOku("liste-1", adres)); }));
    saat->ilerle(60s);
    EXPECT_EQ(o.acilanlar().size(), 1); // not reopened as a stall
    tamamla(p->duraklat());
    EXPECT_FALSE(tamamla(katalog->yerelKatalog().izlemeOku("liste-1", adres)));
}

TEST_F(PanelTesti, PlayingSetFollowsEveryPanel) {
    auto a = panel();
    auto b = panel();
    ac(*a, kanal("1", Bolum::canli, "http://h.tv/1.ts"));
    ac(*b, kanal("2", Bolum::canli, "http://h.tv/2.ts"));
    EXPECT_EQ(OynaticiPaneli::oynayanlar().size(), 2);
    tamamla(a->durdurVeUnut());
    EXPECT_FALSE(a->kanal());
    EXPECT_TRUE(OynaticiPaneli::agdanOynuyor());
    EXPECT_EQ(oynaticilar[0]->komutlar.back().value("name"), "stop");
    b.reset();
    EXPECT_FALSE(OynaticiPaneli::agdanOynuyor());
}

TEST_F(PanelTesti, PauseOfTheAppEndsTheSessionAndSendsAtOnce) {
    auto p = panel();
    auto& o = *oynaticilar.back();
    ac(*p, kanal("1", Bolum::canli, "http://h.tv/1.ts"));
    o.kareGoster();
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    saat->ilerle(25s);
    const auto once = olcumPaketleri().size();
    UygulamaYasamDongusu::su().bildir(YasamDurumu::paused);
    ASSERT_TRUE(bekle([&] { return olcumPaketleri().size() > once; }));
    UygulamaYasamDongusu::su().bildir(YasamDurumu::resumed);
    std::vector<std::string> turler;
    for (const auto& olay : gonderilen()) {
        turler.push_back(olay.tur);
    }
    // The start-up report follows the decoder reads, so it comes after the time to the frame.
    EXPECT_EQ(turler, (std::vector<std::string>{"oynatma_ms", "acilis", "takilma", "kare_dusme", "oturum"}));
}

TEST_F(PanelTesti, BackendOptionsPassTheFilterExceptVideoOutputAndDecoder) {
    arkaUc.cevapla("GET", "/durum",
                   {200, R"({"kimlik": "c1", "ayarlar": {"oynatici": {"vo": "x11", "hwdec": "no",
                      "cache-dir": "/tmp", "demuxer-readahead-secs": "20", "Hwdec": "x"}}})"});
    tamamla(durum->yokla());
    auto p = panel();
    auto& o = *oynaticilar.back();
    ac(*p, kanal("1", Bolum::canli, "http://h.tv/1.ts"));
    std::vector<std::pair<QString, QString>> beklenen{{"demuxer-readahead-secs", "20"}};
    // The subtitle size and margin follow the video area, and the stored picture fit follows the
    // options; they are the view's, not options.
    std::erase_if(o.yazilanlar, [](const auto& yazilan) {
        return yazilan.first == "sub-font-size" || yazilan.first == "sub-margin-y" ||
               yazilan.first == "keepaspect" || yazilan.first == "panscan";
    });
    EXPECT_EQ(o.yazilanlar, beklenen);
}

// A live server that closes its stream cleanly: the library says "end of file", the picture
// stands still. That is a stall of a live channel, and the watchdog opens it again.
TEST_F(PanelTesti, LiveEndOfFileIsAStallAndTheChannelIsReopened) {
    auto p = panel(5s);
    const auto k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts");
    auto& o = oynat(*p, k);
    saat->ilerle(2s);
    o.ozellikler.remove("time-pos");
    o.dosyaBitir(BitisNedeni::son);
    EXPECT_FALSE(p->uyari());
    saat->ilerle(9s);
    EXPECT_EQ(o.acilanlar().size(), 1);
    saat->ilerle(4s); // the sample 10 s after the end
    ASSERT_EQ(o.acilanlar(), (QStringList{k.adres(), k.adres()}));
    EXPECT_FALSE(o.komutlar.back().contains("options")); // the live edge
    EXPECT_TRUE(bekle([&] { return OynaticiPaneli::agdanOynuyor(); }));
}

// A catch-up programme that played to its end, then "back to live": the live channel is watched,
// kept awake and counted as playing from the network again, as at any open.
TEST_F(PanelTesti, BackToLiveAfterTheEndOfACatchUpWatchesTheChannelAgain) {
    auto p = panel(5s);
    auto& o = *oynaticilar.back();
    auto alanlar = kanal("1", Bolum::canli, "http://h.tv/live/1.ts", 3).alanlar();
    alanlar.catchupKaynagi = "http://h.tv/arsiv/1.ts?utc={utc}&lutc={lutc}";
    const Kanal k(alanlar);
    ac(*p, k);
    const QDateTime simdi = saat->simdi();
    tamamla(p->tekrarIzle(Program{"1", simdi.addSecs(-3600), simdi.addSecs(-1800), "Haber"}));
    EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi)); // the catch-up's open and its events
    o.kareGoster();
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    o.dosyaBitir(BitisNedeni::son);
    EXPECT_FALSE(OynaticiPaneli::agdanOynuyor());

    o.ozellikler.insert("time-pos", "7");
    tamamla(p->canliyaDon());
    EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi)); // the live channel's open and its events
    o.kareGoster(1280, 720);
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    EXPECT_TRUE(OynaticiPaneli::agdanOynuyor());
    EXPECT_TRUE(p->uyanikTutuyor());
    const auto sayi = o.acilanlar().size();
    saat->ilerle(10s); // frozen for 10 s
    ASSERT_EQ(o.acilanlar().size(), sayi + 1);
    EXPECT_EQ(o.acilanlar().back(), k.adres());
}

// Without a working sound device the library logs its sound output's failure, plays the picture
// silently and names the failure when it leaves the file at its end: the film was watched.
TEST_F(PanelTesti, AFailingSoundOutputIsNotAFailedStream) {
    const QString adres = "http://h.tv/movie/5.mp4";
    devamKaydiYaz(adres);
    auto p = panel();
    auto& o = *oynaticilar.back();
    o.kendiliginden = false;
    auto acilis = p->kanaliAc(kanal("5", Bolum::film, adres));
    ASSERT_TRUE(bekle([&] { return o.acilanlar().size() == 1; }));
    tamamla(std::move(acilis));
    o.dosyaBaslat();
    o.gunluk("ao/alsa: Playback open error: No such file or directory");
    o.gunluk("ao: Failed to initialize audio driver 'alsa'");
    o.gunluk("cplayer: Could not open/initialize audio device -> no sound.");
    o.dosyaYukle();
    o.kareGoster();
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    o.dosyaBitir(BitisNedeni::hata, "audio output initialization failed");
    // The steps of the end, with the reads they make.
    EXPECT_TRUE(
        bekle([&] { return SahteOynatici::yanitlarVerildi() && p->durum() == OynatmaDurumu::bitti; }));
    EXPECT_FALSE(p->uyari()) << p->uyari()->metin.toStdString();
    EXPECT_EQ(p->durum(), OynatmaDurumu::bitti);
    EXPECT_TRUE(bekle([&] { return !tamamla(katalog->yerelKatalog().izlemeOku("liste-1", adres)); }));
    const auto acilislar = turu("acilis");
    ASSERT_EQ(acilislar.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(acilislar[0].ek).startsWith("s=ok;"));

    // Audio alone cannot play without it: that still fails.
    o.kendiliginden = true;
    o.ozellikler.insert("vid", "no");
    ac(*p, kanal("6", Bolum::radyo, "http://h.tv/radio/6.aac"));
    o.dosyaBitir(BitisNedeni::hata, "audio output initialization failed");
    ASSERT_TRUE(bekle([&] { return p->uyari().has_value(); }));
    EXPECT_EQ(p->durum(), OynatmaDurumu::basarisiz);
}

// Picking the channel that plays while "no replay" shows closes the warning and leaves the
// stream as it plays.
TEST_F(PanelTesti, PickingThePlayingChannelOverTheNoReplayWarningOnlyClosesIt) {
    auto p = panel();
    const auto k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts");
    auto& o = oynat(*p, k);
    const QDateTime simdi = saat->simdi();
    tamamla(p->tekrarIzle(Program{"1", simdi.addSecs(-3600), simdi.addSecs(-1800), "Haber"}));
    ASSERT_TRUE(p->uyari());
    EXPECT_EQ(p->uyari()->metin, Sozluk::su()->tekrarIzlemeYok());
    ac(*p, k);
    EXPECT_FALSE(p->uyari());
    EXPECT_EQ(o.acilanlar().size(), 1);
    EXPECT_TRUE(p->basladi());
}

// Every allowed move of the panel's state, and no other.
TEST(OynatmaDurumlari, OnlyTheMovesOfTheTableAreTaken) {
    using D = OynatmaDurumu;
    using O = OynatmaOlayi;
    const D durumlar[] = {D::bos,     D::aciliyor, D::oynuyor,  D::yenidenAciliyor,
                          D::kesildi, D::bitti,    D::basarisiz};
    const O olaylar[] = {O::acma,        O::ilkKare,       O::hata,     O::erkenSon,
                         O::yenidenAcma, O::yenidenAcildi, O::vazgecme, O::uyariKapandi,
                         O::ilerleme,    O::son,           O::durdurma};
    struct Satir {
        D durum;
        O olay;
        D sonraki;
    };
    std::vector<Satir> satirlar;
    for (const D d : durumlar) {
        satirlar.push_back({d, O::acma, D::aciliyor}); // an open, anywhere
        satirlar.push_back({d, O::durdurma, D::bos});  // a stop, anywhere
    }
    const Satir digerleri[] = {
        {D::aciliyor, O::ilkKare, D::oynuyor},
        {D::basarisiz, O::ilkKare, D::oynuyor}, // a frame after an error of the same attempt
        {D::aciliyor, O::hata, D::basarisiz},
        {D::basarisiz, O::hata, D::basarisiz},
        {D::oynuyor, O::hata, D::kesildi},
        {D::yenidenAciliyor, O::hata, D::kesildi},
        {D::kesildi, O::hata, D::kesildi},
        {D::aciliyor, O::erkenSon, D::basarisiz},
        {D::aciliyor, O::yenidenAcma, D::aciliyor}, // no first frame: tried again
        {D::oynuyor, O::yenidenAcma, D::yenidenAciliyor},
        {D::yenidenAciliyor, O::yenidenAcildi, D::oynuyor},
        {D::aciliyor, O::vazgecme, D::basarisiz},
        {D::oynuyor, O::vazgecme, D::kesildi},
        {D::kesildi, O::uyariKapandi, D::oynuyor},
        {D::basarisiz, O::uyariKapandi, D::aciliyor},
        {D::kesildi, O::ilerleme, D::oynuyor},
        {D::oynuyor, O::son, D::bitti},
        {D::kesildi, O::son, D::bitti},
    };
    satirlar.insert(satirlar.end(), std::begin(digerleri), std::end(digerleri));
    int alinan = 0;
    for (const D d : durumlar) {
        for (const O o : olaylar) {
            const auto satir = std::find_if(satirlar.begin(), satirlar.end(),
                                            [&](const Satir& s) { return s.durum == d && s.olay == o; });
            const auto sonraki = sonrakiDurum(d, o);
            if (satir == satirlar.end()) {
                // For instance: no frame after the end, no reopen of what is stopped, no end of
                // what never played, no closing of a warning that a playing stream has not.
                EXPECT_FALSE(sonraki) << "state " << int(d) << ", event " << int(o);
            } else {
                ++alinan;
                EXPECT_EQ(sonraki, satir->sonraki) << "state " << int(d) << ", event " << int(o);
            }
        }
    }
    EXPECT_EQ(alinan, int(satirlar.size()));
}

// A stream that opens but never gives a frame: after the watchdog's 10 s it is opened again, at
// most twice, then given up with the watchdog's warning; the attempt is reported as one that
// waited for its stream or for its frame.
TEST_F(PanelTesti, AnOpenWithoutAFirstFrameIsTriedTwiceThenGivenUp) {
    const struct {
        bool akisAcilir;
        std::string ek;
    } durumlar[] = {
        {true, "s=vaz;n=bekle_kare;sv=h.tv:80;bo=canli;bm=0"},
        {false, "s=vaz;n=bekle_baglanti;sv=h.tv:80;bo=canli"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ek);
        const auto onceki = turu("acilis").size();
        auto p = panel(5s);
        auto& o = *oynaticilar.back();
        o.kendiliginden = d.akisAcilir;
        const auto k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts");
        ac(*p, k);
        saat->ilerle(9s);
        EXPECT_EQ(o.acilanlar().size(), 1);
        EXPECT_TRUE(p->aciliyor());
        saat->ilerle(1s);
        EXPECT_EQ(o.acilanlar(), (QStringList{k.adres(), k.adres()}));
        EXPECT_TRUE(p->aciliyor()); // the spinner stays
        EXPECT_FALSE(p->uyari());
        saat->ilerle(10s);
        EXPECT_EQ(o.acilanlar().size(), 3);
        saat->ilerle(10s);
        ASSERT_TRUE(p->uyari());
        EXPECT_EQ(p->uyari()->metin, Sozluk::su()->yayinKesildi());
        EXPECT_FALSE(p->aciliyor());
        saat->ilerle(30s);
        EXPECT_EQ(o.acilanlar().size(), 3);
        const auto acilislar = turu("acilis");
        ASSERT_EQ(acilislar.size(), onceki + 1);
        EXPECT_EQ(acilislar.back().ek, d.ek);
    }
}

// A frame after a reopen of the open plays it, with the attempt reported from the first request.
TEST_F(PanelTesti, AFrameAfterAReopenOfTheOpenPlays) {
    auto p = panel(5s);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("1", Bolum::canli, "http://h.tv/live/1.ts"));
    saat->ilerle(10s);
    ASSERT_EQ(o.acilanlar().size(), 2);
    saat->ilerle(2s);
    o.kareGoster();
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    EXPECT_FALSE(p->uyari());
    const auto acilislar = turu("acilis");
    ASSERT_EQ(acilislar.size(), 1u);
    EXPECT_EQ(acilislar[0].deger, 12000);
}

// Closing the warning of a stream that stopped lets the watchdog act again: 10 s later the stream
// is opened again, whatever the warning said.
TEST_F(PanelTesti, ClosingTheWarningOfAStoppedStreamOpensItAgain) {
    enum class Neden { vazgecildi, hata, acilmadi };
    for (const Neden neden : {Neden::vazgecildi, Neden::hata, Neden::acilmadi}) {
        SCOPED_TRACE(int(neden));
        auto p = panel(5s);
        const auto k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts");
        SahteOynatici* o = oynaticilar.back();
        if (neden == Neden::acilmadi) {
            o->bozukAdresler.insert(k.adres());
            ac(*p, k);
        } else {
            o = &oynat(*p, k);
        }
        if (neden == Neden::vazgecildi) {
            saat->ilerle(40s); // frozen: two reopens, then given up
        } else if (neden == Neden::hata) {
            o->dosyaBitir(BitisNedeni::hata, "Connection refused");
        }
        ASSERT_TRUE(bekle([&] { return p->uyari().has_value(); }));
        EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi)); // the probe's refinement of the warning
        o->bozukAdresler.clear();
        const auto sayi = o->acilanlar().size();
        saat->ilerle(20s);
        EXPECT_EQ(o->acilanlar().size(), sayi); // the warning shows: nothing is tried
        p->uyariyiKapat();
        EXPECT_FALSE(p->uyari());
        saat->ilerle(9s);
        EXPECT_EQ(o->acilanlar().size(), sayi);
        saat->ilerle(1s);
        ASSERT_EQ(o->acilanlar().size(), sayi + 1);
        EXPECT_EQ(o->acilanlar().back(), k.adres());
        EXPECT_FALSE(p->uyari());
    }
}

// The watchdog gave up on a frozen stream, then it plays again by itself: its warning goes.
TEST_F(PanelTesti, AStreamThatPlaysAgainLosesTheWarning) {
    auto p = panel(5s);
    auto& o = oynat(*p, kanal("1", Bolum::canli, "http://h.tv/live/1.ts"));
    saat->ilerle(40s);
    ASSERT_TRUE(p->uyari());
    EXPECT_EQ(p->uyari()->metin, Sozluk::su()->yayinKesildi());
    saat->ilerle(5s);
    ASSERT_TRUE(p->uyari()); // still frozen
    o.ozellikler.insert("time-pos", "42");
    saat->ilerle(5s);
    EXPECT_FALSE(p->uyari());
    EXPECT_EQ(p->durum(), OynatmaDurumu::oynuyor);
    EXPECT_EQ(o.acilanlar().size(), 3);
}

// An entry that does not play now opens again when it is picked again.
TEST_F(PanelTesti, PickingAnEntryThatDoesNotPlayOpensItAgain) {
    auto p = panel(5s);
    const auto film = kanal("9", Bolum::film, "http://h.tv/movie/9.mp4");
    auto& o = oynat(*p, film);
    o.dosyaBitir(BitisNedeni::son);
    ASSERT_EQ(p->durum(), OynatmaDurumu::bitti);
    ac(*p, film);
    EXPECT_EQ(o.acilanlar(), (QStringList{film.adres(), film.adres()}));

    // A live channel the watchdog gave up on.
    const auto k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts");
    oynat(*p, k);
    saat->ilerle(40s);
    ASSERT_TRUE(p->uyari());
    const auto sayi = o.acilanlar().size();
    ac(*p, k);
    EXPECT_EQ(o.acilanlar().size(), sayi + 1);
    EXPECT_FALSE(p->uyari());
}

// A seek that stalls on a network film, the watchdog's reopen, a position near zero from the
// reopened stream and its early end: the film is opened again where the user was, and its resume
// record stays; only its real end forgets it.
TEST_F(PanelTesti, ASeekNeverCostsTheResumeRecord) {
    const QString adres = "http://h.tv/movie/7.mp4";
    Izleme kayit;
    kayit.adres = adres;
    kayit.ad = "Film";
    kayit.konum = 290s;
    kayit.sure = 100min;
    kayit.guncelleme = saat->simdi();
    tamamla(katalog->yerelKatalog().izlemeYaz("liste-1", kayit));
    const auto kayitli = [&] {
        return tamamla(katalog->yerelKatalog().izlemeOku("liste-1", adres));
    };
    const auto baslangiclar = [](const SahteOynatici& o) {
        QStringList bulunan;
        for (const auto& k : o.komutlar) {
            if (k.value("name") == "loadfile") {
                bulunan << k.value("options").toMap().value("start").toString();
            }
        }
        return bulunan;
    };

    auto p = panel(5s);
    auto& o = *oynaticilar.back();
    o.ozellikler.insert("time-pos", "285");
    ac(*p, kanal("7", Bolum::film, adres));
    o.ozellik("duration", 6000.0);
    o.kareGoster();
    ASSERT_TRUE(bekle([&] { return p->basladi(); }));
    o.ozellik("core-idle", false);
    o.ozellik("time-pos", 288.0);

    tamamla(p->git(298s));
    EXPECT_EQ(p->konum(), 298s); // shown at once
    // The seek stalls; meanwhile the stream says where it was, then nothing useful.
    o.ozellik("paused-for-cache", true);
    o.ozellik("time-pos", 289.0);
    o.ozellik("time-pos", 0.0);
    EXPECT_EQ(p->konum(), 298s);
    saat->ilerle(10s); // the watchdog reopens where the user was
    ASSERT_EQ(baslangiclar(o), (QStringList{"285.000", "298.000"}));
    o.ozellik("paused-for-cache", false);
    o.ozellik("time-pos", 7.0); // the reopened stream starts near zero, then ends early
    o.dosyaBitir(BitisNedeni::son);
    EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi));
    ASSERT_TRUE(kayitli());
    EXPECT_EQ(kayitli()->konum, 290s);
    EXPECT_NE(p->durum(), OynatmaDurumu::bitti);
    saat->ilerle(15s); // the early end was a stall: opened again, still where the user was
    EXPECT_EQ(baslangiclar(o), (QStringList{"285.000", "298.000", "298.000"}));
    ASSERT_TRUE(kayitli());

    // It plays on to its real end: the record goes.
    o.ozellik("time-pos", 298.5);
    o.ozellik("time-pos", 5990.0);
    o.dosyaBitir(BitisNedeni::son);
    EXPECT_TRUE(bekle([&] { return !kayitli(); }));
    EXPECT_EQ(p->durum(), OynatmaDurumu::bitti);
}

TEST_F(PanelTesti, TakenDownWhileOpeningChangesNothing) {
    auto p = panel();
    auto acilis = p->kanaliAc(kanal("1", Bolum::film, "http://h.tv/movie/1.mp4"));
    p.reset();
    tamamla(std::move(acilis));
    EXPECT_FALSE(OynaticiPaneli::agdanOynuyor());
}

} // namespace test_oynatici_paneli
} // namespace zarvo::test
