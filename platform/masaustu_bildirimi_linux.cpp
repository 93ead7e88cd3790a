#include "platform/masaustu_bildirimi.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

namespace zarvo {

namespace {

const QString bildirimHizmeti = QStringLiteral("org.freedesktop.Notifications");
const QString bildirimYolu = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage bildirimCagrisi(const QString& yontem, const QVariantList& argumanlar = {}) {
    auto ileti = QDBusMessage::createMethodCall(bildirimHizmeti, bildirimYolu, bildirimHizmeti, yontem);
    ileti.setArguments(argumanlar);
    return ileti;
}

} // namespace

// A notification's id is known only once the service has answered its first call: until then a
// newer content waits, so that it replaces the notification instead of opening a second one.
struct MasaustuBildirimi::Ic {
    struct Bildirim {
        quint32 kimlik = 0; // the service's id; 0 until it answered
        bool istekte = false;
        std::optional<BildirimIcerigi> sirada;
        bool kaldirilacak = false;
    };

    explicit Ic(QObject* sahip) : sahip(sahip) {}
    void ilerlet(const QString& anahtar);
    void yetenekleriSor();

    QObject* sahip; // owns the calls under way; their answers die with it
    QHash<QString, Bildirim> bildirimler;
    // Whether the service reads markup in a body; none until asked. A body that it reads as
    // markup is escaped, so that a name from a playlist shows as it is written.
    std::optional<bool> isaretleme;
    bool yetenekSoruluyor = false;
};

MasaustuBildirimi::MasaustuBildirimi(QObject* ebeveyn) : QObject(ebeveyn), _ic(std::make_unique<Ic>(this)) {}

MasaustuBildirimi::~MasaustuBildirimi() = default;

void MasaustuBildirimi::Ic::yetenekleriSor() {
    if (yetenekSoruluyor) {
        return;
    }
    yetenekSoruluyor = true;
    auto* izleyici = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(bildirimCagrisi(QStringLiteral("GetCapabilities"))), sahip);
    QObject::connect(izleyici, &QDBusPendingCallWatcher::finished, sahip, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> yanit = *w;
        yetenekSoruluyor = false;
        if (yanit.isError()) {
            // No service on this desktop: what waited is dropped; a later notification asks
            // again, in case one has started since.
            for (Bildirim& b : bildirimler) {
                b.sirada.reset();
            }
            return;
        }
        isaretleme = yanit.value().contains(QStringLiteral("body-markup"));
        const QStringList anahtarlar = bildirimler.keys();
        for (const QString& anahtar : anahtarlar) {
            ilerlet(anahtar);
        }
    });
}

void MasaustuBildirimi::Ic::ilerlet(const QString& anahtar) {
    auto it = bildirimler.find(anahtar);
    if (it == bildirimler.end() || it->istekte) {
        return;
    }
    if (it->kaldirilacak) {
        if (it->kimlik != 0) {
            QDBusConnection::sessionBus().asyncCall(
                bildirimCagrisi(QStringLiteral("CloseNotification"), {it->kimlik}));
        }
        bildirimler.erase(it);
        return;
    }
    if (!it->sirada) {
        return;
    }
    if (!isaretleme) {
        yetenekleriSor();
        return;
    }
    const BildirimIcerigi icerik = *std::exchange(it->sirada, std::nullopt);
    QVariantMap ipuclari;
    if (icerik.yuzde) {
        ipuclari.insert(QStringLiteral("value"), *icerik.yuzde);
    }
    const QString govde = *isaretleme ? icerik.govde.toHtmlEscaped() : icerik.govde;
    // No actions: a click opens nothing. A running task's notification stays until replaced.
    const auto ileti = bildirimCagrisi(QStringLiteral("Notify"),
                                       {QStringLiteral("Zarvo"), it->kimlik, QString(), icerik.baslik, govde,
                                        QStringList(), ipuclari, qint32(icerik.suruyor ? 0 : -1)});
    it->istekte = true;
    auto* izleyici = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ileti), sahip);
    QObject::connect(izleyici, &QDBusPendingCallWatcher::finished, sahip,
                     [this, anahtar](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         const QDBusPendingReply<quint32> yanit = *w;
                         const auto it = bildirimler.find(anahtar);
                         if (it == bildirimler.end()) {
                             return;
                         }
                         it->istekte = false;
                         if (yanit.isError()) {
                             // The service may have been replaced by one that reads markup
                             // otherwise: the next content asks it again.
                             isaretleme.reset();
                         } else if (yanit.value() != 0) {
                             it->kimlik = yanit.value();
                         }
                         ilerlet(anahtar);
                     });
}

void MasaustuBildirimi::goster(const QString& anahtar, const BildirimIcerigi& icerik) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        return;
    }
    Ic::Bildirim& b = _ic->bildirimler[anahtar];
    b.kaldirilacak = false;
    b.sirada = icerik;
    _ic->ilerlet(anahtar);
}

void MasaustuBildirimi::kaldir(const QString& anahtar) {
    const auto it = _ic->bildirimler.find(anahtar);
    if (it == _ic->bildirimler.end()) {
        return;
    }
    it->sirada.reset();
    it->kaldirilacak = true;
    _ic->ilerlet(anahtar);
}

} // namespace zarvo
