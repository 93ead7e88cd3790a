#include "platform/gelecek.h"
#include "platform/guvenli_depo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPromise>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>
#include <qt6keychain/keychain.h>

namespace zarvo {

namespace {

const QString hizmetAdi = QStringLiteral("zarvo");

// The requests run on a thread of their own, one for the process: the first one loads libsecret
// (GIO, GObject and libgcrypt with it), connects to the session bus and opens an encrypted session
// with the Secret Service, hundreds of milliseconds that the user-interface thread does not wait
// for. One thread, since QtKeychain queues every job of the process in one executor, which lives
// where the first job started; it stops with the application.
QThread*& depoIsParcacigi() {
    static QThread* is = nullptr;
    return is;
}

void depoIsParcaciginiDurdur() {
    QThread* is = std::exchange(depoIsParcacigi(), nullptr);
    is->quit();
    is->wait();
    delete is;
}

// Lives on that thread; what is handed to it runs there.
QObject* depoBaglami() {
    static QObject* baglam = [] {
        auto* is = new QThread;
        is->setObjectName(QStringLiteral("guvenli depo"));
        auto* b = new QObject;
        b->moveToThread(is);
        QObject::connect(
            is, &QThread::finished, b, [b] { delete b; }, Qt::DirectConnection);
        is->start();
        depoIsParcacigi() = is;
        qAddPostRoutine(depoIsParcaciginiDurdur);
        return b;
    }();
    return baglam;
}

// What a finished job leaves: its error and, for a read, the text.
struct IsSonucu {
    QKeychain::Error hata = QKeychain::NoError;
    QString metin;
};

using Soz = std::shared_ptr<QPromise<IsSonucu>>;

// The requests not yet answered, kept on the user-interface thread. Once the application's event
// loop has ended nothing would answer them: a write asked for just before would be lost without
// a word. So the end waits a bounded time for them, and those left fail with the store's error
// while their callers can still hear of it; no request is taken after that.
struct Bekleyenler {
    QList<Soz> sozler;
    QEventLoop* bekleme = nullptr;
    bool bitti = false;
};

Bekleyenler& bekleyenler() {
    static Bekleyenler b;
    return b;
}

constexpr std::chrono::milliseconds cikistaBeklenecek{3000};
// Failed requests go on to their callers at once; this only bounds callers that never stop.
constexpr std::chrono::milliseconds hatayiBildirmeSiniri{500};

void bekleyenlerBitinceyeKadar(std::chrono::milliseconds sinir) {
    Bekleyenler& b = bekleyenler();
    if (b.sozler.isEmpty()) {
        return;
    }
    QEventLoop dongu;
    QTimer::singleShot(sinir, &dongu, &QEventLoop::quit);
    b.bekleme = &dongu;
    dongu.exec();
    b.bekleme = nullptr;
}

void uygulamaBitiyor() {
    bekleyenlerBitinceyeKadar(cikistaBeklenecek);
    Bekleyenler& b = bekleyenler();
    b.bitti = true;
    for (const Soz& soz : std::as_const(b.sozler)) {
        soz->finish(); // without a result: the store's error
    }
    bekleyenlerBitinceyeKadar(hatayiBildirmeSiniri);
}

// Kept while its request is unanswered.
class BekleyenKaydi {
public:
    explicit BekleyenKaydi(Soz soz) : _soz(std::move(soz)) {
        static const bool baglandi = [] {
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, uygulamaBitiyor);
            return true;
        }();
        Q_UNUSED(baglandi);
        bekleyenler().sozler.append(_soz);
    }
    ~BekleyenKaydi() {
        Bekleyenler& b = bekleyenler();
        b.sozler.removeOne(_soz);
        if (b.sozler.isEmpty() && b.bekleme) {
            b.bekleme->quit();
        }
    }
    BekleyenKaydi(const BekleyenKaydi&) = delete;
    BekleyenKaydi& operator=(const BekleyenKaydi&) = delete;

private:
    Soz _soz;
};

// The Secret Service through QtKeychain. The insecure fall back of the library stays off, so a
// missing or locked keyring is an error, never a plain file.
class SecretServiceDepo final : public GuvenliDepo {
public:
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override {
        auto gorev = calistir(QStringLiteral("oku"), anahtar, anahtarli<QKeychain::ReadPasswordJob>(anahtar));
        const IsSonucu sonuc = co_await std::move(gorev);
        if (sonuc.hata == QKeychain::EntryNotFound) {
            co_return std::nullopt;
        }
        denetle(sonuc.hata, QStringLiteral("oku"), anahtar);
        co_return sonuc.metin;
    }

    QCoro::Task<> yaz(QString anahtar, QString deger) override {
        auto gorev = calistir(QStringLiteral("yaz"), anahtar, [anahtar, deger] {
            auto* is = new QKeychain::WritePasswordJob(hizmetAdi);
            is->setKey(anahtar);
            is->setTextData(deger);
            return is;
        });
        const IsSonucu sonuc = co_await std::move(gorev);
        denetle(sonuc.hata, QStringLiteral("yaz"), anahtar);
    }

    QCoro::Task<> sil(QString anahtar) override {
        auto gorev =
            calistir(QStringLiteral("sil"), anahtar, anahtarli<QKeychain::DeletePasswordJob>(anahtar));
        const IsSonucu sonuc = co_await std::move(gorev);
        if (sonuc.hata == QKeychain::EntryNotFound) {
            co_return;
        }
        denetle(sonuc.hata, QStringLiteral("sil"), anahtar);
    }

private:
    template <typename Is> static std::function<QKeychain::Job*()> anahtarli(QString anahtar) {
        return [anahtar] {
            auto* is = new Is(hizmetAdi);
            is->setKey(anahtar);
            return is;
        };
    }

    // The job is made, started and finished on the store's thread, whose event loop runs
    // libsecret's callbacks; its result is taken there, before the job deletes itself, and the
    // coroutine goes on from this thread's event loop.
    static QCoro::Task<IsSonucu> calistir(QString islem, QString anahtar,
                                          std::function<QKeychain::Job*()> yap) {
        if (bekleyenler().bitti) {
            throw GuvenliDepoHatasi(islem, anahtar, hataAdi(QKeychain::OtherError));
        }
        auto soz = std::make_shared<QPromise<IsSonucu>>();
        QFuture<IsSonucu> gelecek = soz->future();
        soz->start();
        const BekleyenKaydi kayit(soz);
        const auto baslat = [yap = std::move(yap), soz] {
            QKeychain::Job* is = yap();
            is->setAutoDelete(true);
            is->setInsecureFallback(false);
            QObject::connect(is, &QKeychain::Job::finished, is, [soz](QKeychain::Job* bitti) {
                const auto* okuma = qobject_cast<const QKeychain::ReadPasswordJob*>(bitti);
                soz->addResult(IsSonucu{bitti->error(), okuma ? okuma->textData() : QString()});
                soz->finish();
            });
            is->start();
        };
        // Handed on from this thread's event loop: at start-up that is once the first frame is
        // on the screen, which the library's loading beside it would slow where processors are
        // few; the store's thread does the work while this thread composes the window.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [baslat] { QMetaObject::invokeMethod(depoBaglami(), baslat); },
            Qt::QueuedConnection);
        QFuture<void> bitis(gelecek);
        auto bekleme = bitinceAl(bitis);
        co_await std::move(bekleme);
        // The application ended before the job did.
        if (gelecek.resultCount() == 0) {
            throw GuvenliDepoHatasi(islem, anahtar, hataAdi(QKeychain::OtherError));
        }
        co_return gelecek.result();
    }

    static void denetle(QKeychain::Error hata, const QString& islem, const QString& anahtar) {
        if (hata != QKeychain::NoError) {
            throw GuvenliDepoHatasi(islem, anahtar, hataAdi(hata));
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
