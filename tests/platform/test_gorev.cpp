#include "platform/gorev.h"
#include "platform/hata.h"
#include "tests/ortak/test_yardim.h"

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

} // namespace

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
