/*
 * Turns the app's environment into the demo one: the backend origin is read from
 * ZARVO_DEMO_ARKA_UC and accepted only as a loopback http address with a port. On success the
 * application name changes and the secure store is wrapped, so every key it reads, writes or
 * deletes gets a prefix built from that origin. The wrapper passes each call on unchanged apart
 * from the key.
 */
#include "app/demo_ortami.h"

#include "platform/guvenli_depo.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>

namespace zarvo {

namespace {

// The app's secure store with every key under a prefix.
class OnekliGuvenliDepo : public GuvenliDepo {
public:
    // Takes shared ownership of the wrapped store; the prefix stays fixed for the wrapper's life.
    OnekliGuvenliDepo(std::shared_ptr<GuvenliDepo> depo, QString onek)
        : _depo(std::move(depo)), _onek(std::move(onek)) {}
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override { return _depo->oku(_onek + anahtar); }
    QCoro::Task<> yaz(QString anahtar, QString deger) override {
        return _depo->yaz(_onek + anahtar, std::move(deger));
    }
    QCoro::Task<> sil(QString anahtar) override { return _depo->sil(_onek + anahtar); }

private:
    std::shared_ptr<GuvenliDepo> _depo;
    QString _onek;
};

} // namespace

bool demoOrtaminaCevir(ZarvoUygulamasi::Ortam& ortam) {
    const QString koken = qEnvironmentVariable("ZARVO_DEMO_ARKA_UC");
    static const QRegularExpression yerel(
        QRegularExpression::anchoredPattern(QStringLiteral("http://127\\.0\\.0\\.1:[0-9]{1,5}")));
    if (!yerel.match(koken).hasMatch()) {
        std::fprintf(stderr,
                     "The demo build needs ZARVO_DEMO_ARKA_UC=http://127.0.0.1:<port> (the demo backend)\n");
        // Asks the event loop to end with exit code 2; the false return lets the caller stop
        // setting up.
        QCoreApplication::exit(2);
        return false;
    }
    // Qt's standard locations are derived from the application name, so this keeps the demo's
    // folders apart from the app's.
    QCoreApplication::setApplicationName(QStringLiteral("zarvo-demo"));
    ortam.arkaUcKoku = koken;
    // One device identity per demo backend: a backend started afresh knows no earlier device.
    ortam.guvenliDepo = std::make_shared<OnekliGuvenliDepo>(std::move(ortam.guvenliDepo),
                                                            QStringLiteral("demo/%1/").arg(koken));
    return true;
}

} // namespace zarvo
