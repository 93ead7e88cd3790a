/*
 * Tests the content panel IcerikPaneli against one loopback server that answers the provider calls
 * (through SahtePanel), the details and episodes endpoints, and a poster, with a catalog, download
 * service and image loader in a temporary folder. Each fixture test builds a panel with panel(),
 * hands it an entry with kanalAta, waits until yukleniyor() is false, then checks the merged
 * details, seasons, buttons, visible texts and drawn colours. Play actions are not performed; the
 * panel's oynat callback records them in oynatmalar for the assertions. Two free tests call
 * _bolumAdi and kunyeSayfasi directly, without a panel.
 */
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/icerik_paneli.h"
#include "app/icerik/indirme_servisi.h"
#include "app/icerik/yerel_katalog.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "platform/ag.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/app/ekran/deneme_indirme_servisi.h"
#include "tests/app/icerik/katalog_yardim.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/gelen_cevaplar.h"
#include "tests/ortak/sahte_panel.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_sunucu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

namespace test_icerik_paneli {

using namespace zarvo;
using namespace std::chrono_literals;
using test::bitir;

namespace {

// One call of the panel's oynat callback: the entry played, whether it starts from the beginning,
// and the queue passed with it (empty for a film).
struct Oynatma {
    Kanal kanal;
    bool bastan;
    std::optional<QList<Kanal>> sira;
};

// A provider panel, a content-details service and a poster on one loopback server, a catalog and
// a download service in a temporary folder.
class IcerikPaneliTesti : public ::testing::Test {
protected:
    // Holds the catalog database, the image cache and the download folder, so every test starts
    // with an empty catalog and no resume records.
    QTemporaryDir klasor;
    test::TestSunucusu sunucu;
    // Its user name and password match xtream(), so only requests from that list reach its
    // answers; cevapla keys them by action and id, as in "get_vod_info:7".
    test::SahtePanel saglayici{sunucu.sunucu(), "ad", "sifre"};
    // Guards kunyeBasliklari and the two answer bodies, because the server's handlers run on its
    // own threads while the test thread reads the count.
    std::mutex kilit;
    std::vector<std::string> kunyeBasliklari; // the titles the details service was asked for
    // The film-details answer; tests replace it before a panel asks, to get the preparing state, a
    // foreign page or a second answer.
    std::string kunyeGovdesi = R"({"durum":"hazir","ozet":"A lighthouse keeper on a far island.",
        "tur":["Drama"],"yil":"2019","puan":"8.1","oyuncular":["Ada Lind","Ren Ost"],"yonetmen":"Mira Sol",
        "sayfa":"https://qovi.net/t/kuzey"})";
    // The episodes answer: season 1, where episode 1 has a name, description and length and
    // episode 2 only a length, so only the first row gets a name from the service.
    std::string bolumGovdesi = R"({"durum":"hazir","sezonlar":[{"sezon":1,"bolumler":[
        {"bolum":1,"ad":"Arrival","ozet":"The ferry comes.","sure":45},{"bolum":2,"sure":50}]}]})";
    std::atomic<bool> yavasBaslik{false}; // the title "Yavas" answers after 600 ms
    std::unique_ptr<YerelKatalog> katalog;
    std::unique_ptr<test::DenemeIndirmeServisi> servis;
    std::unique_ptr<GorselYukleyici> yukleyici;
    std::shared_ptr<AgIstemcisi> ag = std::make_shared<AgIstemcisi>(); // the details service's
    // Counts the answers that ag received per path; EskiOkumaEtkisiz waits on it to know the slow
    // answer has arrived.
    test::GelenCevaplar kunyeCevaplari{*ag};
    // Records each address the panel asks to open in acilanAdresler instead of opening it.
    test::SahteSistemArayuzu sistem;
    QList<Oynatma> oynatmalar;
    // Parent of every panel; panels take its 420×640 size, so layout, batch sizes and screenshots
    // follow from it.
    QWidget pencere;

    // Language and theme are set first, since expected texts come from Sozluk::su() and expected
    // colours from the theme; routes are added before the server starts.
    void SetUp() override {
        Sozluk::ata(lookupMetin(u"en"));
        temayiKur(zarvoTemasi());
        // A generated PNG served at /afis.png; the film test puts its address in the provider's
        // movie_image.
        const std::string afis = test::resimPng(QSize(128, 188), QColor(0x7C3AED), QStringLiteral("K"));
        sunucu.sunucu().Get("/afis.png", [afis](const httplib::Request&, httplib::Response& y) {
            y.set_content(afis, "image/png");
        });
        // Shared by both details endpoints. The title is recorded before any sleep, so a test can
        // see that a request arrived while its answer is still held; the body is read under the
        // lock at answer time.
        const auto kunye = [this](const httplib::Request& istek, httplib::Response& y, bool bolum) {
            const std::string baslik = istek.get_param_value("baslik");
            {
                std::lock_guard k(kilit);
                kunyeBasliklari.push_back(baslik);
            }
            // Only with yavasBaslik set and only for the title "Yavas": the 600 ms delay lets a
            // later read finish first.
            if (yavasBaslik && baslik == "Yavas") {
                sunucu.uyu(600ms);
            }
            std::lock_guard k(kilit);
            y.set_content(bolum ? bolumGovdesi : kunyeGovdesi, "application/json");
        };
        sunucu.sunucu().Get("/api/zarvo.php",
                            [kunye](const httplib::Request& i, httplib::Response& y) { kunye(i, y, false); });
        sunucu.sunucu().Get("/api/zarvo_bolumler.php",
                            [kunye](const httplib::Request& i, httplib::Response& y) { kunye(i, y, true); });
        sunucu.baslat();
        katalog = std::make_unique<YerelKatalog>(klasor.filePath(QStringLiteral("db")));
        servis = std::make_unique<test::DenemeIndirmeServisi>(*katalog, klasor.path());
        // The loader gets its own client, not ag, so poster downloads do not show up in
        // kunyeCevaplari.
        yukleyici = std::make_unique<GorselYukleyici>(std::make_shared<AgIstemcisi>(),
                                                      klasor.filePath(QStringLiteral("gorsel")));
        // The playlist's pictures come from this machine's test server, as the playlist does.
        yukleyici->kaynakKonaklariniAta({QStringLiteral("127.0.0.1")});
        // Shown so that widgets get real geometry and paint, which the colour checks and
        // screenshots need.
        pencere.resize(420, 640);
        pencere.show();
    }
    void TearDown() override {
        // Its handlers use the members above; a slow one may still run.
        sunucu.durdur();
        servis.reset();
    }

    // A list whose provider address is this server's player_api.php; its kimlik "x" is the key the
    // film test writes resume records under.
    CalmaListesi xtream() const {
        return CalmaListesi{.kimlik = QStringLiteral("x"),
                            .tur = ListeTuru::xtream,
                            .adres = sunucu.adres(QStringLiteral("/player_api.php")),
                            .kullanici = QStringLiteral("ad"),
                            .parola = QStringLiteral("sifre")};
    }
    // Carries only the kimlik "m"; the panel's episodes come from catalog rows written under "m"
    // and its details from the service.
    CalmaListesi m3u() const { return CalmaListesi{.kimlik = QStringLiteral("m")}; }

    // The panel reads the catalog, sends details requests to the server root through ag, and
    // reports play actions to oynatmalar; all panels share one image loader and take the window's
    // size.
    std::unique_ptr<IcerikPaneli> panel(const CalmaListesi& liste) {
        auto p = std::make_unique<IcerikPaneli>(
            IcerikPaneliGirdileri{.liste = liste,
                                  .katalog = katalog.get(),
                                  .oynat =
                                      [this](const Kanal& k, bool bastan, std::optional<QList<Kanal>> sira) {
                                          oynatmalar.append({k, bastan, std::move(sira)});
                                      },
                                  .sistem = &sistem,
                                  .ag = ag,
                                  .kunyeTabani = sunucu.adres()},
            &pencere, yukleyici.get());
        p->resize(pencere.size());
        p->show();
        return p;
    }
    // kimlik doubles as the provider's stream id (the "7" in "get_vod_info:7") and makes each
    // address distinct.
    static Kanal xtreamKanali(Bolum bolum, const QString& kimlik, const QString& ad) {
        return Kanal(KanalAlanlari{.kimlik = kimlik,
                                   .ad = ad,
                                   .bolum = bolum,
                                   .kategori = QStringLiteral("Drama"),
                                   .adres = QStringLiteral("http://p.example/%1").arg(kimlik)});
    }
    // A failed ASSERT here only leaves this helper; the calling test runs on, and its later checks
    // report the failure too.
    void okunmasiniBekle(IcerikPaneli& p) {
        ASSERT_TRUE(test::bekle([&] { return !p.yukleniyor(); }));
    }
    // How many details requests the server has seen so far, read under the lock.
    size_t kunyeSorgusu() {
        std::lock_guard k(kilit);
        return kunyeBasliklari.size();
    }
};

// A film of an Xtream playlist: the provider's details merged with the service's, and the play,
// resume and from-the-start actions by the resume record.
TEST_F(IcerikPaneliTesti, XtreamFilmiVeDevamKaydi) {
    // The provider's year (from releasedate) and rating differ from the service's 2019 and 8.1, so
    // the merge order shows; the length comes only from the provider.
    saglayici.cevapla("get_vod_info:7", R"({"info":{"plot":"Provider plot","genre":"Mystery",
        "rating":"6.4","releasedate":"2018-03-01","duration":"01:52:00","movie_image":")" +
                                            sunucu.adres(QStringLiteral("/afis.png")).toStdString() +
                                            R"("}})");
    const Kanal film = xtreamKanali(Bolum::film, QStringLiteral("7"), QStringLiteral("Kuzey (2019)"));
    struct Durum {
        std::optional<int> saniye;
        QString etiket;
    };
    // Two rounds: without a resume record the button reads "Play"; with a record at 190 s it reads
    // "Resume · 03:05" (190 = 3 × 60 + 5), and a from-the-start button appears.
    for (const Durum& d :
         {Durum{std::nullopt, QStringLiteral("Play")}, Durum{190, QStringLiteral("Resume · 03:05")}}) {
        // Cleared first, so the round's own record, if any, is the only one the panel can find.
        bitir(katalog->izlemeSil(QStringLiteral("x"), film.adres()));
        if (d.saniye) {
            bitir(katalog->izlemeYaz(QStringLiteral("x"),
                                     Izleme{.adres = film.adres(),
                                            .ad = film.ad(),
                                            .konum = std::chrono::seconds(*d.saniye),
                                            .sure = std::chrono::seconds(6000),
                                            .guncelleme = QDateTime::currentDateTimeUtc()}));
        }
        oynatmalar.clear();
        // A fresh panel each round, so the resume record is read again and not kept from the round
        // before.
        auto p = panel(xtream());
        p->kanalAta(film);
        okunmasiniBekle(*p);
        // The resume records load apart from the details and may land later, hence the wait.
        ASSERT_TRUE(
            test::bekle([&] { return p->izlemeler().contains(film.adres()) == d.saniye.has_value(); }));
        ASSERT_TRUE(p->bilgi());
        EXPECT_EQ(p->bilgi()->yil, "2019");      // the service's year wins
        EXPECT_EQ(p->bilgi()->puan, "8.1");      // and its rating
        EXPECT_EQ(p->bilgi()->sure, "01:52:00"); // a field it leaves empty stays
        EXPECT_EQ(p->bilgi()->ozet, "A lighthouse keeper on a far island.");
        EXPECT_FALSE(p->hata());
        ASSERT_TRUE(p->oynatDugmesi());
        EXPECT_EQ(p->oynatDugmesi()->text(), d.etiket);
        EXPECT_EQ(p->bastanDugmesi() != nullptr, d.saniye.has_value());
        EXPECT_TRUE(p->gorunenYazilar().contains(QStringLiteral("Mira Sol")));
        // Play first, then from the start if offered: the first call must not start over, the
        // second must, and a film is played without a queue.
        QTest::mouseClick(p->oynatDugmesi(), Qt::LeftButton);
        if (p->bastanDugmesi()) {
            QTest::mouseClick(p->bastanDugmesi(), Qt::LeftButton);
        }
        ASSERT_EQ(oynatmalar.size(), d.saniye ? 2 : 1);
        EXPECT_EQ(oynatmalar[0].kanal.adres(), film.adres());
        EXPECT_FALSE(oynatmalar[0].bastan);
        EXPECT_FALSE(oynatmalar[0].sira);
        if (d.saniye) {
            EXPECT_TRUE(oynatmalar[1].bastan);
            test::ekranGoruntusuKaydet(p.get(), QStringLiteral("icerik/xtream_film_devam"));
        }
    }
}

// An Xtream series: the provider's seasons at once, then the service's episode names, which the
// episodes also play under; the queue is every episode of every season.
TEST_F(IcerikPaneliTesti, XtreamDizisiSezonlarVeBolumler) {
    // Season 1 has two episodes, season 2 one; the titles repeat the series name in different
    // forms to exercise the episode-name cleaning.
    saglayici.cevapla("get_series_info:9", R"({"info":{"name":"Ada","rating":"7"},"episodes":{
        "1":[{"id":"e1","episode_num":1,"title":"Ada - S01E01","container_extension":"mkv"},
             {"id":"e2","episode_num":2,"title":"Ada S01E02 The Storm","container_extension":"mkv"}],
        "2":[{"id":"e3","episode_num":1,"title":"Homecoming","container_extension":"mkv"}]}})");
    const Kanal dizi = xtreamKanali(Bolum::dizi, QStringLiteral("9"), QStringLiteral("Ada"));
    auto p = panel(xtream());
    p->kanalAta(dizi);
    okunmasiniBekle(*p);
    // Two seasons from the provider; the chooser opens on season 1 and only its two rows are
    // built.
    ASSERT_EQ(p->sezonlar().size(), 2);
    ASSERT_TRUE(p->sezonSecici());
    EXPECT_EQ(p->sezonSecici()->text(), Sozluk::su()->sezonNumarali(1));
    ASSERT_EQ(p->bolumSatirlari().size(), 2);
    const QStringList yazilar = p->gorunenYazilar();
    // The provider's "Ada - S01E01" cleans to nothing, and the service's name for episode 1 is
    // shown instead.
    EXPECT_TRUE(yazilar.contains(QStringLiteral("Arrival"))) << yazilar.join('|').toStdString();
    // A series name of three letters only matches a title exactly, never as its start.
    EXPECT_TRUE(yazilar.contains(QStringLiteral("Ada The Storm"))) << yazilar.join('|').toStdString();
    // The service's description of episode 1 is shown on its row.
    EXPECT_TRUE(yazilar.contains(QStringLiteral("The ferry comes.")));
    test::ekranGoruntusuKaydet(p.get(), QStringLiteral("icerik/xtream_dizi"));

    // The first row plays under the series and episode names, keeps the series name and season,
    // and queues all three episodes of both seasons (2 + 1).
    QTest::mouseClick(p->bolumSatirlari()[0], Qt::LeftButton);
    ASSERT_EQ(oynatmalar.size(), 1);
    EXPECT_EQ(oynatmalar[0].kanal.ad(), QStringLiteral("Ada · Arrival"));
    EXPECT_EQ(oynatmalar[0].kanal.seriAdi(), QStringLiteral("Ada"));
    EXPECT_EQ(oynatmalar[0].kanal.sezon(), 1);
    EXPECT_FALSE(oynatmalar[0].bastan);
    ASSERT_TRUE(oynatmalar[0].sira);
    EXPECT_EQ(oynatmalar[0].sira->size(), 3);

    // The season menu as drawn: the chosen season in the accent colour with its check mark, the
    // other in the text colour, the episode counts muted.
    QTest::mouseClick(p->sezonSecici(), Qt::LeftButton);
    QWidget* menu = nullptr;
    // The season menu is a popup, found as the application's active popup once it is visible.
    ASSERT_TRUE(test::bekle([&] { return (menu = QApplication::activePopupWidget()) && menu->isVisible(); }));
    QCoreApplication::processEvents();
    // Finds the menu's label with exactly this text, or null.
    const auto yazisi = [&](const QString& metin) -> const TekSatirEtiket* {
        for (const TekSatirEtiket* e : menu->findChildren<TekSatirEtiket*>()) {
            if (e->metin() == metin) {
                return e;
            }
        }
        return nullptr;
    };
    // Season 1 is chosen, so it takes the accent colour and season 2 the text colour; season 1's
    // count reads two episodes and season 2's one, both muted.
    const struct {
        QString metin;
        QRgb renk;
    } menudekiler[] = {{Sozluk::su()->sezonNumarali(1), renk::vurgu},
                       {Sozluk::su()->sezonNumarali(2), renk::yazi},
                       {Sozluk::su()->sezonBolumSayisi(2), renk::soluk},
                       {Sozluk::su()->sezonBolumSayisi(1), renk::soluk}};
    for (const auto& m : menudekiler) {
        const TekSatirEtiket* e = yazisi(m.metin);
        ASSERT_TRUE(e) << m.metin.toStdString();
        EXPECT_TRUE(test::yaziRengindeCizilir(e, m.renk)) << m.metin.toStdString();
    }
    test::ekranGoruntusuKaydet(menu, QStringLiteral("icerik/sezon_menusu"));
    menu->close();

    // Index 1 is the second season, whose one row is named by the provider.
    p->_sezonSec(1);
    ASSERT_EQ(p->bolumSatirlari().size(), 1);
    EXPECT_TRUE(p->gorunenYazilar().contains(QStringLiteral("Homecoming")));
    // A new entry starts at its first season again.
    p->kanalAta(xtreamKanali(Bolum::dizi, QStringLiteral("10"), QStringLiteral("Other")));
    // The season resets as soon as the entry is set, before its read ends; the wait lets that read
    // finish inside the test.
    EXPECT_EQ(p->seciliSezon(), 0);
    okunmasiniBekle(*p);
}

// Needs no fixture; it sets the language itself because the fallback "Episode 4" comes from the
// dictionary.
TEST(IcerikPaneliAdlari, BolumAdi) {
    Sozluk::ata(lookupMetin(u"en"));
    struct Durum {
        const char* baslik;
        const char* seri;
        const char* beklenen;
    };
    // Blank titles, titles equal to the series name (with or without its year) and titles that are
    // only the series name with an episode code fall back to "Episode 4"; a title that merely
    // starts with the series name's letters, or has nothing of it, is kept.
    for (const Durum& d :
         {Durum{"", "Ada", "Episode 4"}, Durum{"  ", "Ada", "Episode 4"},
          Durum{"Kuzey", "Kuzey (2019)", "Episode 4"}, Durum{"Kuzey S01E04", "Kuzey (2019)", "Episode 4"},
          Durum{"Adana Nights", "Ada", "Adana Nights"}, Durum{"Ada", "Ada", "Episode 4"},
          Durum{"The Storm", "Kuzey", "The Storm"},
          // Turkish capitals: "İ" folds to "i", not to "i" and a combining dot.
          Durum{"İzmir S01E03", "İZMİR", "Episode 4"}, Durum{"İZMİR", "İzmir (2021)", "Episode 4"}}) {
        // bolumNo 4 is the number the fallback name uses.
        const DiziBolumu e{
            .kimlik = QStringLiteral("e"), .bolumNo = 4, .baslik = QString::fromUtf8(d.baslik)};
        EXPECT_EQ(IcerikPaneli::_bolumAdi(e, QString::fromUtf8(d.seri)), QString::fromUtf8(d.beklenen))
            << d.baslik << " / " << d.seri;
    }
}

// An M3U series from the catalog: seasons 0 and 1 are one season, in catalog order (by season,
// then episode), without a season chooser. An M3U film whose name cleans to nothing asks the service nothing.
TEST_F(IcerikPaneliTesti, M3uDizisiVeAdsizFilm) {
    QList<Kanal> bolumler;
    // Three episodes as (season, number): (1, 1), (0, 2), (1, 3).
    for (const auto& [sezon, no] : {std::pair{1, 1}, std::pair{0, 2}, std::pair{1, 3}}) {
        bolumler.append(test::kanal({.ad = QStringLiteral("Lighthouse S%1E%2").arg(sezon).arg(no),
                                     .adres = QStringLiteral("http://m.example/l%1.mp4").arg(no),
                                     .kategori = QStringLiteral("Drama"),
                                     .bolum = Bolum::dizi,
                                     .seriAdi = QStringLiteral("Lighthouse"),
                                     .sezon = sezon,
                                     .bolumNo = no}));
    }
    bitir(katalog->bolumuYaz(QStringLiteral("m"), Bolum::dizi, bolumler));
    // The series entry itself; the panel expands it into the catalog's episodes under list "m".
    const Kanal baslik = test::kanal({.ad = QStringLiteral("Lighthouse"),
                                      .adres = QStringLiteral("seri:Lighthouse"),
                                      .bolum = Bolum::dizi,
                                      .seriAdi = QStringLiteral("Lighthouse")});
    auto p = panel(m3u());
    p->kanalAta(baslik);
    okunmasiniBekle(*p);
    // Seasons 0 and 1 make one season numbered 1, ordered by season then episode, so (0, 2) comes
    // before (1, 1) and (1, 3).
    ASSERT_EQ(p->sezonlar().size(), 1);
    EXPECT_EQ(p->sezonlar()[0].sezon, 1);
    ASSERT_EQ(p->sezonlar()[0].bolumler.size(), 3);
    EXPECT_EQ(p->sezonlar()[0].bolumler[0].bolumNo, 2); // the season-0 row comes first
    EXPECT_EQ(p->sezonlar()[0].bolumler[1].bolumNo, 1);
    EXPECT_EQ(p->sezonlar()[0].bolumler[2].bolumNo, 3);
    // With one season there is no chooser.
    EXPECT_FALSE(p->sezonSecici());
    ASSERT_EQ(p->bolumSatirlari().size(), 3);

    // An M3U film whose name is empty must send no details request, and the panel shows the
    // not-found text instead.
    const size_t once = kunyeSorgusu();
    p->kanalAta(test::kanal(
        {.ad = QStringLiteral(""), .adres = QStringLiteral("http://m.example/f.mp4"), .bolum = Bolum::film}));
    okunmasiniBekle(*p);
    EXPECT_EQ(kunyeSorgusu(), once);
    EXPECT_TRUE(p->gorunenYazilar().contains(Sozluk::su()->kunyeBulunamadi()));
}

// An episode row's texts in the colours the rows give them, as drawn: the number in the accent
// colour with a resume record and muted without, the description muted, the position in the
// accent colour.
TEST_F(IcerikPaneliTesti, BolumSatiriRenkleri) {
    QList<Kanal> bolumler;
    for (int no : {1, 2}) {
        bolumler.append(test::kanal({.ad = QStringLiteral("Lighthouse S1E%1").arg(no),
                                     .adres = QStringLiteral("http://m.example/l%1.mp4").arg(no),
                                     .kategori = QStringLiteral("Drama"),
                                     .bolum = Bolum::dizi,
                                     .seriAdi = QStringLiteral("Lighthouse"),
                                     .sezon = 1,
                                     .bolumNo = no}));
    }
    bitir(katalog->bolumuYaz(QStringLiteral("m"), Bolum::dizi, bolumler));
    // A resume record at 190 s of 2700 s on the first episode only.
    bitir(katalog->izlemeYaz(QStringLiteral("m"), Izleme{.adres = bolumler[0].adres(),
                                                         .ad = bolumler[0].ad(),
                                                         .konum = std::chrono::seconds(190),
                                                         .sure = std::chrono::seconds(2700),
                                                         .guncelleme = QDateTime::currentDateTimeUtc()}));
    auto p = panel(m3u());
    p->kanalAta(test::kanal({.ad = QStringLiteral("Lighthouse"),
                             .adres = QStringLiteral("seri:Lighthouse"),
                             .bolum = Bolum::dizi,
                             .seriAdi = QStringLiteral("Lighthouse")}));
    okunmasiniBekle(*p);
    // The service's description arrives after the catalog rows are built, so the test waits for it
    // before looking for labels.
    ASSERT_TRUE(
        test::bekle([&] { return p->gorunenYazilar().contains(QStringLiteral("The ferry comes.")); }));
    ASSERT_TRUE(test::bekle([&] { return p->bolumSatirlari().size() == 2; }));
    QCoreApplication::processEvents();
    // Finds a visible label with exactly this text in the given row; hidden labels are not drawn,
    // so they cannot be colour-checked.
    const auto etiket = [&](int satir, const QString& metin) -> QLabel* {
        for (QLabel* l : p->bolumSatirlari()[satir]->findChildren<QLabel*>()) {
            if (l->text() == metin && l->isVisible()) {
                return l;
            }
        }
        return nullptr;
    };
    // Row 0 has a resume record, so its number and its position (sureYazisi of 190 s) are in the
    // accent colour; row 1 has none, so its number is muted.
    const struct {
        int satir;
        QString metin;
        QRgb renk;
    } yazilar[] = {
        {0, QStringLiteral("1"), renk::vurgu},
        {0, QStringLiteral("The ferry comes."), renk::soluk},
        {0, sureYazisi(std::chrono::seconds(190)), renk::vurgu},
        {1, QStringLiteral("2"), renk::soluk},
    };
    for (const auto& y : yazilar) {
        SCOPED_TRACE(y.metin.toStdString());
        QLabel* l = etiket(y.satir, y.metin);
        ASSERT_TRUE(l);
        EXPECT_TRUE(test::yaziRengindeCizilir(l, y.renk));
    }
    test::ekranGoruntusuKaydet(p.get(), QStringLiteral("icerik/bolum_renkleri"));
}

// A season of many episodes opens with one batch of rows; walking the rows with the keys and
// scrolling build the rest, and an episode's queue still holds every episode.
TEST_F(IcerikPaneliTesti, UzunSezonParcaParcaKurulur) {
    // 130 episodes, more than one batch of bolumPartisi rows.
    constexpr int adet = 130;
    QList<Kanal> bolumler;
    for (int no = 1; no <= adet; ++no) {
        bolumler.append(test::kanal({.ad = QStringLiteral("Harbour S01E%1").arg(no),
                                     .adres = QStringLiteral("http://m.example/h%1.mp4").arg(no),
                                     .bolum = Bolum::dizi,
                                     .seriAdi = QStringLiteral("Harbour"),
                                     .sezon = 1,
                                     .bolumNo = no}));
    }
    bitir(katalog->bolumuYaz(QStringLiteral("m"), Bolum::dizi, bolumler));
    // Qt delivers focus only inside the active window, and the focus step below relies on that.
    pencere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    auto p = panel(m3u());
    p->kanalAta(test::kanal({.ad = QStringLiteral("Harbour"),
                             .adres = QStringLiteral("seri:Harbour"),
                             .bolum = Bolum::dizi,
                             .seriAdi = QStringLiteral("Harbour")}));
    okunmasiniBekle(*p);
    ASSERT_EQ(p->sezonlar().size(), 1);
    ASSERT_EQ(p->sezonlar()[0].bolumler.size(), adet);
    QApplication::processEvents();
    // The first build holds at least one batch but not every episode.
    const qsizetype ilk = p->bolumSatirlari().size();
    EXPECT_GE(ilk, IcerikPaneli::bolumPartisi);
    EXPECT_LT(ilk, adet);
    test::ekranGoruntusuKaydet(p.get(), QStringLiteral("icerik/uzun_sezon"));

    // Focusing the last built row adds exactly one more batch at once, without an event-loop turn.
    p->bolumSatirlari().last()->setFocus();
    EXPECT_EQ(p->bolumSatirlari().size(), ilk + IcerikPaneli::bolumPartisi);

    // Walks up from a row to the scroll area that holds the episode list.
    QWidget* liste = p->bolumSatirlari().first();
    while (liste && !qobject_cast<QScrollArea*>(liste)) {
        liste = liste->parentWidget();
    }
    auto* alan = qobject_cast<QScrollArea*>(liste);
    ASSERT_TRUE(alan);
    // Each scroll to the bottom may build another batch; at most 20 tries, stopping once all 130
    // exist.
    for (int i = 0; i < 20 && p->bolumSatirlari().size() < adet; ++i) {
        alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    ASSERT_EQ(p->bolumSatirlari().size(), adet);
    // The last row plays episode 130 with a queue of every episode, not only the built rows.
    QTest::mouseClick(p->bolumSatirlari().last(), Qt::LeftButton);
    ASSERT_EQ(oynatmalar.size(), 1);
    EXPECT_EQ(oynatmalar[0].kanal.bolumNo(), adet);
    ASSERT_TRUE(oynatmalar[0].sira);
    EXPECT_EQ(oynatmalar[0].sira->size(), adet);
}

// The service's preparing state: the note above the provider's details, and the page link.
TEST_F(IcerikPaneliTesti, HazirlaniyorNotuVeBaglanti) {
    // The service reports the preparing state with only a page, so the provider's plot must fill
    // the details.
    kunyeGovdesi = R"({"durum":"hazirlaniyor","sayfa":"https://qovi.net/t/kuzey"})";
    saglayici.cevapla("get_vod_info:7", R"({"info":{"plot":"Provider plot","genre":"Mystery"}})");
    auto p = panel(xtream());
    p->kanalAta(xtreamKanali(Bolum::film, QStringLiteral("7"), QStringLiteral("Kuzey")));
    okunmasiniBekle(*p);
    ASSERT_TRUE(p->bilgi());
    EXPECT_TRUE(p->bilgi()->hazirlaniyor);
    const QStringList yazilar = p->gorunenYazilar();
    // The preparing note and the provider's plot are both visible.
    EXPECT_TRUE(yazilar.contains(Sozluk::su()->kunyeHazirlaniyor()));
    EXPECT_TRUE(yazilar.contains(QStringLiteral("Provider plot")));
    ASSERT_TRUE(p->baglantiDugmesi());
    test::ekranGoruntusuKaydet(p.get(), QStringLiteral("icerik/hazirlaniyor"));
    // The link opens exactly the service's page, through sistem.
    QTest::mouseClick(p->baglantiDugmesi(), Qt::LeftButton);
    ASSERT_EQ(sistem.acilanAdresler.size(), 1);
    EXPECT_EQ(sistem.acilanAdresler[0], QUrl(QStringLiteral("https://qovi.net/t/kuzey")));
}

// Only http or https pages on the service's own domain open; everything else does nothing.
TEST(IcerikPaneliBaglantisi, YalnizKendiAlani) {
    // Each case: the page, the service's domain, and whether kunyeSayfasi returns a value.
    struct Durum {
        const char* sayfa;
        const char* alan;
        bool acilir;
    };
    for (const Durum& d : {
             // Accepted: http or https, a leading www, any letter case, a query, surrounding
             // spaces, and a port only when the domain names the same port. Rejected: a host that
             // only starts or ends like the domain, a user part, other schemes, a relative or
             // scheme-less page, and an empty one.
             Durum{"https://qovi.net/t/1", "qovi.net", true},
             Durum{"http://qovi.net/t/1", "qovi.net", true},
             Durum{"https://www.QOVI.net/t/1?x=1", "qovi.net", true},
             Durum{" https://qovi.net/t/1 ", "qovi.net", true},
             Durum{"https://qovi.net:8443/t", "qovi.net:8443", true},
             Durum{"https://qovi.net/t", "qovi.net:8443", false},
             Durum{"https://other.example/t", "qovi.net", false},
             Durum{"https://qovi.net.evil.example/t", "qovi.net", false},
             Durum{"https://evilqovi.net/t", "qovi.net", false},
             Durum{"https://qovi.net@evil.example/t", "qovi.net", false},
             Durum{"https://user:pw@qovi.net/t", "qovi.net", false},
             Durum{"file:///etc/passwd", "qovi.net", false},
             Durum{"javascript:alert(1)", "qovi.net", false},
             Durum{"ftp://qovi.net/t", "qovi.net", false},
             Durum{"/t/1", "qovi.net", false},
             Durum{"qovi.net/t/1", "qovi.net", false},
             Durum{"", "qovi.net", false},
         }) {
        EXPECT_EQ(kunyeSayfasi(QString::fromUtf8(d.sayfa), QString::fromUtf8(d.alan)).has_value(), d.acilir)
            << d.sayfa << " on " << d.alan;
    }
    // The built-in domain kunyeWebAlani() accepts an https page of its own.
    EXPECT_TRUE(
        kunyeSayfasi(QStringLiteral("https://") + kunyeWebAlani() + QStringLiteral("/t"), kunyeWebAlani()));
}

// A page of another domain is offered as a link but opens nothing.
TEST_F(IcerikPaneliTesti, YabanciSayfaAcilmaz) {
    // A page whose host begins with the service's domain but is a different host.
    kunyeGovdesi = R"({"durum":"hazir","ozet":"x","sayfa":"https://qovi.net.evil.example/t"})";
    auto p = panel(m3u());
    p->kanalAta(test::kanal({.ad = QStringLiteral("Kuzey"),
                             .adres = QStringLiteral("http://m.example/k.mp4"),
                             .bolum = Bolum::film}));
    okunmasiniBekle(*p);
    // The link button is still shown, but clicking it opens nothing.
    ASSERT_TRUE(p->baglantiDugmesi());
    QTest::mouseClick(p->baglantiDugmesi(), Qt::LeftButton);
    EXPECT_TRUE(sistem.acilanAdresler.isEmpty());
}

// Failures under the header: no answer from the provider, an answer that cannot be read; the
// play action still works.
TEST_F(IcerikPaneliTesti, SaglayiciHatalari) {
    // Provider answer for id 8 that is not JSON.
    saglayici.cevapla("get_vod_info:8", "not json");
    CalmaListesi kapali = xtream();
    // Port 1, where the test server does not listen, so the provider request for id 7 gets no
    // answer.
    kapali.adres = QStringLiteral("http://127.0.0.1:1/player_api.php");
    struct Durum {
        CalmaListesi liste;
        QString kimlik;
        QString onEk;
    };
    // Each message is built with an empty detail to give the prefix the shown error must start
    // with.
    for (const Durum& d : {Durum{kapali, QStringLiteral("7"), Sozluk::su()->bilgiAlinamadi(QString())},
                           Durum{xtream(), QStringLiteral("8"), Sozluk::su()->bilgiOkunamadi(QString())}}) {
        oynatmalar.clear();
        auto p = panel(d.liste);
        p->kanalAta(xtreamKanali(Bolum::film, d.kimlik, QStringLiteral("Kuzey")));
        okunmasiniBekle(*p);
        ASSERT_TRUE(p->hata()) << d.onEk.toStdString();
        EXPECT_TRUE(p->hata()->startsWith(d.onEk)) << p->hata()->toStdString();
        // The provider address carries the password, and the shown error must not repeat it.
        EXPECT_FALSE(p->hata()->contains(QStringLiteral("sifre")));
        EXPECT_TRUE(p->gorunenYazilar().contains(*p->hata()));
        ASSERT_TRUE(p->oynatDugmesi());
        // Play still works when the details fail.
        QTest::mouseClick(p->oynatDugmesi(), Qt::LeftButton);
        EXPECT_EQ(oynatmalar.size(), 1);
    }
}

// Another poster chosen while the first one's details load: nothing of the first read lands.
TEST_F(IcerikPaneliTesti, EskiOkumaEtkisiz) {
    // The first entry's details answer is held for 600 ms.
    yavasBaslik = true;
    auto p = panel(m3u());
    p->kanalAta(test::kanal({.ad = QStringLiteral("Yavas"),
                             .adres = QStringLiteral("http://m.example/y.mp4"),
                             .bolum = Bolum::film}));
    // Once the server has seen the first request, the second entry is set while that read is still
    // open.
    ASSERT_TRUE(test::bekle([&] { return kunyeSorgusu() == 1; }));
    // The held answer reads the body only when it wakes, so it also carries "Second"; the checks
    // on kanal() and yukleniyor() below are what show the old read changed nothing.
    kunyeGovdesi = R"({"durum":"hazir","ozet":"Second","sayfa":""})";
    const Kanal ikinci = test::kanal({.ad = QStringLiteral("Hizli"),
                                      .adres = QStringLiteral("http://m.example/h.mp4"),
                                      .bolum = Bolum::film});
    p->kanalAta(ikinci);
    okunmasiniBekle(*p);
    ASSERT_TRUE(p->bilgi());
    EXPECT_EQ(p->bilgi()->ozet, "Second");
    // The slow answer arrives now and must change nothing.
    ASSERT_TRUE(test::bekle([&] { return kunyeCevaplari.adet(QStringLiteral("/api/zarvo.php")) == 2; }));
    EXPECT_EQ(p->kanal()->adres(), ikinci.adres());
    EXPECT_EQ(p->bilgi()->ozet, "Second");
    EXPECT_FALSE(p->yukleniyor());
}

// The download button of a film opens the confirmation over the window.
TEST_F(IcerikPaneliTesti, IndirmeOnayAcar) {
    auto p = panel(m3u());
    const Kanal film = test::kanal({.ad = QStringLiteral("Kuzey"),
                                    .adres = sunucu.adres(QStringLiteral("/film.mp4")),
                                    .bolum = Bolum::film});
    p->kanalAta(film);
    okunmasiniBekle(*p);
    // The panel's full-size download button, bound to this film.
    auto* dugme = p->findChild<IndirmeDugmesi*>();
    ASSERT_TRUE(dugme);
    EXPECT_EQ(dugme->kanal().adres(), film.adres());
    EXPECT_FALSE(dugme->kucuk());
    QTest::mouseClick(dugme, Qt::LeftButton);
    // The confirmation is a top-level widget, so it is found by scanning every top-level window.
    EXPECT_TRUE(test::bekle([] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<IndirmeOnayi*>(w) && w->isVisible()) {
                return true;
            }
        }
        return false;
    }));
}

} // namespace

} // namespace test_icerik_paneli
