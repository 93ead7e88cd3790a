#pragma once

#include "platform/ag.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QString>
#include <algorithm>

namespace zarvo::test {

// A resolver of made-up names: "yerel.test" leads to this machine, "ozel.test" onto the local
// network, "karisik.test" to a public address and, besides it, `karisikYerel` (a local one);
// every other name resolves as the system resolves it.
inline AdresCozucu sahteCozucu(const QString& karisikYerel) {
    return [karisikYerel](const QString& konak) -> QList<QHostAddress> {
        if (konak == u"yerel.test") {
            return {QHostAddress(QStringLiteral("127.0.0.1"))};
        }
        if (konak == u"ozel.test") {
            return {QHostAddress(QStringLiteral("192.168.1.20"))};
        }
        if (konak == u"karisik.test") {
            return {QHostAddress(QStringLiteral("8.8.8.8")), QHostAddress(karisikYerel)};
        }
        return sistemdenCoz(konak);
    };
}

// The made-up names of `sahteCozucu`, then the machine's own name when the system resolves it
// (/etc/hosts or its resolver) to this machine only.
inline QStringList sahteYerelKonaklar() {
    QStringList konaklar{QStringLiteral("yerel.test"), QStringLiteral("ozel.test"),
                         QStringLiteral("karisik.test")};
    const QString makine = QHostInfo::localHostName();
    const QList<QHostAddress> makineAdresleri = sistemdenCoz(makine);
    if (!makine.isEmpty() && !makineAdresleri.isEmpty() &&
        std::all_of(makineAdresleri.begin(), makineAdresleri.end(),
                    [](const QHostAddress& ip) { return ip.isLoopback(); })) {
        konaklar.append(makine);
    }
    return konaklar;
}

} // namespace zarvo::test
