/*
 * Checks EkranUyanik against a fake screen-saver service exported on the session bus. Asking to
 * hold the screen awake calls Inhibit once, and releasing calls UnInhibit with the cookie that
 * Inhibit returned. Destroying the object while it holds also releases. A first run before the
 * service exists must pass through both calls without failing.
 */
#include "platform/ekran_uyanik.h"
#include "tests/ortak/test_yardim.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <gtest/gtest.h>

namespace zarvo {
namespace test_ekran_uyanik {

// A desktop's screen-saver service on the test session bus.
class SahteEkranKoruyucu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<QString> cagrilar;
public slots:
    uint Inhibit(const QString& uygulama, const QString&) {
        cagrilar.push_back("Inhibit " + uygulama);
        // A fixed cookie, so the UnInhibit record can be matched against it.
        return 42;
    }
    void UnInhibit(uint cerez) { cagrilar.push_back("UnInhibit " + QString::number(cerez)); }
};

TEST(EkranUyanik, HoldsAndReleasesTheDesktopsInhibition) {
    auto oturum = QDBusConnection::sessionBus();
    // Without a session bus there is nowhere to register the fake, so the test is skipped.
    if (!oturum.isConnected()) {
        GTEST_SKIP() << "no session bus";
    }
    {
        // Without the service: nothing happens, nothing fails.
        EkranUyanik uyanik;
        uyanik.tut(true);
        test::bekle([] { return false; }, std::chrono::milliseconds(100));
        uyanik.tut(false);
    }
    SahteEkranKoruyucu koruyucu;
    ASSERT_TRUE(
        oturum.registerObject("/org/freedesktop/ScreenSaver", &koruyucu, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(oturum.registerService("org.freedesktop.ScreenSaver"));
    {
        EkranUyanik uyanik;
        uyanik.tut(true);
        // A second hold while already holding adds no call: the next record is the UnInhibit.
        uyanik.tut(true);
        ASSERT_TRUE(test::bekle([&] { return koruyucu.cagrilar.size() == 1; }));
        EXPECT_EQ(koruyucu.cagrilar[0], "Inhibit Zarvo");
        uyanik.tut(false);
        ASSERT_TRUE(test::bekle([&] { return koruyucu.cagrilar.size() == 2; }));
        EXPECT_EQ(koruyucu.cagrilar[1], "UnInhibit 42");
        uyanik.tut(true);
        ASSERT_TRUE(test::bekle([&] { return koruyucu.cagrilar.size() == 3; }));
    }
    // Going away releases what it held.
    EXPECT_TRUE(test::bekle([&] { return koruyucu.cagrilar.size() == 4; }));
    // Unregistering means no later test in this process finds the fake still answering.
    oturum.unregisterService("org.freedesktop.ScreenSaver");
    oturum.unregisterObject("/org/freedesktop/ScreenSaver");
}

} // namespace test_ekran_uyanik
} // namespace zarvo

#include "test_ekran_uyanik.moc"
