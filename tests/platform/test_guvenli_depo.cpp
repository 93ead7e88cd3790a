#include "platform/gorev.h"
#include "platform/guvenli_depo.h"
#include "tests/ortak/test_yardim.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QUuid>
#include <cstdio>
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

QCoro::Task<> yazVeDuy(GuvenliDepo& depo, QString anahtar, QString deger, QString& duyulan) {
    try {
        auto yazma = depo.yaz(anahtar, deger);
        co_await std::move(yazma);
        duyulan = QStringLiteral("yazildi");
    } catch (const GuvenliDepoHatasi&) {
        duyulan = QStringLiteral("hata");
    }
}

// Run as a process of its own by the test below: asks for a write, ends the application's event
// loop the given milliseconds later, as closing the window does, and prints what the caller heard.
TEST(GuvenliDepoCikis, Cocuk) {
    const QByteArray gecikme = qgetenv("ZARVO_GIZLI_DEPO_CIKIS");
    if (gecikme.isEmpty()) {
        GTEST_SKIP() << "run by GuvenliDepoCikis.CikistanHemenOnceIstenenYazmaKaybolmaz";
    }
    auto depo = varsayilanGuvenliDepo();
    QString duyulan = QStringLiteral("hicbir sey");
    arkaPlandaCalistir(yazVeDuy(*depo, QStringLiteral("zarvo_test_cikis"),
                                QString::fromUtf8(qgetenv("ZARVO_GIZLI_DEPO_DEGER")), duyulan));
    QTimer::singleShot(gecikme.toInt(), QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    std::printf("duyulan:%s\n", qPrintable(duyulan));
    std::fflush(stdout);
}

// A write asked for just before the application ends is either in the store for the next
// process or its caller heard that it failed; never lost without a word.
TEST(GuvenliDepoCikis, CikistanHemenOnceIstenenYazmaKaybolmaz) {
    if (!qEnvironmentVariableIsSet("ZARVO_GIZLI_DEPO_TESTI")) {
        GTEST_SKIP() << "needs the keyring session of scripts/test";
    }
    auto depo = varsayilanGuvenliDepo();
    const QString anahtar = QStringLiteral("zarvo_test_cikis");
    for (const int gecikme : {0, 5, 50}) {
        SCOPED_TRACE(gecikme);
        test::tamamla(depo->sil(anahtar));
        const QString deger = QUuid::createUuid().toString();
        QProcess cocuk;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("ZARVO_GIZLI_DEPO_CIKIS"), QString::number(gecikme));
        ortam.insert(QStringLiteral("ZARVO_GIZLI_DEPO_DEGER"), deger);
        cocuk.setProcessEnvironment(ortam);
        cocuk.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=GuvenliDepoCikis.Cocuk")});
        ASSERT_TRUE(cocuk.waitForFinished(120000));
        static const QRegularExpression satir(QStringLiteral("duyulan:(\\S+)"));
        const QString duyulan = satir.match(QString::fromUtf8(cocuk.readAllStandardOutput())).captured(1);
        ASSERT_TRUE(duyulan == QLatin1String("yazildi") || duyulan == QLatin1String("hata"))
            << duyulan.toStdString();
        if (duyulan == QLatin1String("yazildi")) {
            EXPECT_EQ(test::tamamla(depo->oku(anahtar)), deger);
        }
    }
    test::tamamla(depo->sil(anahtar));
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
