// The real program end to end: build/demo/zarvo with its data/app.so against the demo backend on
// an ephemeral port, under a virtual X server, driven only by key events. First start without a
// playlist (the QR card of the screen leads to this device's playlist page), the playlists arriving
// by polling, then Live TV and its first channel playing the test picture; closing the window ends
// the program with exit code 0.

#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"
#include "tools/demo_arka_uc.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zarvo;
using namespace std::chrono_literals;

namespace zarvo::test {
bool pencereyiKapat(unsigned long pencere);
}

namespace test_uctan_uca {

QString calistir(const QString& program, const QStringList& argumanlar) {
    QProcess surec;
    surec.start(program, argumanlar);
    surec.waitForFinished(60000);
    return QString::fromUtf8(surec.readAllStandardOutput()).trimmed();
}

// A picture of the whole X screen.
QImage ekran() {
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("ekran.png"));
    calistir(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-f", "x11grab", "-i",
                                        qEnvironmentVariable("DISPLAY"), "-frames:v", "1", yol});
    return QImage(yol);
}

QString kaydet(const QImage& resim, const QString& ad) {
    return test::ekranGoruntusuKaydet(QPixmap::fromImage(resim), QStringLiteral("uctan_uca/") + ad);
}

// Share of the pixels in which two pictures of the screen differ (1 when their sizes differ).
double farkOrani(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) {
        return 1;
    }
    qsizetype farkli = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* sa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* sb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            farkli += sa[x] != sb[x];
        }
    }
    return double(farkli) / (qsizetype(a.width()) * a.height());
}

// A caret that blinks or a spinner's tip changes a few hundred pixels; anything more is the screen
// still changing.
constexpr double durgunFark = 0.0005;

// Waits until the screen differs from `onceki` (unless it is null) and then holds still across two
// pictures; gives the last picture, or a null one when it never settled within `sure`.
QImage ekranDurulunca(const QImage& onceki, std::chrono::milliseconds sure = std::chrono::seconds(90)) {
    QImage son = ekran();
    QImage sonuc;
    test::bekle(
        [&] {
            QThread::msleep(300);
            const QImage yeni = ekran();
            const bool durgun = farkOrani(son, yeni) < durgunFark;
            const bool degisti = onceki.isNull() || farkOrani(onceki, yeni) >= durgunFark;
            son = yeni;
            if (durgun && degisti) {
                sonuc = yeni;
            }
            return !sonuc.isNull();
        },
        sure);
    return sonuc;
}

// Sends a key and waits until what it changed has been drawn.
QImage tus(const QString& ad, const QImage& once) {
    calistir(QStringLiteral("xdotool"), {QStringLiteral("key"), ad});
    return ekranDurulunca(once);
}

// What the test can say of the program and its screen when a step fails.
std::string nedenGorundu(const QProcess& zarvo, const QString& adim) {
    if (zarvo.state() != QProcess::Running) {
        return QStringLiteral("%1: the program ended (exit code %2)")
            .arg(adim)
            .arg(zarvo.exitCode())
            .toStdString();
    }
    const QImage resim = ekran();
    if (resim.isNull()) {
        return QStringLiteral("%1: no picture of the screen could be taken").arg(adim).toStdString();
    }
    const QString yol = kaydet(resim, QStringLiteral("hata_") + adim);
    const QImage kucuk = resim.scaled(64, 36);
    const QRgb ilk = kucuk.pixel(0, 0);
    bool tekRenk = true;
    for (int y = 0; y < kucuk.height() && tekRenk; ++y) {
        for (int x = 0; x < kucuk.width() && tekRenk; ++x) {
            tekRenk = kucuk.pixel(x, y) == ilk;
        }
    }
    const QString qr = calistir(QStringLiteral("zbarimg"), {"--raw", "-q", yol});
    return QStringLiteral("%1: the screen shows %2 (%3)")
        .arg(adim,
             tekRenk        ? QStringLiteral("one colour only, nothing drawn")
             : qr.isEmpty() ? QStringLiteral("no QR code")
                            : QStringLiteral("a QR code for ") + qr,
             yol)
        .toStdString();
}

// Whether a part of the picture shows the test picture: at least four of its six pure hues
// (yellow, cyan, green, magenta, red, blue), each over a fair share of the part.
bool testResmiVar(const QImage& resim, const QRect& alan) {
    int renkler[6] = {};
    int toplam = 0;
    for (int y = alan.top(); y <= alan.bottom(); y += 2) {
        for (int x = alan.left(); x <= alan.right(); x += 2) {
            const QColor renk = resim.pixelColor(x, y);
            ++toplam;
            if (renk.hsvSaturationF() > 0.6 && renk.valueF() > 0.5) {
                ++renkler[std::clamp(int((renk.hsvHueF() * 360 + 30) / 60) % 6, 0, 5)];
            }
        }
    }
    return std::count_if(std::begin(renkler), std::end(renkler), [&](int n) { return n > toplam / 100; }) >=
           4;
}

} // namespace test_uctan_uca

using namespace test_uctan_uca;

TEST(UctanUca, IlkAcilistanCanliYayina) {
    const QString medya = QStringLiteral(ZARVO_DEMO_MEDYA);
    ASSERT_TRUE(demo::medyaHazirla(medya));
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), medya, 60, false);
    sunucu.baslat();

    // A home and a temporary folder of the program's own, so that nothing depends on where the
    // checkout lies or what an earlier run left.
    QTemporaryDir ev;
    const QString gecici = ev.filePath(QStringLiteral("gecici"));
    ASSERT_TRUE(QDir().mkpath(gecici));
    QProcess zarvo;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("ZARVO_DEMO_ARKA_UC"), sunucu.adres());
    ortam.insert(QStringLiteral("XDG_DATA_HOME"), ev.filePath(QStringLiteral("veri")));
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), ev.filePath(QStringLiteral("ayar")));
    ortam.insert(QStringLiteral("XDG_CACHE_HOME"), ev.filePath(QStringLiteral("onbellek")));
    ortam.insert(QStringLiteral("TMPDIR"), gecici);
    zarvo.setProcessEnvironment(ortam);
    zarvo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zarvo.start(QStringLiteral(ZARVO_DEMO_PROGRAMI), {});
    ASSERT_TRUE(zarvo.waitForStarted());

    // A loaded machine may take a while to start the program and map its window.
    unsigned long pencere = 0;
    test::bekle(
        [&] {
            pencere =
                calistir(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--pid",
                                                     QString::number(zarvo.processId()), "--name", "Zarvo"})
                    .section('\n', 0, 0)
                    .toULong();
            return pencere != 0 || zarvo.state() != QProcess::Running;
        },
        120s);
    ASSERT_NE(pencere, 0u) << nedenGorundu(zarvo, QStringLiteral("pencere_yok")) << "; no window found";
    calistir(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(pencere)});

    // The empty state: its QR card leads a phone to this device's playlist page.
    const QString sayfa = sunucu.adres(QStringLiteral("/playlist?cihaz=demo-1"));
    QString cozulen;
    QImage bosDurum;
    ASSERT_TRUE(test::bekle(
                    [&] {
                        bosDurum = ekran();
                        cozulen = calistir(QStringLiteral("zbarimg"),
                                           {"--raw", "-q", kaydet(bosDurum, QStringLiteral("bos_durum"))});
                        return cozulen == sayfa || zarvo.state() != QProcess::Running;
                    },
                    120s) &&
                zarvo.state() == QProcess::Running)
        << nedenGorundu(zarvo, QStringLiteral("bos_durum_yok")) << "; expected a QR code for "
        << sayfa.toStdString();

    // The page adds the playlists; the waiting device's next poll (every 20 s) brings them, and
    // the start-up refresh reads the list: three channels, two films, one series.
    httplib::Client istemci("127.0.0.1", sunucu.port());
    ASSERT_EQ(istemci.Post("/playlist", "cihaz=demo-1", "application/x-www-form-urlencoded")->status, 200);
    ASSERT_TRUE(test::bekle(
        [&] {
            for (const Json& olcum : arkaUc->alinanlar("/olcum")) {
                if (olcum.value("listeKayit", 0) == 6) {
                    return true;
                }
            }
            return false;
        },
        120s))
        << nedenGorundu(zarvo, QStringLiteral("listeler_beklenirken")) << "; "
        << arkaUc->alinanlar("/durum").size() << " polls, reports "
        << Json(arkaUc->alinanlar("/olcum")).dump();
    const QImage anaEkran = ekranDurulunca(bosDurum);
    ASSERT_FALSE(anaEkran.isNull()) << nedenGorundu(zarvo, QStringLiteral("ana_ekran_durulmadi"));
    kaydet(anaEkran, QStringLiteral("ana_ekran"));

    // Live TV has the focus first. The section opens with the focus on its back arrow: down to
    // the first category, then right to its first channel.
    const QImage canliTv = tus(QStringLiteral("Return"), anaEkran);
    ASSERT_FALSE(canliTv.isNull()) << nedenGorundu(zarvo, QStringLiteral("canli_tv_acilmadi"));
    kaydet(canliTv, QStringLiteral("canli_tv"));
    const QImage kategori = tus(QStringLiteral("Down"), canliTv);
    ASSERT_FALSE(kategori.isNull()) << nedenGorundu(zarvo, QStringLiteral("odak_kategoriye_gecmedi"));
    const QImage ilkKanal = tus(QStringLiteral("Right"), kategori);
    ASSERT_FALSE(ilkKanal.isNull()) << nedenGorundu(zarvo, QStringLiteral("odak_kanala_gecmedi"));
    kaydet(ilkKanal, QStringLiteral("ilk_kanal"));
    calistir(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});

    // The video area (right of the list, above the guide) shows the test picture.
    const QString konum =
        calistir(QStringLiteral("xdotool"), {"getwindowgeometry", QString::number(pencere)});
    QImage resim;
    ASSERT_TRUE(test::bekle(
                    [&] {
                        resim = ekran();
                        return testResmiVar(resim, QRect(700, 100, 480, 200)) ||
                               zarvo.state() != QProcess::Running;
                    },
                    90s) &&
                zarvo.state() == QProcess::Running)
        << nedenGorundu(zarvo, QStringLiteral("test_resmi_yok"))
        << "; no test picture in the video area, window " << konum.toStdString();
    kaydet(resim, QStringLiteral("oynatma"));

    ASSERT_TRUE(test::pencereyiKapat(pencere));
    ASSERT_TRUE(zarvo.waitForFinished(20000));
    EXPECT_EQ(zarvo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zarvo.exitCode(), 0);
}
