#include "platform/guvenli_depo.h"

#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace zarvo {

namespace {

const QString hizmetAdi = QStringLiteral("zarvo");

// The Secret Service through QtKeychain. The insecure fall back of the library stays off, so a
// missing or locked keyring is an error, never a plain file.
class SecretServiceDepo final : public GuvenliDepo {
public:
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override {
        auto* is = new QKeychain::ReadPasswordJob(hizmetAdi);
        is->setKey(anahtar);
        co_await calistir(is);
        if (is->error() == QKeychain::EntryNotFound) {
            co_return std::nullopt;
        }
        denetle(*is, QStringLiteral("oku"), anahtar);
        co_return is->textData();
    }

    QCoro::Task<> yaz(QString anahtar, QString deger) override {
        auto* is = new QKeychain::WritePasswordJob(hizmetAdi);
        is->setKey(anahtar);
        is->setTextData(deger);
        co_await calistir(is);
        denetle(*is, QStringLiteral("yaz"), anahtar);
    }

    QCoro::Task<> sil(QString anahtar) override {
        auto* is = new QKeychain::DeletePasswordJob(hizmetAdi);
        is->setKey(anahtar);
        co_await calistir(is);
        if (is->error() == QKeychain::EntryNotFound) {
            co_return;
        }
        denetle(*is, QStringLiteral("sil"), anahtar);
    }

private:
    // A job without a backend finishes inside start(), and the awaiter connects only once the
    // coroutine suspends, so the start waits for the event loop. The job deletes itself after
    // `finished` has been delivered, so it is still alive while the coroutine reads its result.
    static QCoro::Task<> calistir(QKeychain::Job* is) {
        is->setAutoDelete(true);
        is->setInsecureFallback(false);
        QTimer::singleShot(0, is, &QKeychain::Job::start);
        co_await qCoro(is, &QKeychain::Job::finished);
    }

    static void denetle(const QKeychain::Job& is, const QString& islem, const QString& anahtar) {
        if (is.error() != QKeychain::NoError) {
            throw GuvenliDepoHatasi(islem, anahtar, hataAdi(is.error()));
        }
    }

    static QString hataAdi(QKeychain::Error hata) {
        switch (hata) {
        case QKeychain::NoError:
            return QStringLiteral("yok");
        case QKeychain::EntryNotFound:
            return QStringLiteral("kayit yok");
        case QKeychain::CouldNotDeleteEntry:
            return QStringLiteral("silinemedi");
        case QKeychain::AccessDeniedByUser:
        case QKeychain::AccessDenied:
            return QStringLiteral("erisim reddedildi");
        case QKeychain::NoBackendAvailable:
            return QStringLiteral("depo yok");
        case QKeychain::NotImplemented:
            return QStringLiteral("desteklenmiyor");
        case QKeychain::OtherError:
            break;
        }
        return QStringLiteral("depo hatasi");
    }
};

} // namespace

std::unique_ptr<GuvenliDepo> varsayilanGuvenliDepo() {
    return std::make_unique<SecretServiceDepo>();
}

} // namespace zarvo
