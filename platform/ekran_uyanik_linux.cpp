/*
 * Holds the desktop's screen-saver inhibition over the session bus. tut(true) sends one
 * asynchronous Inhibit and marks it in flight with _istekte; the answer keeps the cookie only if
 * holding is still wanted, else releases it at once. tut(false) and the destructor send UnInhibit
 * for a held cookie.
 */
#include "platform/ekran_uyanik.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace zarvo {

namespace {

const QString hizmet = QStringLiteral("org.freedesktop.ScreenSaver");
const QString yol = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage cagri(const QString& yontem, const QVariantList& argumanlar) {
    auto ileti = QDBusMessage::createMethodCall(hizmet, yol, hizmet, yontem);
    ileti.setArguments(argumanlar);
    return ileti;
}

} // namespace

EkranUyanik::EkranUyanik(QObject* ebeveyn) : QObject(ebeveyn) {}

EkranUyanik::~EkranUyanik() {
    _tutuyor = false;
    _birak();
}

void EkranUyanik::tut(bool evet) {
    // Repeated calls with the same value do nothing.
    if (evet == _tutuyor) {
        return;
    }
    _tutuyor = evet;
    if (!evet) {
        _birak();
        return;
    }
    // A held cookie or an answer on its way covers a renewed hold; that answer sees _tutuyor true
    // and keeps its cookie.
    if (_cerez != 0 || _istekte) {
        return;
    }
    auto oturum = QDBusConnection::sessionBus();
    // Without a bus nothing is held; only tut(false) then tut(true) tries again.
    if (!oturum.isConnected()) {
        return;
    }
    _istekte = true;
    // The watcher outlives the holder, so an answer that comes after it went is released too.
    auto* izleyici = new QDBusPendingCallWatcher(oturum.asyncCall(
        cagri(QStringLiteral("Inhibit"), {QStringLiteral("Zarvo"), QStringLiteral("Video")})));
    // Turns null once the holder is destroyed, so the answer then only releases.
    QPointer<EkranUyanik> self(this);
    connect(izleyici, &QDBusPendingCallWatcher::finished, izleyici, [self](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<quint32> yanit = *w;
        if (self) {
            self->_istekte = false;
        }
        // No screen-saver service on this desktop: nothing to hold.
        if (yanit.isError()) {
            return;
        }
        if (self && self->_tutuyor) {
            self->_cerez = yanit.value();
        } else {
            QDBusConnection::sessionBus().asyncCall(cagri(QStringLiteral("UnInhibit"), {yanit.value()}));
        }
    });
}

void EkranUyanik::_birak() {
    if (_cerez == 0) {
        return;
    }
    // std::exchange sends the old cookie and leaves 0, so a second release sends nothing.
    QDBusConnection::sessionBus().asyncCall(cagri(QStringLiteral("UnInhibit"), {std::exchange(_cerez, 0u)}));
}

} // namespace zarvo
