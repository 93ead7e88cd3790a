#include "platform/gelecek.h"
#include "platform/gorev.h"
#include "platform/hata.h"
#include "platform/tek_sinyal.h"
#include "tests/ortak/test_yardim.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>
#include <QPromise>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace test_gorev {

namespace {

class OrnekHata : public zarvo::MetinliHata {
public:
    QString metin() const override { return QStringLiteral("ornek"); }
};

QCoro::Task<> bekleVeAt(bool metinli) {
    QTimer zamanlayici;
    zamanlayici.start(5);
    co_await zamanlayici;
    if (metinli) {
        throw OrnekHata();
    }
    throw std::runtime_error("duz");
}

QCoro::Task<> atVeIsaretle(bool& sonrasi) {
    co_await bekleVeAt(true);
    sonrasi = true;
}

// Sets its flag when the coroutine holding it ends, however it ends.
struct BitinceIsaretle {
    bool& bitti;
    ~BitinceIsaretle() { bitti = true; }
};

// `gec`: the await comes a moment after the listening starts.
QCoro::Task<> kapanisiBekle(QIODevice* cihaz, bool gec, bool& sonrasi, bool& bitti) {
    BitinceIsaretle bitis{bitti};
    zarvo::TekSinyal kapanis(cihaz, &QIODevice::aboutToClose);
    if (gec) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }
    co_await kapanis;
    sonrasi = true;
}

QCoro::Task<qint64> yazilaniBekle(QIODevice* cihaz) {
    zarvo::TekSinyal yazildi(cihaz, &QIODevice::bytesWritten);
    co_return co_await yazildi;
}

} // namespace

// A sender that goes away without emitting cancels the wait: the coroutine ends without running
// what follows the await, and the detached task ends quietly (it did not fail). Also when the
// sender goes before the first await.
TEST(TekSinyal, SinyalsizGidenGonderenBeklemeyiIptalEder) {
    for (const bool awaitOncesi : {false, true}) {
        bool sonrasi = false;
        bool bitti = false;
        bool hataDuyuldu = false;
        QIODevice* cihaz = new QBuffer;
        zarvo::arkaPlandaCalistir(kapanisiBekle(cihaz, awaitOncesi, sonrasi, bitti),
                                  [&](const QString&) { hataDuyuldu = true; });
        delete cihaz;
        EXPECT_FALSE(bitti) << "cancelled inside the sender's destructor";
        ASSERT_TRUE(zarvo::test::bekle([&] { return bitti; }));
        EXPECT_FALSE(sonrasi);
        EXPECT_FALSE(hataDuyuldu);
    }
}

// An emission is kept, also when its sender goes at once; the coroutine goes on from the event
// loop, never inside the emitting call.
TEST(TekSinyal, GelenSinyalGonderenGitseDeTeslimEdilir) {
    QIODevice* cihaz = new QBuffer;
    auto gorev = yazilaniBekle(cihaz);
    emit cihaz->bytesWritten(5);
    EXPECT_FALSE(gorev.isReady());
    delete cihaz;
    EXPECT_EQ(zarvo::test::tamamla(std::move(gorev)), 5);
}

// Work on another thread: its result and its exception reach the coroutine; an owner that goes
// first cancels the wait, while the work itself may still run.
TEST(BitinceAl, SonucHataVeGidenSahip) {
    EXPECT_EQ(zarvo::test::tamamla(zarvo::bitinceAl(QtFuture::makeReadyFuture(7))), 7);
    QPromise<int> hatali;
    hatali.start();
    hatali.setException(std::make_exception_ptr(std::runtime_error("is")));
    hatali.finish();
    EXPECT_THROW(zarvo::test::tamamla(zarvo::bitinceAl(hatali.future())), std::runtime_error);

    QPromise<int> suren;
    suren.start();
    auto* sahip = new QObject;
    bool sonrasi = false;
    auto gorev = [](QFuture<int> g, QObject* s, bool& sonra) -> QCoro::Task<> {
        co_await zarvo::bitinceAl(std::move(g), s);
        sonra = true;
    }(suren.future(), sahip, sonrasi);
    delete sahip;
    EXPECT_THROW(zarvo::test::tamamla(std::move(gorev)), zarvo::BeklemeIptali);
    EXPECT_FALSE(sonrasi);
    suren.finish();
}

// Run by the next test in a process of its own: a wait that nothing answers and a kept object,
// both left when the application goes down.
TEST(UygulamaSonuAlt, AskidaBeklemeVeTutulanNesne) {
    if (qEnvironmentVariableIsEmpty("ZARVO_UYGULAMA_SONU_ALT")) {
        GTEST_SKIP() << "run by UygulamaSonu";
    }
    struct Tutulan {
        ~Tutulan() { std::puts("tutulan birakildi"); }
    };
    zarvo::uygulamaSonunaKadarTut(std::make_unique<Tutulan>());
    zarvo::arkaPlandaCalistir([]() -> QCoro::Task<> {
        struct Son {
            ~Son() { std::puts("bekleme bitti"); }
        } son;
        QBuffer cihaz;
        zarvo::TekSinyal kapanis(static_cast<QIODevice*>(&cihaz), &QIODevice::aboutToClose);
        co_await kapanis;
        std::puts("sonrasi");
    }());
}

// When the application goes down, a wait still suspended is cancelled (its coroutine ends,
// nothing after the await runs), and only then is what was kept freed.
TEST(UygulamaSonu, AskidakiBeklemeIptalEdilirTutulanSonraBirakilir) {
    QProcess alt;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("ZARVO_UYGULAMA_SONU_ALT"), QStringLiteral("1"));
    alt.setProcessEnvironment(ortam);
    alt.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=UygulamaSonuAlt.*")});
    ASSERT_TRUE(alt.waitForFinished(60000));
    const QByteArray cikti = alt.readAllStandardOutput();
    EXPECT_EQ(alt.exitCode(), 0) << alt.readAllStandardError().toStdString();
    EXPECT_FALSE(cikti.contains("sonrasi"));
    EXPECT_TRUE(cikti.contains("bekleme bitti\ntutulan birakildi\n")) << cikti.toStdString();
}

TEST(ArkaPlandaCalistir, BeklemedenSonraAtilanHataDinleyiciyeUlasir) {
    for (const bool metinli : {true, false}) {
        QString duyulan;
        zarvo::arkaPlandaCalistir(bekleVeAt(metinli), [&](const QString& m) { duyulan = m; });
        ASSERT_TRUE(zarvo::test::bekle([&] { return !duyulan.isEmpty(); }));
        EXPECT_EQ(duyulan, metinli ? QStringLiteral("ornek") : QStringLiteral("duz"));
    }
}

TEST(ArkaPlandaCalistir, DinleyicisizHataSessizceBiter) {
    bool sonrasi = false;
    bool sure = false;
    zarvo::arkaPlandaCalistir(atVeIsaretle(sonrasi));
    QTimer::singleShot(50, [&] { sure = true; });
    ASSERT_TRUE(zarvo::test::bekle([&] { return sure; }));
    EXPECT_FALSE(sonrasi);
}

} // namespace test_gorev
