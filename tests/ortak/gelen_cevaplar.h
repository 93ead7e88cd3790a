#pragma once

#include "platform/ag.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace zarvo::test {

// The answers an HTTP client's requests got, as they reached the client: a test that checks a
// late answer changed nothing waits for it to have come instead of waiting a fixed time.
class GelenCevaplar {
public:
    explicit GelenCevaplar(AgIstemcisi& istemci) {
        // Connected before any request is sent, so the count goes up before the requester resumes.
        QObject::connect(istemci.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished,
                         &_baglam, [this](QNetworkReply* cevap) { _adresler.append(cevap->url()); });
    }

    // How many answers came for addresses with this path.
    qsizetype adet(const QString& yol) const {
        return std::count_if(_adresler.cbegin(), _adresler.cend(),
                             [&](const QUrl& adres) { return adres.path() == yol; });
    }

private:
    QObject _baglam;
    QList<QUrl> _adresler;
};

} // namespace zarvo::test
