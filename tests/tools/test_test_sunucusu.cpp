// The loopback server the tests share: what a client that keeps its connection gets.

#include "tests/ortak/kotu_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace test_test_sunucusu {

using namespace zarvo;

// A connection left open after an answer would hold a server worker, and the server's stop
// with it, until the keep-alive wait ran out: the server answers once and closes.
TEST(TestSunucusu, BirCevaptanSonraBaglantiyiKapatir) {
    test::TestSunucusu sunucu;
    test::kotuYollariEkle(sunucu);
    sunucu.baslat();

    QTcpSocket soket;
    soket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(sunucu.port()));
    ASSERT_TRUE(soket.waitForConnected(30000));
    const QByteArray istek = "GET /tamam HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
    soket.write(istek + istek);
    QByteArray gelen;
    ASSERT_TRUE(test::bekle([&] {
        gelen += soket.readAll();
        return soket.state() == QAbstractSocket::UnconnectedState;
    }));
    gelen += soket.readAll();

    EXPECT_EQ(gelen.count("HTTP/1.1 200"), 1) << gelen.toStdString();
    EXPECT_TRUE(gelen.contains("Connection: close")) << gelen.toStdString();
    EXPECT_TRUE(gelen.endsWith("tamam")) << gelen.toStdString();
}

} // namespace test_test_sunucusu
