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

namespace {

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

void tus(const QString& ad) {
    calistir(QStringLiteral("xdotool"), {QStringLiteral("key"), ad});
    QThread::msleep(400);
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

} // namespace

TEST(UctanUca, IlkAcilistanCanliYayina) {
    const QString medya = QStringLiteral(ZARVO_DEMO_MEDYA);
    ASSERT_TRUE(demo::medyaHazirla(medya));
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), medya, 60, false);
    sunucu.baslat();

    QTemporaryDir ev;
    QProcess zarvo;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("ZARVO_DEMO_ARKA_UC"), sunucu.adres());
    ortam.insert(QStringLiteral("XDG_DATA_HOME"), ev.filePath(QStringLiteral("veri")));
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), ev.filePath(QStringLiteral("ayar")));
    ortam.insert(QStringLiteral("XDG_CACHE_HOME"), ev.filePath(QStringLiteral("onbellek")));
    zarvo.setProcessEnvironment(ortam);
    zarvo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zarvo.start(QStringLiteral(ZARVO_DEMO_PROGRAMI), {});
    ASSERT_TRUE(zarvo.waitForStarted());

    const QString pencereMetni =
        calistir(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--pid",
                                             QString::number(zarvo.processId()), "--name", "Zarvo"});
    const unsigned long pencere = pencereMetni.section('\n', 0, 0).toULong();
    ASSERT_NE(pencere, 0u);
    calistir(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(pencere)});

    // The empty state: its QR card leads a phone to this device's playlist page.
    const QString sayfa = sunucu.adres(QStringLiteral("/playlist?cihaz=demo-1"));
    QString cozulen;
    ASSERT_TRUE(test::bekle(
        [&] {
            cozulen = calistir(QStringLiteral("zbarimg"),
                               {"--raw", "-q", kaydet(ekran(), QStringLiteral("bos_durum"))});
            return cozulen == sayfa;
        },
        60s))
        << cozulen.toStdString();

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
        60s))
        << kaydet(ekran(), QStringLiteral("listeler_beklenirken")).toStdString() << " "
        << arkaUc->alinanlar("/durum").size() << " polls, reports "
        << Json(arkaUc->alinanlar("/olcum")).dump();
    QThread::msleep(800);
    kaydet(ekran(), QStringLiteral("ana_ekran"));

    // Live TV has the focus first; its first channel is one step to the left of the section's
    // search field.
    tus(QStringLiteral("Return"));
    QThread::msleep(2500);
    kaydet(ekran(), QStringLiteral("canli_tv"));
    tus(QStringLiteral("Left"));
    tus(QStringLiteral("Return"));

    // The video area (right of the list, above the guide) shows the test picture.
    const QString konum =
        calistir(QStringLiteral("xdotool"), {"getwindowgeometry", QString::number(pencere)});
    QImage resim;
    ASSERT_TRUE(test::bekle(
        [&] {
            resim = ekran();
            return testResmiVar(resim, QRect(700, 100, 480, 200));
        },
        30s))
        << konum.toStdString();
    kaydet(resim, QStringLiteral("oynatma"));

    ASSERT_TRUE(test::pencereyiKapat(pencere));
    ASSERT_TRUE(zarvo.waitForFinished(20000));
    EXPECT_EQ(zarvo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zarvo.exitCode(), 0);
}
