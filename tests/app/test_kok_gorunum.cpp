// The app's root view and the real data/app.so in the real runner, on a virtual X server.
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/kok_gorunum.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_yardim.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zarvo {
namespace test_kok_gorunum {

using test::bekle;

// Opens a page holding an OpenGL view, as the first player does, and waits for it to draw.
void oyuncuSayfasiAc(SayfaYigini* yigin) {
    auto* sayfa = new Sayfa;
    auto* video = new QOpenGLWidget(sayfa);
    (new QVBoxLayout(sayfa))->addWidget(video);
    bool cizdi = false;
    QObject::connect(video, &QOpenGLWidget::frameSwapped, [&] { cizdi = true; });
    yigin->ac(sayfa);
    ASSERT_TRUE(bekle([&] { return cizdi; }));
}

// The window keeps its native window when the first video view appears after it was shown; a
// window without the root's hidden OpenGL view would get a new one.
TEST(KokGorunum, IlkOyuncudaPencereDegismez) {
    QWidget pencere;
    auto* kok = new KokGorunum(&pencere);
    (new QVBoxLayout(&pencere))->addWidget(kok);
    pencere.resize(640, 360);
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    const WId kimlik = pencere.winId();
    const QWindow* yerel = pencere.windowHandle();

    oyuncuSayfasiAc(kok->yigin());
    EXPECT_EQ(pencere.winId(), kimlik);
    EXPECT_EQ(pencere.windowHandle(), yerel);
    EXPECT_TRUE(pencere.isVisible());

    QWidget yalin;
    auto* yiginYalin = new SayfaYigini(&yalin);
    (new QVBoxLayout(&yalin))->addWidget(yiginYalin);
    yalin.resize(640, 360);
    yalin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&yalin));
    const WId yalinKimlik = yalin.winId();
    oyuncuSayfasiAc(yiginYalin);
    EXPECT_NE(yalin.winId(), yalinKimlik) << "the check above would not notice a re-created window";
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
    }
    zarvo.terminate();
    if (!zarvo.waitForFinished(5000)) {
        zarvo.kill();
        zarvo.waitForFinished();
    }
}

} // namespace test_kok_gorunum
} // namespace zarvo
