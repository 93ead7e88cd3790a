#include "platform/guvenli_depo.h"
#include "tests/ortak/test_yardim.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <thread>

namespace test_guvenli_depo {

using namespace zarvo;

TEST(GuvenliDepo, DegerlerYazilirOkunurSilinir) {
    // The real store needs the keyring session that scripts/test starts; a plain ctest run has none.
    if (!qEnvironmentVariableIsSet("ZARVO_GIZLI_DEPO_TESTI")) {
        GTEST_SKIP() << "needs the keyring session of scripts/test";
    }
    auto depo = varsayilanGuvenliDepo();
    const QString anahtar = QStringLiteral("zarvo_test_anahtari");
    // Larger than a Credential Manager value may be, with text outside ASCII.
    const QString buyuk = QString(6000, QLatin1Char('x')) + QStringLiteral("çğış€");

    test::tamamla(depo->sil(anahtar));
    EXPECT_EQ(test::tamamla(depo->oku(anahtar)), std::nullopt);
    test::tamamla(depo->yaz(anahtar, QStringLiteral("ilk")));
    test::tamamla(depo->yaz(anahtar, buyuk));
    EXPECT_EQ(test::tamamla(depo->oku(anahtar)), buyuk);
    test::tamamla(depo->yaz(QStringLiteral("zarvo_test_bos"), QString()));
    EXPECT_EQ(test::tamamla(depo->oku(QStringLiteral("zarvo_test_bos"))), QString());

    test::tamamla(depo->sil(anahtar));
    test::tamamla(depo->sil(anahtar));
    test::tamamla(depo->sil(QStringLiteral("zarvo_test_bos")));
    EXPECT_EQ(test::tamamla(depo->oku(anahtar)), std::nullopt);
}

// Run by its own CTest entry with a session bus that does not exist.
TEST(GuvenliDepoYok, HerIslemHataVerirDuzMetneDusmez) {
    if (!qEnvironmentVariableIsSet("ZARVO_GIZLI_DEPO_YOK")) {
        GTEST_SKIP() << "runs under its own CTest entry";
    }
    auto depo = varsayilanGuvenliDepo();
    const QString anahtar = QStringLiteral("zarvo_test_anahtari");
    EXPECT_THROW(test::tamamla(depo->yaz(anahtar, QStringLiteral("gizli-deger"))), GuvenliDepoHatasi);
    EXPECT_THROW(test::tamamla(depo->oku(anahtar)), GuvenliDepoHatasi);
    try {
        test::tamamla(depo->yaz(anahtar, QStringLiteral("gizli-deger")));
    } catch (const GuvenliDepoHatasi& h) {
        EXPECT_FALSE(h.metin().contains(QStringLiteral("gizli-deger")));
    }
}

// The Secret Service's open sessions, as the keyring lists them to anyone on the bus; asked
// without an event loop.
std::optional<QSet<QString>> acikOturumlar() {
    const QDBusMessage istek = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets/session"),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage yanit = QDBusConnection::sessionBus().call(istek, QDBus::Block);
    if (yanit.type() != QDBusMessage::ReplyMessage || yanit.arguments().isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression dugum(QStringLiteral("<node name=\"([^\"]+)\""));
    QSet<QString> adlar;
    for (const QRegularExpressionMatch& m : dugum.globalMatch(yanit.arguments().constFirst().toString())) {
        adlar.insert(m.captured(1));
    }
    return adlar;
}

// The sessions open now that were not in `once`: those of earlier processes may close meanwhile.
QSet<QString> yeniOturumlar(const QSet<QString>& once) {
    return acikOturumlar().value_or(QSet<QString>()).subtract(once);
}

// Run alone by its own CTest entry, in a fresh process: once the event loop has handed the first
// read on, it loads the library and opens the session while this thread runs no event loop at
// all, and the reads open no other.
TEST(GuvenliDepoHazirlik, IlkOkumaArayuzIsParcaciginiBeklemez) {
    if (!qEnvironmentVariableIsSet("ZARVO_GIZLI_DEPO_HAZIRLIK")) {
        GTEST_SKIP() << "runs under its own CTest entry";
    }
    const std::optional<QSet<QString>> once = acikOturumlar();
    ASSERT_TRUE(once) << "no keyring on the session bus";
    auto depo = varsayilanGuvenliDepo();
    auto okuma = depo->oku(QStringLiteral("zarvo_test_hazirlik"));
    QCoreApplication::processEvents();
    const QDeadlineTimer sinir(std::chrono::seconds(30));
    while (yeniOturumlar(*once).isEmpty() && !sinir.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(yeniOturumlar(*once).size(), 1);

    EXPECT_EQ(test::tamamla(std::move(okuma)), std::nullopt);
    EXPECT_EQ(test::tamamla(depo->oku(QStringLiteral("zarvo_test_hazirlik"))), std::nullopt);
    EXPECT_EQ(yeniOturumlar(*once).size(), 1);
}

} // namespace test_guvenli_depo
