// Starts the real zarvo executable with the small test app in its data folder, on a virtual
// X server at 150 % scale, and drives the window channel from the app's side.
#include "motor/veri_klasoru.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace zarvo {
namespace test_zarvo_penceresi {

using test::bekle;

struct PencereBilgisi {
    QRect geometri;
    bool gorunur = false;
};

// What the X server knows of the window titled "Zarvo" (none while Qt has not created it).
std::optional<PencereBilgisi> pencereBilgisi() {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-name", "Zarvo"});
    xwininfo.waitForFinished();
    if (xwininfo.exitCode() != 0) {
        return std::nullopt;
    }
    const QString cikti = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    auto sayi = [&](const char* ad) {
        return QRegularExpression(QString(ad) + R"(:\s+(-?\d+))").match(cikti).captured(1).toInt();
    };
    PencereBilgisi bilgi;
    bilgi.geometri =
        QRect(sayi("Absolute upper-left X"), sayi("Absolute upper-left Y"), sayi("Width"), sayi("Height"));
    bilgi.gorunur = cikti.contains("IsViewable");
    return bilgi;
}

class Zarvo {
public:
    // `olcek`: the display's scale factor (1.5 makes the test screen 1600 × 960 logical pixels).
    explicit Zarvo(bool uygulamaVar, const QString& olcek = QStringLiteral("1.5")) {
        QDir kok(_klasor.path());
        QFile::copy(ZARVO_PROGRAMI, kok.filePath("zarvo"));
        QFile(kok.filePath("zarvo")).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        // The libraries the runner shares with the app lie beside it, where it looks for them.
        for (const char* kitaplik : {MOTOR_KITAPLIGI, PLATFORM_KITAPLIGI}) {
            QFile::copy(kitaplik, kok.filePath(QFileInfo(kitaplik).fileName()));
        }
        kok.mkpath(QString(veri_klasoru::ad) + "/" + veri_klasoru::varlikKlasoru);
        if (uygulamaVar) {
            QFile::copy(DENEME_UYGULAMASI,
                        kok.filePath(QString(veri_klasoru::ad) + "/" + veri_klasoru::uygulamaKodu));
        }
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert("QT_SCALE_FACTOR", olcek);
        ortam.remove("QT_QPA_PLATFORM");
        _surec.setProcessEnvironment(ortam);
        _surec.start(kok.filePath("zarvo"), {"--komutlar"});
    }
    ~Zarvo() {
        if (_surec.state() != QProcess::NotRunning) {
            _surec.kill();
            _surec.waitForFinished();
        }
    }

    QProcess& surec() { return _surec; }

    // Waits for the line the app writes when it starts, or for the answer to a command.
    bool satirBekle(const QString& satir) {
        return bekle([&] {
            _cikti += QString::fromUtf8(_surec.readAllStandardOutput());
            return _cikti.split('\n').contains(satir);
        });
    }
    bool komut(const QString& komut, const QString& yanit) {
        _surec.write((komut + "\n").toUtf8());
        return satirBekle(komut + ": " + yanit);
    }

    // Sends a command and waits for its answer line ending in `son`.
    bool satirIceren(const QString& komut, const QString& son) {
        _surec.write((komut + "\n").toUtf8());
        return bekle([&] {
            _cikti += QString::fromUtf8(_surec.readAllStandardOutput());
            for (const QString& satir : _cikti.split('\n')) {
                if (satir.startsWith(komut + ": ") && satir.endsWith(son)) {
                    return true;
                }
            }
            return false;
        });
    }

private:
    QTemporaryDir _klasor;
    QProcess _surec;
    QString _cikti;
};

bool pencereBekle(const QRect& geometri) {
    return bekle([&] {
        auto bilgi = pencereBilgisi();
        return bilgi && bilgi->gorunur && bilgi->geometri == geometri;
    });
}

// The whole screen once the window has drawn itself at its new size: the server shows the
// window's old pixels until the app's next frame arrives, so two grabs a moment apart must agree.
QPixmap oturmusEkran() {
    QImage onceki;
    QPixmap goruntu;
    bekle([&] {
        QThread::msleep(150);
        goruntu = QGuiApplication::primaryScreen()->grabWindow(0);
        const QImage simdiki = goruntu.toImage();
        const bool ayni = simdiki == onceki;
        onceki = simdiki;
        return ayni;
    });
    return goruntu;
}

TEST(ZarvoPenceresi, IlkKaredenSonraGorunurVeTamEkranaGecer) {
    Zarvo zarvo(true);
    ASSERT_TRUE(zarvo.satirBekle("basladi"));
    // The window told the device facts its display's size in physical pixels before the app started.
    ASSERT_TRUE(zarvo.komut("ekran", "2400x1440"));
    // The app runs but has not drawn its first frame: the window stays hidden.
    auto once = pencereBilgisi();
    EXPECT_FALSE(once && once->gorunur);

    ASSERT_TRUE(zarvo.komut("kokuGoster", "tamam"));
    const QRect pencere(15, 15, 1920, 1080); // (10, 10) and 1280 x 720 at 150 %
    ASSERT_TRUE(pencereBekle(pencere)) << "window not shown at the scaled size";

    ASSERT_TRUE(zarvo.komut("tamEkranMi", "basari false"));
    ASSERT_TRUE(zarvo.komut("tamEkran kapali", "basari bos"));
    ASSERT_TRUE(zarvo.komut("tamEkran acik", "basari bos"));
    const QRect ekran(0, 0, 2400, 1440);
    ASSERT_TRUE(pencereBekle(ekran)) << "full screen not covering the screen";
    ASSERT_TRUE(zarvo.komut("tamEkranMi", "basari true"));
    ASSERT_TRUE(zarvo.komut("tamEkran acik", "basari bos"));
    ASSERT_TRUE(zarvo.komut("tamEkranMi", "basari true"));
    QPixmap goruntu = oturmusEkran();
    EXPECT_TRUE(goruntu.save(QDir(EKRAN_GORUNTUSU_KLASORU).filePath("zarvo_tam_ekran.png")));

    ASSERT_TRUE(zarvo.komut("tamEkran kapali", "basari bos"));
    ASSERT_TRUE(pencereBekle(pencere)) << "earlier geometry not restored";
    ASSERT_TRUE(zarvo.komut("tamEkranMi", "basari false"));
    goruntu = oturmusEkran();
    EXPECT_TRUE(goruntu.save(QDir(EKRAN_GORUNTUSU_KLASORU).filePath("zarvo_pencere.png")));

    // An argument that is not a true/false "acik" toggles.
    ASSERT_TRUE(zarvo.komut("tamEkran 1", "basari bos"));
    ASSERT_TRUE(zarvo.komut("tamEkranMi", "basari true"));
    ASSERT_TRUE(zarvo.komut("tamEkran bos", "basari bos"));
    ASSERT_TRUE(pencereBekle(pencere));

    // The app finds the plug-ins' services through the registrar (connectivity only where Qt has a
    // reachability backend).
    ASSERT_TRUE(
        zarvo.satirIceren("eklentiler", "guvenli_depo video_kitapliklari video_cikisi paylasim url_acici"));

    ASSERT_TRUE(zarvo.komut("bilinmeyen", "isleyiciYok"));
    ASSERT_TRUE(zarvo.komut("cihaz", "isleyiciYok"));

    zarvo.surec().write("cikis\n");
    ASSERT_TRUE(zarvo.surec().waitForFinished(10000));
    EXPECT_EQ(zarvo.surec().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zarvo.surec().exitCode(), 0);
}

// On a screen smaller than the first size (960 × 576 logical pixels at 250 %), the window keeps
// inside it, as far from the right and bottom edges as from the left and top.
TEST(ZarvoPenceresi, IlkBoyutEkranaSigar) {
    Zarvo zarvo(true, QStringLiteral("2.5"));
    ASSERT_TRUE(zarvo.satirBekle("basladi"));
    ASSERT_TRUE(zarvo.komut("kokuGoster", "tamam"));
    const QRect pencere(25, 25, 2350, 1390); // (10, 10) and 940 x 556 at 250 %
    ASSERT_TRUE(pencereBekle(pencere)) << "window not fitted to the screen";
    zarvo.surec().write("cikis\n");
    ASSERT_TRUE(zarvo.surec().waitForFinished(10000));
}

TEST(ZarvoPenceresi, EksikVeriDosyalari) {
    Zarvo zarvo(false);
    ASSERT_TRUE(zarvo.surec().waitForFinished(10000));
    EXPECT_EQ(zarvo.surec().exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(zarvo.surec().readAllStandardError())
                    .contains("Failed to create view controller.\n"));
    EXPECT_FALSE(pencereBilgisi().has_value());
}

} // namespace test_zarvo_penceresi
} // namespace zarvo
