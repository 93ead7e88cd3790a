// The player's controls over the real player under a virtual X server: a clip with two audio
// tracks and a subtitle track, made by ffmpeg and served on loopback.
#include "app/arayuz/tema.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/oynatici/bos_panel.h"
#include "app/oynatici/mpv_oynatici.h"
#include "app/oynatici/oynatici.h"
#include "app/oynatici/oynatici_denetimleri.h"
#include "app/oynatici/oynatici_gorunumu.h"
#include "app/oynatici/oynatici_paneli.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_oynatici_gorunumu_mpv {

using namespace std::chrono_literals;

bool klipYap(const QString& klasor) {
    QFile altyazi(klasor + "/a.srt");
    if (!altyazi.open(QIODevice::WriteOnly)) {
        return false;
    }
    altyazi.write("1\n00:00:00,000 --> 00:00:09,000\nMerhaba d\xc3\xbcnya\n\n");
    altyazi.close();
    QProcess surec;
    surec.start("ffmpeg", {"-loglevel",
                           "error",
                           "-y",
                           "-f",
                           "lavfi",
                           "-i",
                           "testsrc=size=640x360:rate=25:duration=9",
                           "-f",
                           "lavfi",
                           "-i",
                           "sine=frequency=440:duration=9",
                           "-f",
                           "lavfi",
                           "-i",
                           "sine=frequency=660:duration=9",
                           "-i",
                           klasor + "/a.srt",
                           "-map",
                           "0",
                           "-map",
                           "1",
                           "-map",
                           "2",
                           "-map",
                           "3",
                           "-c:v",
                           "mpeg4",
                           "-q:v",
                           "5",
                           "-c:a",
                           "aac",
                           "-c:s",
                           "srt",
                           "-metadata:s:a:0",
                           "language=eng",
                           "-metadata:s:a:1",
                           "language=tur",
                           "-metadata:s:a:1",
                           "title=Yorum",
                           "-metadata:s:s:0",
                           "language=tur",
                           klasor + "/klip.mkv"});
    return surec.waitForFinished(120000) && surec.exitStatus() == QProcess::NormalExit &&
           surec.exitCode() == 0;
}

// A clip of one grey: every frame the same, so the display and a drawing of the window taken a
// moment apart differ only where what lies over the picture differs.
bool duzKlipYap(const QString& yol) {
    QProcess surec;
    surec.start("ffmpeg",
                {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                 "color=c=0x506070:size=640x360:rate=25:duration=9", "-c:v", "mpeg4", "-q:v", "5", yol});
    return surec.waitForFinished(120000) && surec.exitStatus() == QProcess::NormalExit &&
           surec.exitCode() == 0;
}

// What the display shows of a window, native windows inside it included.
QImage ekrandaki(QWidget& pencere) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(pencere.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Share of the pixels of `alan` in which two pictures differ by more than a trace in a colour.
double farkPayi(const QImage& a, const QImage& b, const QRect& alan) {
    if (a.format() != QImage::Format_RGB32 || b.format() != QImage::Format_RGB32 ||
        !a.rect().contains(alan) || !b.rect().contains(alan) || alan.isEmpty()) {
        return 1;
    }
    // Read by rows: a look at the whole window is done many times a second.
    int farkli = 0;
    for (int y = alan.top(); y <= alan.bottom(); ++y) {
        const auto* satirA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* satirB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = alan.left(); x <= alan.right(); ++x) {
            const QRgb p = satirA[x], q = satirB[x];
            farkli += std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                      std::abs(qBlue(p) - qBlue(q)) > 48;
        }
    }
    return double(farkli) / (alan.width() * alan.height());
}

// A panel over the real player in a window of 1280 x 720, and the clip on a loopback server.
class OynaticiGorunumuMpv : public ::testing::Test {
protected:
    void SetUp() override {
        temayiKur(zarvoTemasi());
        Sozluk::ata(lookupMetin(u"en"));
        ASSERT_TRUE(klipYap(medya.path())) << "ffmpeg could not make the clip";
        sunucu.sunucu().set_mount_point("/", medya.path().toStdString());
        sunucu.baslat();
        pencere.resize(1280, 720);
        pencere.show();
        g.ortam.liste.kimlik = "liste-1";
        g.ortam.katalog = &katalog;
        OynaticiDuzeni d;
        // The clip plays over and over: on a slow machine its 9 s would end before the last check.
        d.oynaticiKur = [](int arabellek) {
            return std::make_unique<MpvOynatici>(
                arabellek, SiraliMetinHaritasi{{QStringLiteral("ao"), QStringLiteral("null")},
                                               {QStringLiteral("loop-file"), QStringLiteral("inf")}});
        };
        panelSahibi.reset(oynaticiPaneliKur(g, &pencere, d));
    }
    Kanal klip() {
        KanalAlanlari a;
        a.kimlik = "k1";
        a.ad = "Klip <i>test</i>";
        a.bolum = Bolum::film;
        a.kategori = "Belgesel";
        a.adres = sunucu.adres("/klip.mkv");
        return Kanal(a);
    }

    QTemporaryDir medya, klasor;
    TestSunucusu sunucu;
    DenemeKatalogServisi katalog{klasor.filePath("db")};
    QWidget pencere;
    OynaticiGirdileri g;
    std::unique_ptr<OynaticiPaneli> panelSahibi;
};

TEST_F(OynaticiGorunumuMpv, SecondAudioTrackAndSubtitleSizeReachThePlayer) {
    auto& panel = *panelSahibi;
    // Narrower than 16 : 9, so the information pane shows under the video.
    panel.setGeometry(0, 0, 800, 720);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    ekranGoruntusuKaydet(&pencere, "oynatici/mpv_bos_oynatici");

    tamamla(panel.kanaliAc(klip()));
    ASSERT_TRUE(bekle([&] { return panel.basladi(); }, 30s)) << "the clip did not start";
    auto* ses = panel.findChild<SesIziDugmesi*>();
    auto* boyut = panel.findChild<AltyaziBoyutuDugmesi*>();
    ASSERT_TRUE(ses && boyut);
    ASSERT_TRUE(bekle([&] { return ses->sayi() == 2; }, 30s));
    // A picture past the first frame.
    ASSERT_TRUE(bekle([&] { return panel.oynatici().konum().value_or(0) >= 0.5; }, 30s));
    ekranGoruntusuKaydet(&pencere, "oynatici/mpv_panel_bilgi");

    g.tamEkranda = true;
    panel.girdileriAta(g);
    panel.setGeometry(0, 0, 1280, 720);
    panel.dugmeleriGoster();
    ASSERT_TRUE(bekle([&] { return !ses->isHidden(); }));
    EXPECT_FALSE(panel.findChild<AltyaziIziDugmesi*>()->isHidden());
    EXPECT_FALSE(boyut->isHidden());

    // The player picked the first audio track itself: the badge says the choice is automatic.
    ASSERT_FALSE(panel.oynatici().sesIzi().isEmpty());
    EXPECT_NE(panel.oynatici().sesIzi(), "auto");
    EXPECT_EQ(ses->etiket(), Sozluk::su()->otomatik());
    // The second audio track from the menu.
    ses->click();
    ASSERT_TRUE(ses->menu());
    ses->menu()->actions()[2]->trigger();
    ses->menu()->close();
    ASSERT_TRUE(bekle([&] { return panel.oynatici().sesIzi() == "2"; }, 30s))
        << panel.oynatici().sesIzi().toStdString();
    const auto aid = tamamla(panel.oynatici().oku("aid"));
    EXPECT_EQ(aid.value_or(QString()), "2");

    // A subtitle size: the player draws at the new size.
    boyut->click();
    ASSERT_TRUE(boyut->menu());
    boyut->menu()->actions()[0]->trigger();
    boyut->menu()->close();
    EXPECT_EQ(panel.altyaziBoyutu(), AltyaziBoyutu::kucuk);
    const double beklenen =
        26.0 * 720 / qobject_cast<OynaticiGorunumu*>(panel.gorunum())->videoAlani()->height();
    ASSERT_TRUE(bekle(
        [&] {
            const auto punto = tamamla(panel.oynatici().sayiOku("sub-font-size"));
            return punto && std::abs(*punto - beklenen) < 0.06;
        },
        5s));
    // The subtitle track, to see it drawn.
    auto* altyazi = panel.findChild<AltyaziIziDugmesi*>();
    altyazi->click();
    ASSERT_TRUE(altyazi->menu());
    altyazi->menu()->actions()[1]->trigger();
    altyazi->menu()->close();
    ASSERT_TRUE(bekle([&] { return panel.oynatici().altyaziIzi() == "1"; }, 30s));
    panel.dugmeleriGoster();
    // The subtitle stands above the controls.
    std::optional<double> bosluk;
    EXPECT_TRUE(bekle(
        [&] {
            bosluk = tamamla(panel.oynatici().sayiOku("sub-margin-y"));
            return bosluk && *bosluk > 22;
        },
        5s))
        << bosluk.value_or(-1);
    ekranGoruntusuKaydet(&pencere, "oynatici/mpv_tam_ekran_denetimleri");
}

// The picture goes to the display by a way of its own: what lies over it must still be there, as
// the window's widgets draw it, while it plays and after it is paused (when no frame comes to
// draw it with).
TEST_F(OynaticiGorunumuMpv, WhatLiesOverThePictureIsOnTheDisplay) {
    auto& panel = *panelSahibi;
    panel.setGeometry(0, 0, 1280, 720);
    panel.show();
    tamamla(panel.kanaliAc(klip()));
    ASSERT_TRUE(bekle([&] { return panel.basladi(); }, 30s)) << "the clip did not start";
    auto* yuvarlak = panel.findChild<QAbstractButton*>(QStringLiteral("yuvarlakDugme"));
    ASSERT_TRUE(yuvarlak && yuvarlak->isVisible());
    const QRect dugme(yuvarlak->mapTo(&pencere, QPoint()), yuvarlak->size());
    QImage ekran, cizilen;
    QImage siyah(pencere.size(), QImage::Format_RGB32);
    siyah.fill(Qt::black);
    const auto resimVar = [&] {
        cizilen = pencere.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return cizilen.size() == siyah.size() && farkPayi(cizilen, siyah, pencere.rect()) > 0.5;
    };
    ASSERT_TRUE(bekle(resimVar, 5s)) << "no picture";
    // Playing: the corner button over the moving picture (whose corner stands still).
    const auto ayni = [&](const QRect& alan) {
        return bekle(
            [&] {
                ekran = ekrandaki(pencere);
                cizilen = pencere.grab().toImage().convertToFormat(QImage::Format_RGB32);
                return ekran.size() == cizilen.size() && farkPayi(ekran, cizilen, alan) < 0.05;
            },
            2s);
    };
    EXPECT_TRUE(ayni(dugme)) << "the corner button on the display differs from the window's drawing by "
                             << farkPayi(ekran, cizilen, dugme);

    tamamla(panel.oynatici().duraklat(true));
    ASSERT_TRUE(bekle([&] { return !panel.oynatici().oynuyor(); }, 10s));
    g.tamEkranda = true;
    panel.girdileriAta(g);
    panel.dugmeleriGoster();
    auto* denetimler = panel.findChild<QWidget*>(QStringLiteral("tamEkranDenetimleri"));
    ASSERT_TRUE(bekle([&] { return denetimler && denetimler->isVisible(); }, 5s));
    const QRect serit(denetimler->mapTo(&pencere, QPoint()), denetimler->size());
    EXPECT_TRUE(ayni(serit)) << "the bar on the display differs from the window's drawing by "
                             << farkPayi(ekran, cizilen, serit);
    EXPECT_LT(farkPayi(ekran, cizilen, pencere.rect()), 0.05) << "the paused picture";
    EXPECT_TRUE(resimVar()) << "the paused picture is gone";
    ekranGoruntusuKaydet(QPixmap::fromImage(ekran), "oynatici/mpv_ekrandaki_denetimler");
}

// What a person sees over the picture follows every change of the widgets at once: a frame of
// the picture never goes to the display with yesterday's widgets over it. After each change the
// display shows what the window's widgets draw within a few frames: the circular button where it is
// now (not where it was), the ring on the control that has the focus, the marks, and beside the
// small player the window's own widgets. In full screen Tab goes round the controls shown, each
// ringed on the display, and nothing else.
TEST_F(OynaticiGorunumuMpv, WhatLiesOverThePictureFollowsEveryChange) {
    ASSERT_TRUE(duzKlipYap(medya.filePath("duz.mkv")));
    pencere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    auto& panel = *panelSahibi;
    const QRect kucuk(0, 0, 800, 720);
    panel.setGeometry(kucuk);
    panel.show();
    KanalAlanlari a;
    a.kimlik = "k2";
    a.ad = "Gri";
    a.bolum = Bolum::film;
    a.adres = sunucu.adres("/duz.mkv");
    tamamla(panel.kanaliAc(Kanal(a)));
    ASSERT_TRUE(bekle([&] { return panel.basladi(); }, 30s)) << "the clip did not start";
    auto* alan = qobject_cast<OynaticiGorunumu*>(panel.gorunum())->videoAlani();
    auto* yuvarlak = alan->yuvarlakDugme();
    auto* denetimler = alan->denetimler();
    auto* isaret = alan->findChild<QLabel*>(QStringLiteral("isaret"));
    const auto pencerede = [&](const QWidget* w) {
        return QRect(w->mapTo(&pencere, QPoint()), w->size());
    };

    // Every frame brings a position (the clip plays over and over: back to its start, too).
    int kareler = 0;
    QObject::connect(&panel.oynatici(), &Oynatici::konumDegisti, &pencere, [&] { ++kareler; });
    QImage ekran, cizilen;
    using Alanlar = std::vector<std::pair<std::string, QRect>>;
    const auto farklar = [&](const Alanlar& alanlar) {
        ekran = ekrandaki(pencere);
        cizilen = pencere.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (ekran.size() != cizilen.size()) {
            return std::string("no display");
        }
        std::string fark;
        for (const auto& [ad, r] : alanlar) {
            if (const double pay = farkPayi(ekran, cizilen, r); pay > 0.05) {
                fark += ad + " differs by " + std::to_string(pay) + "; ";
            }
        }
        return fark;
    };
    // While it plays: eight frames after the change (the circular button's fade is over by then)
    // and before twenty, the display shows the widgets as they are, and it keeps showing them at
    // every look over the next twelve frames: a ring or a button drawn only while it fades, or an
    // old drawing that comes back, fails.
    const auto karelerde = [&](const Alanlar& alanlar) {
        const int once = kareler;
        std::string fark;
        const bool geldi = bekle(
            [&] {
                fark = farklar(alanlar);
                return (fark.empty() && kareler >= once + 8) || kareler >= once + 20;
            },
            30s);
        if (!geldi || !fark.empty()) {
            return geldi ? fark : std::string("no frames came");
        }
        const int eslesti = kareler;
        bekle(
            [&] {
                if (const std::string simdiki = farklar(alanlar); !simdiki.empty() && fark.empty()) {
                    fark = std::to_string(kareler - eslesti) + " frames after it showed them: " + simdiki;
                }
                return kareler >= eslesti + 12;
            },
            30s);
        return fark;
    };
    ASSERT_EQ(karelerde({{"window", pencere.rect()}}), "");
    const QRect eskiDugme = pencerede(yuvarlak);

    // Into full screen, as the host does it.
    g.tamEkranda = true;
    panel.girdileriAta(g);
    panel.setGeometry(pencere.rect());
    EXPECT_EQ(karelerde({{"old button place", eskiDugme}, {"picture", pencere.rect()}}), "")
        << "entering full screen";
    ekranGoruntusuKaydet(QPixmap::fromImage(ekran), "oynatici/mpv_tam_ekrana_girince");
    ASSERT_EQ(QApplication::focusWidget(), alan);

    // Tab brings the bar and goes round what it shows; each stop gets its ring on the display.
    std::vector<QWidget*> duraklar;
    for (int i = 0; i < 20; ++i) {
        const QImage onceki = ekran;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* odak = QApplication::focusWidget();
        ASSERT_TRUE(odak);
        if (!duraklar.empty() && odak == duraklar.front()) {
            break;
        }
        duraklar.push_back(odak);
        const std::string ad = odak->objectName().toStdString();
        EXPECT_TRUE(odak->isVisible() && alan->isAncestorOf(odak)) << ad;
        const QRect yer = pencerede(odak);
        EXPECT_EQ(
            karelerde(
                {{"focus " + ad, yer}, {"bar", pencerede(denetimler)}, {"button", pencerede(yuvarlak)}}),
            "")
            << "after Tab " << i + 1;
        EXPECT_GT(farkPayi(onceki, ekran, yer), 0.02) << "no ring on " << ad;
    }
    std::vector<QWidget*> gorunenler;
    for (QWidget* w : alan->findChildren<QWidget*>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            gorunenler.push_back(w);
        }
    }
    std::sort(gorunenler.begin(), gorunenler.end());
    std::vector<QWidget*> sirali = duraklar;
    std::sort(sirali.begin(), sirali.end());
    EXPECT_EQ(sirali, gorunenler) << "the Tab stops are the controls shown";
    EXPECT_GE(duraklar.size(), 4u); // the circular button, play, volume, fit at least
    ekranGoruntusuKaydet(QPixmap::fromImage(ekran), "oynatici/mpv_tab_ile");

    // Paused: no frame comes to draw the mark with, it is there all the same.
    alan->setFocus();
    QTest::keyClick(alan, Qt::Key_Space);
    ASSERT_TRUE(bekle([&] { return !panel.oynatici().oynuyor(); }, 10s));
    panel.isaretGoster(QString::fromUtf8("❚❚"), 10s);
    const QRect isaretYeri = pencerede(isaret);
    std::string fark;
    EXPECT_TRUE(bekle(
        [&] {
            fark = farklar({{"mark", isaretYeri}, {"picture", pencere.rect()}});
            return fark.empty();
        },
        10s))
        << fark;
    ekranGoruntusuKaydet(QPixmap::fromImage(ekran), "oynatici/mpv_duraklayinca");
    tamamla(panel.oynatici().duraklat(false));
    ASSERT_TRUE(bekle([&] { return panel.oynatici().oynuyor(); }, 10s));

    // Out of full screen with a mark shown: the window's own widgets beside the small picture.
    panel.isaretGoster(QStringLiteral("+10 s"), 10s);
    const QRect tamIsaret = pencerede(isaret);
    g.tamEkranda = false;
    panel.girdileriAta(g);
    panel.setGeometry(kucuk);
    EXPECT_EQ(
        karelerde({{"window", pencere.rect()}, {"old mark place", tamIsaret}, {"mark", pencerede(isaret)}}),
        "")
        << "leaving full screen";
    ekranGoruntusuKaydet(QPixmap::fromImage(ekran), "oynatici/mpv_tam_ekrandan_cikinca");
}

} // namespace test_oynatici_gorunumu_mpv
} // namespace zarvo::test
