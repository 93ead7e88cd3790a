#include "platform/gorev.h"
#include "platform/hata.h"
#include "platform/tek_sinyal.h"
#include "tests/ortak/test_yardim.h"

#include <QBuffer>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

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
