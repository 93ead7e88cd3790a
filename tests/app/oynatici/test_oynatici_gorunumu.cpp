#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/gezinme/odak_kapsami.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/icerik/yerel_katalog.h"
#include "app/ortak/cihaz_uyari.h"
#include "app/oynatici/bos_panel.h"
#include "app/oynatici/oynatici_denetimleri.h"
#include "app/oynatici/oynatici_gorunumu.h"
#include "app/oynatici/oynatici_paneli.h"
#include "tests/app/oynatici/medya_yardim.h"
#include "tests/app/oynatici/panel_ortami.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/app/oynatici/sahte_saat.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_oynatici_gorunumu {

using namespace std::chrono_literals;

class GorunumTesti : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<KatalogServisi> katalog;
    std::vector<SahteOynatici*> oynaticilar;
    std::shared_ptr<SahteSaat> saat = std::make_shared<SahteSaat>();
    QWidget pencere;
    int buyutme = 0, kucultme = 0;
    bool kucultVar = true;
    DurumServisi* durum = nullptr;

    void SetUp() override {
        temayiKur(zarvoTemasi());
        OdakGezgini::kur();
        katalog = std::make_unique<DenemeKatalogServisi>(klasor.path());
        pencere.resize(960, 720);
        pencere.show();
        pencere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    }

    std::unique_ptr<OynaticiPaneli> panel(bool tamEkranda = false, KatalogServisi* k = nullptr) {
        OynaticiDuzeni d;
        d.oynaticiKur = [this](int) {
            auto o = std::make_unique<SahteOynatici>();
            oynaticilar.push_back(o.get());
            return o;
        };
        d.saat = saat;
        std::unique_ptr<OynaticiPaneli> p(
            oynaticiPaneliKur(girdiler(tamEkranda, k ? k : katalog.get()), &pencere, d));
        p->setGeometry(0, 0, 960, 720);
        p->show();
        return p;
    }
    OynaticiGirdileri girdiler(bool tamEkranda, KatalogServisi* k) {
        OynaticiGirdileri g;
        g.ortam.liste.kimlik = "liste-1";
        g.ortam.katalog = k;
        g.ortam.durum = durum;
        g.tamEkranda = tamEkranda;
        g.buyut = [this] {
            ++buyutme;
        };
        if (kucultVar) {
            g.kucult = [this] {
                ++kucultme;
            };
        }
        return g;
    }
    void ac(OynaticiPaneli& p, const Kanal& k) {
        tamamla(p.kanaliAc(k));
        // The open's answer, with the file's start and load events it brings.
        EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi));
    }
    // A guide on `sunucu` of 30 half-hour programmes "P0" to "P29" of the channel "1", the
    // thirteenth on air now, read into the catalog with the entries `kanallar`.
    void rehberKur(TestSunucusu& sunucu, const QList<Kanal>& kanallar) {
        const QDateTime ilk = saat->simdi().addSecs(-12 * 1800 - 600);
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
        for (int i = 0; i < 30; ++i) {
            const auto zaman = [](const QDateTime& t) {
                return t.toUTC().toString("yyyyMMddHHmmss").toUtf8() + " +0000";
            };
            xml += "<programme start=\"" + zaman(ilk.addSecs(i * 1800)) + "\" stop=\"" +
                   zaman(ilk.addSecs((i + 1) * 1800)) + "\" channel=\"1\"><title>P" + QByteArray::number(i) +
                   "</title></programme>\n";
        }
        xml += "</tv>\n";
        sunucu.sunucu().Get("/rehber.xml", [xml](const httplib::Request&, httplib::Response& cevap) {
            cevap.set_content(xml.toStdString(), "application/xml");
        });
        sunucu.baslat();
        auto& yk = katalog->yerelKatalog();
        tamamla(yk.bolumuYaz("liste-1", Bolum::canli, kanallar));
        tamamla(yk.akisAdresiYaz("liste-1", sunucu.adres("/rehber.xml")));
        CalmaListesi liste;
        liste.kimlik = "liste-1";
        tamamla(katalog->akisEsitle(liste));
    }
    static OynaticiGorunumu* gorunum(OynaticiPaneli& p) {
        return qobject_cast<OynaticiGorunumu*>(p.gorunum());
    }
    VideoAlani* alan(OynaticiPaneli& p) { return gorunum(p)->videoAlani(); }

    // A key as the keyboard sends it: to the widget with the focus, through the focus layer.
    void tus(Qt::Key tus, bool tekrar = false) {
        QWidget* hedef = QApplication::focusWidget() ? QApplication::focusWidget() : &pencere;
        QKeyEvent basis(QEvent::KeyPress, tus, Qt::NoModifier, QString(), tekrar);
        QApplication::sendEvent(hedef, &basis);
        QKeyEvent birakis(QEvent::KeyRelease, tus, Qt::NoModifier, QString(), tekrar);
        QApplication::sendEvent(hedef, &birakis);
        EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi)); // what the key asked of the player
    }
    // A click where the pointer is, delivered to the widget under it.
    void tikla(OynaticiPaneli& p, QPointF oran, Qt::MouseButton dugme = Qt::LeftButton, int basiliMs = 0) {
        auto* a = alan(p);
        const QPoint yer(int(a->width() * oran.x()), int(a->height() * oran.y()));
        QWidget* hedef = a->childAt(yer) ? a->childAt(yer) : a;
        const QPoint hedefte = hedef->mapFrom(a, yer);
        QTest::mousePress(hedef, dugme, {}, hedefte);
        if (basiliMs > 0) {
            QTest::qWait(basiliMs);
        }
        QTest::mouseRelease(hedef, dugme, {}, hedefte);
    }
    std::vector<QVariantMap> sarmalar(const SahteOynatici& o) {
        std::vector<QVariantMap> bulunan;
        for (const auto& k : o.komutlar) {
            if (k.value("name") == "seek") {
                bulunan.push_back(k);
            }
        }
        return bulunan;
    }
    QStringList yazilan(const SahteOynatici& o, const QString& ad) {
        QStringList degerler;
        for (const auto& [a, d] : o.yazilanlar) {
            if (a == ad) {
                degerler.append(d);
            }
        }
        return degerler;
    }
};

TEST(OynaticiGirdisi, SeekMarksTargetsAndControlZones) {
    // In the interface's language.
    Sozluk::ata(lookupMetin(u"en"));
    EXPECT_EQ(sarmaIsareti(-10), QString::fromUtf8("\u221210 s"));
    EXPECT_EQ(sarmaIsareti(10), "+10 s");
    Sozluk::ata(lookupMetin(u"tr"));
    EXPECT_EQ(sarmaIsareti(10), "+10 sn");
    Sozluk::ata(lookupMetin(u"en"));
    EXPECT_EQ(sarmaHedefi(4, 100, -10), 0);
    EXPECT_EQ(sarmaHedefi(95, 100, 10), 100);
    EXPECT_EQ(sarmaHedefi(95, 0, 10), 105); // no duration: no end
    const QSize boyut(800, 450);
    EXPECT_TRUE(denetimBolgesi({400, 360}, boyut)); // the bottom 96 px
    EXPECT_FALSE(denetimBolgesi({400, 354}, boyut));
    EXPECT_TRUE(denetimBolgesi({750, 50}, boyut)); // the circular button's corner
    EXPECT_FALSE(denetimBolgesi({700, 50}, boyut));
    EXPECT_FALSE(denetimBolgesi({750, 120}, boyut));
    EXPECT_TRUE(denetimBolgesi({700, 50}, boyut, 60)); // with a right inset
}

TEST(OynaticiGirdisi, GuideWindowStartsBeforeTheProgrammeOnAir) {
    const QDateTime simdi = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    // Three days of half-hour programmes, the first two days past.
    std::vector<Program> akis;
    const QDateTime ilk = simdi.addDays(-2).addSecs(-600);
    for (int i = 0; i < 3 * 48; ++i) {
        akis.push_back({"1", ilk.addSecs(i * 1800), ilk.addSecs((i + 1) * 1800), QString::number(i)});
    }
    std::size_t yayinda = 0;
    while (!akis[yayinda].suAndaMi(simdi)) {
        ++yayinda;
    }
    struct Durum {
        std::vector<Program> akis;
        std::size_t ilk, sayi;
    };
    const std::vector<Program> bitmis(akis.begin(), akis.begin() + 30);
    const std::vector<Program> gelecek(akis.end() - 30, akis.end());
    const std::vector<Program> kisa(akis.begin() + long(yayinda) - 1, akis.begin() + long(yayinda) + 3);
    const std::vector<Durum> durumlar{
        {akis, yayinda - 3, 20}, // a few rows before the one on air
        {bitmis, 10, 20},        // all over: the last rows
        {gelecek, 0, 20},        // all to come: from the start
        {kisa, 0, 4},            // short: all of it
        {{}, 0, 0},
        {std::vector<Program>(akis.begin(), akis.begin() + long(yayinda) + 5), yayinda + 5 - 20,
         20}, // near its end
    };
    for (const auto& d : durumlar) {
        const auto [bas, sayi] = akisPenceresi(d.akis, simdi);
        EXPECT_EQ(bas, d.ilk);
        EXPECT_EQ(sayi, d.sayi);
    }
    const auto [bas, sayi] = akisPenceresi(akis, simdi);
    EXPECT_TRUE(akis[bas + 3].suAndaMi(simdi));
    EXPECT_LE(sayi, 20u);
}

TEST_F(GorunumTesti, KeysInFullScreen) {
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    o.ozellik("duration", 100.0);
    o.ozellik("time-pos", 4.0);
    o.ozellik("volume", 98.0);
    ASSERT_EQ(QApplication::focusWidget(), alan(*p)); // the area asks for the focus in full screen

    tus(Qt::Key_Space);
    ASSERT_TRUE(bekle([&] { return yazilan(o, "pause") == QStringList{"yes"}; }));
    EXPECT_TRUE(bekle([&] { return p->isaret() == QString::fromUtf8("❚❚"); }));
    tus(Qt::Key_Space, true); // held: toggles once
    EXPECT_EQ(yazilan(o, "pause").size(), 1);

    tus(Qt::Key_Left);
    ASSERT_TRUE(bekle([&] { return sarmalar(o).size() == 1; }));
    EXPECT_EQ(sarmalar(o)[0].value("target"), "0.000");
    EXPECT_EQ(p->isaret(), QString::fromUtf8("\u221210 s"));
    tus(Qt::Key_Right, true); // held: keeps seeking
    tus(Qt::Key_Right, true);
    ASSERT_TRUE(bekle([&] { return sarmalar(o).size() == 3; }));
    EXPECT_EQ(sarmalar(o)[2].value("target"), "20.000"); // each from the last target

    tus(Qt::Key_Up);
    ASSERT_TRUE(bekle([&] { return yazilan(o, "volume") == QStringList{"100"}; }));
    o.ozellik("volume", 3.0);
    tus(Qt::Key_Down);
    ASSERT_TRUE(bekle([&] { return yazilan(o, "volume").size() == 2; }));
    EXPECT_EQ(yazilan(o, "volume")[1], "0");

    tus(Qt::Key_F);
    EXPECT_EQ(buyutme, 1);
    tus(Qt::Key_Escape);
    EXPECT_EQ(kucultme, 1);
    EXPECT_EQ(buyutme, 1);
    tus(Qt::Key_Escape, true);
    EXPECT_EQ(kucultme, 1);
}

TEST_F(GorunumTesti, LiveChannelsAreNotSoughtAndEscapeEnlargesWithoutShrink) {
    kucultVar = false;
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("1", Bolum::canli, "http://h.tv/live/1.ts"));
    tus(Qt::Key_Right);
    tus(Qt::Key_Left);
    bekle([] { return false; }, 30ms); // only lets a seek that must not come show; short
    EXPECT_TRUE(sarmalar(o).empty());
    EXPECT_TRUE(p->isaret().isEmpty());
    tus(Qt::Key_Escape);
    EXPECT_EQ(buyutme, 1);
}

TEST_F(GorunumTesti, OutsideFullScreenKeysReachTheHost) {
    auto p = panel(false);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    EXPECT_EQ(alan(*p)->focusPolicy(), Qt::NoFocus);
    // The circular button has the focus: Space, F and the arrows are not the panel's.
    auto* dugme = alan(*p)->yuvarlakDugme();
    dugme->setFocus();
    int hostaGelen = 0;
    struct Yakalayici : QObject {
        int* sayi;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) {
                ++*sayi;
            }
            return false;
        }
    } yakalayici;
    yakalayici.sayi = &hostaGelen;
    pencere.installEventFilter(&yakalayici);
    tus(Qt::Key_Space);
    tus(Qt::Key_F);
    bekle([] { return false; }, 30ms); // only lets a pause that must not come show; short
    EXPECT_TRUE(yazilan(o, "pause").isEmpty());
    EXPECT_EQ(buyutme, 0); // Space did not click the focused button either
    EXPECT_EQ(hostaGelen, 2);
    pencere.removeEventFilter(&yakalayici);
    // Activation goes through the focus layer.
    tus(Qt::Key_Return);
    EXPECT_EQ(buyutme, 1);
}

TEST_F(GorunumTesti, PointerTapsAndDoubleTaps) {
    auto p = panel(false);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    o.ozellik("duration", 100.0);
    o.ozellik("time-pos", 4.0);

    struct Durum {
        const char* ad;
        std::function<void()> yap;
        int duraklatma, sarma, buyutme;
    };
    const std::vector<Durum> durumlar{
        {"a click toggles pause",
         [&] {
             tikla(*p, {0.5, 0.4});
         },
         1, 0, 0},
        {"a right click does nothing",
         [&] {
             tikla(*p, {0.5, 0.4}, Qt::RightButton);
         },
         0, 0, 0},
        {"a middle click does nothing",
         [&] {
             tikla(*p, {0.5, 0.4}, Qt::MiddleButton);
         },
         0, 0, 0},
        {"a long press does nothing",
         [&] {
             tikla(*p, {0.5, 0.4}, Qt::LeftButton, 450);
         },
         0, 0, 0},
        {"a drag does nothing",
         [&] {
             auto* a = alan(*p);
             QWidget* h = a->childAt(a->width() / 2, a->height() / 3);
             QTest::mousePress(h, Qt::LeftButton, {}, h->mapFrom(a, QPoint(a->width() / 2, a->height() / 3)));
             QTest::mouseRelease(h, Qt::LeftButton, {},
                                 h->mapFrom(a, QPoint(a->width() / 2 + 40, a->height() / 3)));
         },
         0, 0, 0},
        {"a click on the bar's zone does nothing",
         [&] {
             tikla(*p, {0.5, 0.97});
         },
         0, 0, 0},
        {"a double click in the middle enlarges",
         [&] {
             tikla(*p, {0.5, 0.4});
             tikla(*p, {0.52, 0.42});
         },
         0, 0, 1},
        {"a double click on the left seeks back",
         [&] {
             tikla(*p, {0.1, 0.4});
             tikla(*p, {0.1, 0.4});
         },
         0, 1, 0},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto duraklatma = yazilan(o, "pause").size();
        const auto sarma = sarmalar(o).size();
        const int buyutmeOnce = buyutme;
        d.yap();
        if (d.duraklatma + d.sarma + d.buyutme > 0) {
            bekle([&] {
                return yazilan(o, "pause").size() - duraklatma + sarmalar(o).size() - sarma +
                           (buyutme - buyutmeOnce) >=
                       std::size_t(d.duraklatma + d.sarma + d.buyutme);
            });
        }
        QTest::qWait(420); // past the single-tap wait: nothing more comes
        EXPECT_EQ(yazilan(o, "pause").size() - duraklatma, d.duraklatma);
        EXPECT_EQ(int(sarmalar(o).size() - sarma), d.sarma);
        EXPECT_EQ(buyutme - buyutmeOnce, d.buyutme);
    }
    EXPECT_EQ(sarmalar(o).back().value("target"), "0.000");
}

// Escape on an open track menu, pressed on the window as a keyboard does, closes the menu and
// nothing else; the next Escape takes the focus from the buttons back to the picture, and the one
// after it leaves full screen.
TEST_F(GorunumTesti, EscapeOnAnOpenTrackMenuClosesOnlyTheMenu) {
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    p->dugmeleriGoster();
    o.ozellik("track-list", QVariantList{QVariantMap{{"type", "video"}, {"id", 1}},
                                         QVariantMap{{"type", "audio"}, {"id", 1}, {"lang", "eng"}},
                                         QVariantMap{{"type", "audio"}, {"id", 2}, {"lang", "tur"}}});
    auto* ses = p->findChild<SesIziDugmesi*>();
    ASSERT_TRUE(ses && !ses->isHidden());
    odakla(ses);
    QTest::keyClick(pencere.windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return ses->menu() && ses->menu()->isVisible(); }));
    const QPointer<QMenu> menu = ses->menu();
    QTest::keyClick(pencere.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(bekle([&] { return !menu || !menu->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(kucultme, 0);
    if (QApplication::activeWindow() != &pencere) {
        pencere.activateWindow(); // a closed popup leaves no window active on this platform
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    }
    EXPECT_EQ(QApplication::focusWidget(), ses);
    QTest::keyClick(pencere.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), alan(*p));
    EXPECT_EQ(kucultme, 0);
    QTest::keyClick(pencere.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(kucultme, 1);
}

TEST_F(GorunumTesti, TrackSizeAndFitControls) {
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    p->dugmeleriGoster();
    auto* ses = p->findChild<SesIziDugmesi*>();
    auto* altyazi = p->findChild<AltyaziIziDugmesi*>();
    auto* boyut = p->findChild<AltyaziBoyutuDugmesi*>();
    auto* enBoy = p->findChild<EnBoyDugmesi*>();
    auto* bastan = p->findChild<BastanBaslatDugmesi*>();
    auto* rozet = p->findChild<CozunurlukRozeti*>();
    ASSERT_TRUE(ses && altyazi && boyut && enBoy && bastan && rozet);
    const auto metin = Sozluk::su();

    // One audio track and no subtitles: none of the three.
    o.ozellik("track-list", QVariantList{QVariantMap{{"type", "audio"}, {"id", 1}, {"lang", "eng"}}});
    EXPECT_TRUE(ses->isHidden());
    EXPECT_TRUE(altyazi->isHidden());
    EXPECT_TRUE(boyut->isHidden());

    o.ozellik("track-list",
              QVariantList{QVariantMap{{"type", "video"}, {"id", 1}},
                           QVariantMap{{"type", "audio"}, {"id", 1}, {"lang", "eng"}},
                           QVariantMap{{"type", "audio"}, {"id", 2}, {"title", "Commentary track"}},
                           QVariantMap{{"type", "sub"}, {"id", 1}, {"lang", "tur"}}});
    o.ozellik("aid", "auto");
    EXPECT_FALSE(ses->isHidden());
    EXPECT_EQ(ses->sayi(), 2);
    EXPECT_EQ(ses->etiketler(), (QStringList{metin->otomatik(), "ENG", "Commentary track"}));
    EXPECT_EQ(ses->etiket(), metin->otomatik());
    // The library plays the tracks it picked itself: the user's choice is still the automatic one.
    o.ozellik("aid", "1");
    o.ozellik("sid", "1");
    EXPECT_EQ(ses->etiket(), metin->otomatik());
    EXPECT_EQ(ses->seciliSira(), 0);
    EXPECT_EQ(altyazi->etiket(), metin->otomatik());
    EXPECT_EQ(altyazi->sayi(), 1);
    EXPECT_EQ(altyazi->etiketler(), (QStringList{metin->kapali(), "TUR"}));
    EXPECT_FALSE(boyut->isHidden());

    // The second audio track from the menu.
    ses->click();
    QMenu* menu = ses->menu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 3);
    menu->actions()[2]->trigger();
    ASSERT_TRUE(bekle([&] { return yazilan(o, "aid") == QStringList{"2"}; }));
    menu->close();
    o.ozellik("aid", "2");
    EXPECT_EQ(ses->etiket(), "Commen");
    EXPECT_EQ(ses->seciliSira(), 2);

    // Subtitles off, and a size.
    altyazi->click();
    ASSERT_TRUE(altyazi->menu());
    altyazi->menu()->actions()[0]->trigger();
    ASSERT_TRUE(bekle([&] { return yazilan(o, "sid") == QStringList{"no"}; }));
    altyazi->menu()->close();
    EXPECT_EQ(altyazi->etiket(), metin->kapali());
    boyut->click();
    ASSERT_TRUE(boyut->menu());
    boyut->menu()->actions()[2]->trigger();
    EXPECT_EQ(p->altyaziBoyutu(), AltyaziBoyutu::buyuk);
    EXPECT_EQ(boyut->etiket(), metin->altyaziBuyuk());
    boyut->menu()->close();
    ASSERT_TRUE(bekle([&] { return !yazilan(o, "sub-font-size").isEmpty(); }));
    // The size on the whole screen, which the player scales with the picture.
    EXPECT_NEAR(yazilan(o, "sub-font-size").back().toDouble(), 40.0 * 720 / p->screen()->geometry().height(),
                0.06);
    // Subtitles stand above the controls that cover the bottom of the picture.
    const double yukseklik = alan(*p)->height();
    const auto* denetimler = alan(*p)->findChild<QWidget*>("tamEkranDenetimleri");
    ASSERT_TRUE(denetimler && denetimler->isVisible());
    ASSERT_FALSE(yazilan(o, "sub-margin-y").isEmpty());
    EXPECT_EQ(yazilan(o, "sub-margin-y").back().toInt(), 22 + qRound(denetimler->height() * 720 / yukseklik));

    // Three taps on the fit button come back to the original fit.
    EXPECT_EQ(enBoy->etiket(), metin->enBoyOrijinal());
    EXPECT_EQ(enBoy->toolTip(), metin->goruntuOrani() + " · " + metin->enBoyKapla());
    enBoy->click();
    EXPECT_EQ(p->enBoy(), EnBoyKipi::kapla);
    EXPECT_EQ(enBoy->etiket(), metin->enBoyKapla());
    enBoy->click();
    enBoy->click();
    EXPECT_EQ(p->enBoy(), EnBoyKipi::orijinal);

    EXPECT_FALSE(bastan->isHidden());
    EXPECT_TRUE(rozet->isHidden());
    o.kareGoster(1920, 1080);
    o.ozellik("video-params/w", 1920);
    o.ozellik("video-params/h", 1080);
    EXPECT_FALSE(rozet->isHidden());
    EXPECT_EQ(rozet->metin(), QString::fromUtf8("1920 × 1080"));
    ekranGoruntusuKaydet(p.get(), "oynatici/tam_ekran_denetimleri");

    // A live channel has no from-start button.
    ac(*p, kanal("1", Bolum::canli, "http://h.tv/live/1.ts"));
    EXPECT_TRUE(bastan->isHidden());
}

TEST_F(GorunumTesti, InformationPaneShowsTheGuideAroundNow) {
    // A guide of 30 half-hour programmes on the loopback, the thirteenth on air now.
    TestSunucusu sunucu;
    const Kanal k = kanal("1", Bolum::canli, "http://h.tv/live/1.ts", 2);
    rehberKur(sunucu, {k, kanal("2", Bolum::canli, "http://h.tv/live/2.ts")});

    auto p = panel(false);
    // A channel the guide does not know.
    ac(*p, kanal("2", Bolum::canli, "http://h.tv/live/2.ts"));
    auto* bilgi = gorunum(*p)->bilgiPaneli();
    ASSERT_TRUE(bilgi->isVisible());
    EXPECT_NEAR(double(alan(*p)->width()) / alan(*p)->height(), 16.0 / 9.0, 0.01);
    EXPECT_TRUE(bilgi->findChild<QLabel*>("yayinAkisiYok"));
    EXPECT_FALSE(bilgi->findChild<QLabel*>("yayinAkisiBasligi"));
    EXPECT_EQ(bilgi->findChild<QLabel*>("kanalAdi")->textFormat(), Qt::PlainText);

    ac(*p, k);
    ASSERT_TRUE(bekle([&] { return bilgi->findChild<QWidget*>("suAnkiProgram") != nullptr; }));
    // Twenty rows from three before the programme on air; it is in view.
    QStringList basliklar;
    QWidget* yayinda = nullptr;
    for (auto* satir : bilgi->findChildren<QWidget*>(QRegularExpression("^akisSatiri"))) {
        basliklar << satir->property("baslik").toString();
        if (satir->property("baslik") == "P12") {
            yayinda = satir;
        }
    }
    QStringList beklenen;
    for (int i = 9; i < 29; ++i) {
        beklenen << QStringLiteral("P%1").arg(i);
    }
    EXPECT_EQ(basliklar, beklenen);
    ASSERT_TRUE(yayinda);
    auto* gorunen = static_cast<QScrollArea*>(bilgi)->viewport();
    ASSERT_TRUE(bekle([&] {
        const QRect yer(yayinda->mapTo(gorunen, QPoint()), yayinda->size());
        return gorunen->rect().contains(yer);
    })) << "the programme on air lies outside the pane";
    // Only the past ones offer catch-up.
    EXPECT_EQ(bilgi->findChildren<QWidget*>("akisSatiriTekrar").size(), 3);
    ekranGoruntusuKaydet(p.get(), "oynatici/bilgi_akis");
}

// At the sizes the section screen gives the player in windows of 800 x 520, 1280 x 720 and
// 1920 x 1080, the pane shows the channel's name and the programme on air with its bar (in
// catch-up, the replay block with its button) whole, and the programme on air right below them.
TEST_F(GorunumTesti, InformationPaneKeepsTheChannelAndTheProgrammeOnAirInView) {
    TestSunucusu sunucu;
    auto alanlar = kanal("1", Bolum::canli, "http://h.tv/live/1.ts", 2).alanlar();
    alanlar.catchupKaynagi = "http://h.tv/arsiv/1.ts?utc={utc}&lutc={lutc}";
    const Kanal k(alanlar);
    rehberKur(sunucu, {k});
    for (const QSize boyut : {QSize(372, 460), QSize(614, 660), QSize(971, 1020)}) {
        SCOPED_TRACE(boyut.width());
        pencere.resize(boyut);
        auto p = panel(false);
        p->setGeometry(QRect(QPoint(), boyut));
        ac(*p, k);
        auto* bilgi = gorunum(*p)->bilgiPaneli();
        ASSERT_TRUE(bekle([&] { return bilgi->findChild<QWidget*>("suAnkiProgram") != nullptr; }));
        // Where a widget lies in the pane, when the whole of it shows there.
        const auto gorunenYeri = [&](const QString& ad) -> std::optional<QRect> {
            auto* w = bilgi->findChild<QWidget*>(ad);
            if (!w || !w->isVisible() || w->visibleRegion().boundingRect() != w->rect()) {
                return std::nullopt;
            }
            return QRect(w->mapTo(bilgi, QPoint()), w->size());
        };
        QWidget* yayinda = nullptr;
        for (auto* satir : bilgi->findChildren<QWidget*>(QRegularExpression("^akisSatiri"))) {
            if (satir->property("baslik") == "P12") {
                yayinda = satir;
            }
        }
        ASSERT_TRUE(yayinda);
        ASSERT_TRUE(bekle([&] { return gorunenYeri("kanalAdi") && gorunenYeri("suAnkiProgram"); }))
            << "the channel or its programme on air is out of view";
        const QRect blok = *gorunenYeri("suAnkiProgram");
        ASSERT_TRUE(yayinda->visibleRegion().boundingRect() == yayinda->rect())
            << "the programme on air is out of view";
        const int arada = yayinda->mapTo(bilgi, QPoint()).y() - blok.bottom();
        EXPECT_GT(arada, 0);
        EXPECT_LT(arada, 50) << "the programme on air is not right below its block";
        ekranGoruntusuKaydet(p.get(), QStringLiteral("oynatici/bilgi_%1").arg(boyut.width()));

        const QDateTime simdi = saat->simdi();
        tamamla(p->tekrarIzle(Program{"1", simdi.addSecs(-3 * 3600), simdi.addSecs(-3 * 3600 + 1800), "P5"}));
        ASSERT_TRUE(bekle([&] { return gorunenYeri("tekrarSeridi") && gorunenYeri("canliyaDon"); }))
            << "the replay block is out of view";
        EXPECT_TRUE(gorunenYeri("kanalAdi"));
    }
}

TEST_F(GorunumTesti, EmptyPlayerListsAndHint) {
    auto& yk = katalog->yerelKatalog();
    // Ten favourites, two of them series headers; seven resume records.
    for (int i = 0; i < 10; ++i) {
        KanalAlanlari a;
        a.kimlik = i < 2 ? QStringLiteral("seri:S%1").arg(i) : QString::number(i);
        a.ad = QStringLiteral("Favori %1").arg(i);
        a.bolum = Bolum::film;
        a.adres =
            i < 2 ? QStringLiteral("seri:S%1").arg(i) : QStringLiteral("http://h.tv/movie/%1.mp4").arg(i);
        tamamla(yk.favoriDegistir("liste-1", Kanal(a)));
    }
    for (int i = 0; i < 7; ++i) {
        Izleme kayit;
        kayit.adres = QStringLiteral("http://h.tv/movie/d%1.mp4").arg(i);
        kayit.ad = QStringLiteral("Devam <b>%1</b>").arg(i);
        kayit.konum = std::chrono::minutes(10 + i);
        kayit.sure = std::chrono::minutes(100);
        kayit.guncelleme = QDateTime::currentDateTime().addSecs(i);
        tamamla(yk.izlemeYaz("liste-1", kayit));
    }
    auto p = panel(false);
    auto* bos = gorunum(*p)->bosPanel();
    ASSERT_TRUE(bekle([&] { return bos->okundu(); }));
    EXPECT_TRUE(bos->isVisible());
    EXPECT_EQ(bos->favoriler().size(), 6);
    for (const auto& k : bos->favoriler()) {
        EXPECT_TRUE(k.oynatilabilirMi());
    }
    ASSERT_EQ(bos->devamlar().size(), 4);
    EXPECT_EQ(bos->devamlar()[0].ad, "Devam <b>6</b>"); // newest first
    EXPECT_EQ(bos->findChildren<QAbstractButton*>("devamSatiri").size(), 4);
    EXPECT_EQ(bos->findChildren<QAbstractButton*>("favoriSatiri").size(), 6);
    ekranGoruntusuKaydet(p.get(), "oynatici/bos_oynatici_listeler");

    // A tap opens the entry; the empty player gives way to the video.
    bos->findChildren<QAbstractButton*>("devamSatiri")[0]->click();
    ASSERT_TRUE(bekle([&] { return p->kanal().has_value(); }));
    EXPECT_EQ(p->kanal()->adres(), "http://h.tv/movie/d6.mp4");
    EXPECT_FALSE(bos->isVisible());
    EXPECT_TRUE(alan(*p)->isVisible());
}

TEST_F(GorunumTesti, EmptyPlayerShowsTheHintWhenItsListsCannotBeRead) {
    // A catalog whose database cannot be opened: its folder is a file.
    const QString dosya = klasor.filePath("dosya");
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    DenemeKatalogServisi bozuk(dosya + "/alt");
    auto p = panel(false, &bozuk);
    auto* bos = gorunum(*p)->bosPanel();
    ASSERT_TRUE(bekle([&] { return bos->okundu(); }));
    EXPECT_TRUE(bos->ipucuGorunur());
    auto* secin = bos->findChild<QLabel*>("kanalSecin");
    ASSERT_TRUE(secin);
    EXPECT_TRUE(secin->isVisible());
    ekranGoruntusuKaydet(p.get(), "oynatici/bos_oynatici_ipucu");
}

} // namespace test_oynatici_gorunumu
} // namespace zarvo::test

namespace zarvo::test {
namespace test_oynatici_gorunumu {

TEST_F(GorunumTesti, WarningAndResumeStrips) {
    Izleme kayit;
    kayit.adres = "http://h.tv/movie/7.mp4";
    kayit.ad = "Film";
    kayit.konum = std::chrono::minutes(10);
    kayit.sure = std::chrono::minutes(100);
    kayit.guncelleme = QDateTime::currentDateTime();
    tamamla(katalog->yerelKatalog().izlemeYaz("liste-1", kayit));
    auto p = panel(false);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, kayit.adres));
    auto* serit = alan(*p)->serit();
    ASSERT_TRUE(serit);
    EXPECT_EQ(serit->objectName(), "devamSeridi");
    auto* yazi = serit->findChild<TekSatirEtiket*>("devamMetni");
    ASSERT_TRUE(yazi);
    EXPECT_EQ(yazi->metin(), Sozluk::su()->devamEdiliyor("09:55"));
    EXPECT_EQ(serit->geometry().bottom(), alan(*p)->height() - 1);
    ekranGoruntusuKaydet(p.get(), "oynatici/devam_seridi");

    // A warning takes the strip's place; its close button clears it and leaves the player alone.
    o.bozukAdresler.insert("http://h.tv/live/9.ts");
    ac(*p, kanal("9", Bolum::canli, "http://h.tv/live/9.ts"));
    ASSERT_TRUE(bekle([&] { return alan(*p)->serit() && alan(*p)->serit()->objectName() == "uyariSeridi"; }));
    EXPECT_EQ(alan(*p)->serit()->findChild<QLabel*>("uyariMetni")->text(), p->uyari()->metin);
    ekranGoruntusuKaydet(p.get(), "oynatici/uyari_seridi");
    const auto komutlar = o.komutlar.size();
    alan(*p)->serit()->findChild<QAbstractButton*>("kapat")->click();
    EXPECT_FALSE(p->uyari());
    // The strip is no longer drawn at once, before it is deleted.
    const auto seritler =
        alan(*p)->findChildren<QWidget*>(QRegularExpression("Seridi$"), Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(
        std::none_of(seritler.begin(), seritler.end(), [](const QWidget* s) { return s->isVisible(); }));
    ASSERT_TRUE(bekle([&] { return alan(*p)->serit() == nullptr; }));
    EXPECT_EQ(o.komutlar.size(), komutlar);
}

// With the keyboard alone in full screen: Tab brings the hidden bar and goes into it, the bar
// stays while a button of it has the focus, and Escape leaves it for the picture first.
TEST_F(GorunumTesti, TheBarByKeys) {
    auto p = panel(true);
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    auto* a = alan(*p);
    auto* bar = a->denetimler();
    ASSERT_EQ(QApplication::focusWidget(), a);
    saat->ilerle(3s);
    ASSERT_FALSE(bar->isVisible());

    tus(Qt::Key_Tab);
    EXPECT_TRUE(bar->isVisible());
    tus(Qt::Key_Tab);
    QWidget* odak = QApplication::focusWidget();
    ASSERT_TRUE(odak && bar->isAncestorOf(odak)) << (odak ? odak->objectName().toStdString() : "none");
    saat->ilerle(10s);
    EXPECT_TRUE(bar->isVisible()) << "the bar went with the focus in it";
    EXPECT_EQ(QApplication::focusWidget(), odak);

    tus(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_EQ(kucultme, 0);
    EXPECT_TRUE(bar->isVisible());
    saat->ilerle(3s);
    EXPECT_FALSE(bar->isVisible());
    tus(Qt::Key_Escape);
    EXPECT_EQ(kucultme, 1);
}

// Presses quicker than the player's reports add up: each moves on from the last target, and the
// bar shows the target at once, not the older positions the player reports meanwhile.
TEST_F(GorunumTesti, SeeksAddUp) {
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    o.ozellik("duration", 6000.0);
    o.ozellik("time-pos", 100.0);
    auto* yer = alan(*p)->denetimler()->findChild<QLabel*>("konumYazisi");
    ASSERT_TRUE(yer);
    tus(Qt::Key_Right);
    tus(Qt::Key_Right);
    o.ozellik("time-pos", 100.5); // the player, still where it was
    tus(Qt::Key_Right);
    ASSERT_TRUE(bekle([&] { return sarmalar(o).size() == 3; }));
    QStringList hedefler;
    for (const auto& s : sarmalar(o)) {
        hedefler << s.value("target").toString();
    }
    EXPECT_EQ(hedefler, (QStringList{"110.000", "120.000", "130.000"}));
    EXPECT_EQ(yer->text(), "02:10 / 1:40:00");
    o.ozellik("time-pos", 101.0);
    EXPECT_EQ(yer->text(), "02:10 / 1:40:00");
    o.ozellik("time-pos", 130.2); // there
    o.ozellik("time-pos", 131.2);
    EXPECT_EQ(yer->text(), "02:11 / 1:40:00");
    tus(Qt::Key_Left);
    ASSERT_TRUE(bekle([&] { return sarmalar(o).size() == 4; }));
    EXPECT_EQ(sarmalar(o)[3].value("target"), "121.200");
}

// Subtitles have their size on the whole screen and follow the picture's size: after leaving full
// screen they are as much smaller as the picture is.
TEST_F(GorunumTesti, SubtitlesFollowThePicturesSize) {
    const QSize ekran = pencere.screen()->geometry().size();
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    p->altyaziBoyutuAta(AltyaziBoyutu::buyuk);
    p->setGeometry(QRect(QPoint(), ekran));
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    // The player draws the size it was given in its units of a 720-line picture.
    const auto pikseli = [&] {
        const QStringList yazilanlar = yazilan(o, "sub-font-size");
        return yazilanlar.isEmpty() ? 0.0 : yazilanlar.last().toDouble() * alan(*p)->height() / 720;
    };
    ASSERT_TRUE(bekle([&] { return pikseli() > 0; }));
    EXPECT_NEAR(pikseli(), 40.0, 0.1);
    const int tamYukseklik = alan(*p)->height();

    p->girdileriAta(girdiler(false, katalog.get()));
    p->setGeometry(0, 0, 640, 600);
    ASSERT_TRUE(bekle([&] { return alan(*p)->height() < tamYukseklik; }));
    EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi));
    EXPECT_NEAR(pikseli(), 40.0 * alan(*p)->height() / tamYukseklik, 0.1);
}

// The keys of the full-screen bar: the arrows seek whichever control has the focus, a focus that
// goes behind the panel (a page's button, refreshed) comes back to the picture, and leaving full
// screen gives the focus back to where it was.
TEST_F(GorunumTesti, TheBarKeysSeekFromAnyControlAndTheFocusComesBack) {
    QPushButton satir(QStringLiteral("Row"), &pencere);
    satir.setObjectName(QStringLiteral("satir"));
    satir.show();
    satir.setFocus();
    auto p = panel(false);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    o.ozellik("duration", 100.0);
    o.ozellik("time-pos", 40.0);
    ASSERT_EQ(QApplication::focusWidget(), &satir);

    p->girdileriAta(girdiler(true, katalog.get()));
    auto* a = alan(*p);
    EXPECT_EQ(QApplication::focusWidget(), a) << "the keys are the picture's as the full screen opens";
    satir.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), a) << "the page's button behind the panel kept the focus";

    // Shift+Tab while the bar is hidden brings it back, with the focus on a control shown.
    ASSERT_FALSE(a->denetimler()->isVisible());
    tus(Qt::Key_Backtab);
    const QWidget* geriOdak = QApplication::focusWidget();
    EXPECT_TRUE(a->denetimler()->isVisible());
    EXPECT_TRUE(geriOdak && geriOdak != a && geriOdak->isVisible() && a->isAncestorOf(geriOdak))
        << (geriOdak ? geriOdak->objectName().toStdString() : "none");

    tus(Qt::Key_Tab);
    tus(Qt::Key_Tab);
    QWidget* odak = QApplication::focusWidget();
    ASSERT_TRUE(odak && a->denetimler()->isAncestorOf(odak));
    tus(Qt::Key_Right);
    ASSERT_TRUE(bekle([&] { return sarmalar(o).size() == 1; }));
    EXPECT_EQ(sarmalar(o)[0].value("target"), "50.000");
    EXPECT_EQ(QApplication::focusWidget(), odak) << "Right moved the focus";
    tus(Qt::Key_Left);
    ASSERT_TRUE(bekle([&] { return sarmalar(o).size() == 2; }));
    EXPECT_EQ(QApplication::focusWidget(), odak);

    p->girdileriAta(girdiler(false, katalog.get()));
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == &satir; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

// A live stream's position counts from wherever its server began and its duration is what is
// buffered: the bar shows neither. Catch-up shows its position, never below zero.
TEST_F(GorunumTesti, TheBarShowsNoLivePosition) {
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    auto alanlar = kanal("1", Bolum::canli, "http://h.tv/live/1.ts", 3).alanlar();
    alanlar.catchupKaynagi = "http://h.tv/arsiv/1.ts?utc={utc}&lutc={lutc}";
    ac(*p, Kanal(alanlar));
    p->dugmeleriGoster();
    o.ozellik("time-pos", -8.0);
    o.ozellik("duration", 1.0);
    auto* yer = alan(*p)->denetimler()->findChild<QLabel*>("konumYazisi");
    ASSERT_TRUE(yer);
    EXPECT_FALSE(yer->isVisible()) << yer->text().toStdString();
    EXPECT_FALSE(alan(*p)->denetimler()->findChild<QWidget*>("konumCubugu")->isVisible());

    const QDateTime simdi = saat->simdi();
    tamamla(p->tekrarIzle(Program{"1", simdi.addSecs(-3600), simdi.addSecs(-1800), "Haber"}));
    EXPECT_TRUE(bekle(&SahteOynatici::yanitlarVerildi)); // the catch-up's open and its events
    p->dugmeleriGoster();
    o.ozellik("time-pos", -3.0);
    o.ozellik("duration", 1800.0);
    EXPECT_TRUE(yer->isVisible());
    EXPECT_EQ(yer->text(), "00:00 / 30:00");
}

// At the widths of small windows every control of the bar keeps its full size and none lies over
// another; the panel's buttons go to a row of their own where one row cannot hold them.
TEST_F(GorunumTesti, TheBarFitsSmallWidths) {
    PanelOrtami ortam;
    ortam.arkaUc.cevapla("GET", "/durum", {200, R"({"kimlik": "c1", "cihazUyari": "hd"})"});
    tamamla(ortam.durum->yokla());
    durum = ortam.durum.get();
    auto p = panel(true);
    auto& o = *oynaticilar.back();
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    o.ozellik("track-list",
              QVariantList{QVariantMap{{"type", "video"}, {"id", 1}},
                           QVariantMap{{"type", "audio"}, {"id", 1}, {"lang", "eng"}},
                           QVariantMap{{"type", "audio"}, {"id", 2}, {"title", "Commentary track"}},
                           QVariantMap{{"type", "sub"}, {"id", 1}, {"lang", "tur"}}});
    o.kareGoster(1920, 1080);
    o.ozellik("video-params/w", 1920);
    o.ozellik("video-params/h", 1080);
    o.ozellik("duration", 6000.0);
    o.ozellik("time-pos", 5025.0);
    p->enBoyAta(EnBoyKipi::ger); // the longest fit
    auto* uyari = p->findChild<CihazUyariSatiri*>();
    ASSERT_TRUE(uyari);
    const QString uyariMetni = uyari->metinEtiketi()->metin();
    ASSERT_FALSE(uyariMetni.isEmpty());
    for (const int genislik : {800, 1024, 1280}) {
        SCOPED_TRACE(genislik);
        pencere.resize(genislik, genislik * 9 / 16);
        p->setGeometry(0, 0, genislik, genislik * 9 / 16);
        p->dugmeleriGoster();
        bekle([] { return false; }, 20ms);
        auto* bar = alan(*p)->denetimler();
        ASSERT_TRUE(bar->isVisible());
        std::vector<QWidget*> denetimler;
        for (auto* w : bar->findChildren<QWidget*>()) {
            if (w->isVisible() && w->parentWidget() == bar && w->objectName() != "konumCubugu") {
                denetimler.push_back(w);
            }
        }
        ASSERT_GE(denetimler.size(), 10u);
        for (std::size_t i = 0; i < denetimler.size(); ++i) {
            const QWidget* w = denetimler[i];
            EXPECT_TRUE(bar->rect().contains(w->geometry())) << w->metaObject()->className();
            if (w != uyari) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->metaObject()->className();
            }
            for (std::size_t j = i + 1; j < denetimler.size(); ++j) {
                EXPECT_FALSE(w->geometry().intersects(denetimler[j]->geometry()))
                    << w->metaObject()->className() << " over " << denetimler[j]->metaObject()->className();
            }
        }
        // The device warning may be cut, but at these widths its text shows whole.
        EXPECT_GE(uyari->width(), uyari->sizeHint().width());
        ekranGoruntusuKaydet(p.get(), QStringLiteral("oynatici/tam_ekran_%1").arg(genislik));
    }
    p.reset();
}

TEST_F(GorunumTesti, RightToLeftMirrorsTheBar) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto p = panel(true);
    ac(*p, kanal("7", Bolum::film, "http://h.tv/movie/7.mp4"));
    p->dugmeleriGoster();
    bekle([] { return false; }, 30ms);
    auto* oynat = p->findChild<CubukDugmesi*>("oynatDugmesi");
    auto* enBoy = p->findChild<EnBoyDugmesi*>();
    ASSERT_TRUE(oynat && enBoy);
    EXPECT_GT(oynat->mapTo(p.get(), QPoint()).x(), enBoy->mapTo(p.get(), QPoint()).x());
    ekranGoruntusuKaydet(p.get(), "oynatici/sagdan_sola");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace test_oynatici_gorunumu
} // namespace zarvo::test
