// The app's root view and the real data/app.so in the real runner, on a virtual X server.
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/kok_gorunum.h"
#include "app/oynatici/mpv_oynatici.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_yardim.h"

#include <QFile>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace zarvo {
namespace test_kok_gorunum {

using test::bekle;

// The first player's video view, or an OpenGL widget in its place, on a page of its own.
QWidget* oyuncuSayfasiAc(SayfaYigini* yigin, MpvOynatici& oynatici, bool gercekGorunum) {
    auto* sayfa = new Sayfa;
    QWidget* video = gercekGorunum ? oynatici.goruntuOlustur(sayfa) : new QOpenGLWidget(sayfa);
    (new QVBoxLayout(sayfa))->addWidget(video);
    yigin->ac(sayfa);
    return video;
}

// The window is drawn without OpenGL, and keeps its native window when the first player's video
// view appears in it after it was shown: the view draws its picture (black, nothing plays) in a
// native window of its own. An OpenGL widget in its place makes Qt re-create the window's own,
// which shows that the check would notice.
TEST(KokGorunum, IlkOyuncudaPencereDegismez) {
    for (const bool gercekGorunum : {true, false}) {
        SCOPED_TRACE(gercekGorunum ? "the player's video view" : "an OpenGL widget");
        MpvOynatici oynatici(16, SiraliMetinHaritasi{{QStringLiteral("ao"), QStringLiteral("null")}});
        ASSERT_TRUE(oynatici.hazir()) << "the player library did not start";
        QWidget pencere;
        auto* kok = new KokGorunum(&pencere);
        (new QVBoxLayout(&pencere))->addWidget(kok);
        pencere.resize(640, 360);
        pencere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        const WId kimlik = pencere.winId();
        const QWindow* yerel = pencere.windowHandle();

        QWidget* video = oyuncuSayfasiAc(kok->yigin(), oynatici, gercekGorunum);
        if (gercekGorunum) {
            const auto ekrandaSiyah = [&] {
                const QImage ekran = QGuiApplication::primaryScreen()->grabWindow(pencere.winId()).toImage();
                const QPoint orta = video->mapTo(&pencere, video->rect().center());
                return ekran.rect().contains(orta) && QColor(ekran.pixel(orta)) == QColor(Qt::black);
            };
            ASSERT_TRUE(bekle(ekrandaSiyah)) << "the view drew nothing on the display";
            EXPECT_EQ(pencere.winId(), kimlik);
            EXPECT_EQ(pencere.windowHandle(), yerel);
            EXPECT_EQ(pencere.windowHandle()->surfaceType(), QSurface::RasterSurface);
            EXPECT_TRUE(pencere.isVisible());
        } else {
            bool cizdi = false;
            QObject::connect(static_cast<QOpenGLWidget*>(video), &QOpenGLWidget::frameSwapped,
                             [&] { cizdi = true; });
            ASSERT_TRUE(bekle([&] { return cizdi; }));
            EXPECT_NE(pencere.winId(), kimlik) << "the check above would not notice a re-created window";
        }
    }
}

// The files of an OpenGL driver (its vendor's GLX library, its DRI module) that process `pid` has
// mapped; the dispatch libraries that Qt links load none. What the environment preloads into
// every process (the sanitizer run's driver) is not the process's doing.
QStringList glSurucusu(qint64 pid) {
    const QStringList onYuklenen = QString::fromLocal8Bit(qgetenv("LD_PRELOAD"))
                                       .split(QRegularExpression(QStringLiteral("[ :]")), Qt::SkipEmptyParts);
    QFile haritalar(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!haritalar.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("(the process's maps could not be read)")};
    }
    static const QRegularExpression surucu(QStringLiteral("/libGLX_[^/]*$|_dri\\.so$|/libgallium[^/]*$"));
    QStringList bulunan;
    for (const QByteArray& satir : haritalar.readAll().split('\n')) {
        const QString yol = QString::fromLocal8Bit(satir).section(QLatin1Char(' '), -1);
        const QString ad = yol.section(QLatin1Char('/'), -1);
        const bool onceden = std::any_of(onYuklenen.begin(), onYuklenen.end(),
                                         [&](const QString& o) { return o == yol || o == ad; });
        if (surucu.match(yol).hasMatch() && !onceden && !bulunan.contains(yol)) {
            bulunan << yol;
        }
    }
    return bulunan;
}

// The runner beside its data folder loads the app's code and shows the window with its root. The
// demo build runs, the same code whose backend is named by the environment: here a loopback port
// where nothing listens, so the test reaches no host outside this machine.
TEST(KokGorunum, RunnerGercekUygulamayiGosterir) {
    QProcess zarvo;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.remove("QT_QPA_PLATFORM");
    ortam.insert(QStringLiteral("ZARVO_DEMO_ARKA_UC"), QStringLiteral("http://127.0.0.1:9"));
    zarvo.setProcessEnvironment(ortam);
    zarvo.start(ZARVO_DEMO_PROGRAMI, {});
    ASSERT_TRUE(zarvo.waitForStarted());
    const bool gorundu = bekle([] {
        QProcess xwininfo;
        xwininfo.start("xwininfo", {"-name", "Zarvo"});
        xwininfo.waitForFinished();
        return xwininfo.exitCode() == 0 && xwininfo.readAllStandardOutput().contains("IsViewable");
    });
    EXPECT_TRUE(gorundu) << zarvo.readAllStandardError().toStdString();
    EXPECT_EQ(zarvo.state(), QProcess::Running);
    if (gorundu) {
        QTest::qWait(300);
        test::ekranGoruntusuKaydet(QGuiApplication::primaryScreen()->grabWindow(0), "uygulama/ilk_pencere");
        // The window is drawn without OpenGL until a player needs it: no driver is loaded on the
        // way to its first frame.
        const QStringList surucu = glSurucusu(zarvo.processId());
        EXPECT_TRUE(surucu.isEmpty()) << surucu.join(QStringLiteral(", ")).toStdString();
    }
    zarvo.terminate();
    if (!zarvo.waitForFinished(5000)) {
        zarvo.kill();
        zarvo.waitForFinished();
    }
}

} // namespace test_kok_gorunum
} // namespace zarvo
