#pragma once

#include "platform/hata.h"

#include <QByteArray>
#include <QHostAddress>
#include <QIODevice>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTemporaryFile>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QFile;
class QNetworkAccessManager;

namespace zarvo {

// Why a request got no complete answer.
enum class AgArizaTuru {
    baglanti,    // no connection: refused, unknown host, network down
    tls,         // the TLS handshake or the certificate check failed
    zamanAsimi,  // one of the request's deadlines passed
    yonlendirme, // a redirect that is not allowed, or too many of them
    kesildi,     // the connection ended before the whole body arrived
    protokol,    // the server's answer is no valid HTTP
    buyuk,       // the body is larger than the request's bound
    kapali,      // the client was closed, or the request aborted
    yazilamadi,  // the body could not be written where the request sent it
};

QString agArizaTuruAdi(AgArizaTuru tur);

// The kind of a transfer's failure from Qt's error code; after the headers, a lost connection
// means the body was cut off.
AgArizaTuru arizaTuru(QNetworkReply::NetworkError hata, bool basliklarGeldi);

// A request that got no complete answer. The text form names only the kind and the host: a
// library's own error text holds the whole address, user name and password included.
class AgArizasi : public MetinliHata {
public:
    AgArizasi(AgArizaTuru tur, QString host) : _tur(tur), _host(std::move(host)) {}
    AgArizaTuru tur() const { return _tur; }
    const QString& host() const { return _host; }
    QString metin() const override;

private:
    AgArizaTuru _tur;
    QString _host;
};

// An address the network layer does not open: anything but http and https with a host. It is
// a fault of whoever built the address, not of the network.
class GecersizAdres : public MetinliHata {
public:
    explicit GecersizAdres(QString sema) : _sema(std::move(sema)) {}
    QString metin() const override;

private:
    QString _sema;
};

// Whether an address may reach the network: http or https with a host.
bool agAdresiMi(const QUrl& adres);

// Whether an address is on this machine or the local network: loopback, link-local, private,
// shared (100.64/10), unspecified or multicast, also inside an IPv6 address (mapped, compatible
// "::a.b.c.d" or NAT64 "64:ff9b::/96").
bool yerelAgIpMi(const QHostAddress& ip);

// Whether a host is written as such an address (in any form the network stack reads) or is
// "localhost". What a name resolves to is not known here.
bool yerelAgKonagiMi(const QString& konak);

// The addresses a host name resolves to (an address written as the host gives itself); empty
// when it resolves to none. Called on a worker thread.
using AdresCozucu = std::function<QList<QHostAddress>(const QString& konak)>;
QList<QHostAddress> sistemdenCoz(const QString& konak);

// A request for `adres` that connects to `ip`, an address its host resolved to: the host still
// names the site to the server and to the certificate check.
QNetworkRequest ipyeBaglananIstek(const QUrl& adres, const QHostAddress& ip);

// Whether a request may follow a redirect from `onceki` to `hedef`: only to an address that may
// reach the network, never from https to http, and for a request that carries credentials only
// within its own origin.
bool yonlendirmeIzinli(const QUrl& onceki, const QUrl& hedef, bool kimlikli);

// Whether `parca` more bytes fit a body bound of `enFazla` after `alinan` bytes (an announced
// length is a piece after none). Never overflows.
constexpr bool govdeyeSigar(qint64 alinan, qint64 parca, qint64 enFazla) {
    return parca <= enFazla - alinan;
}

// The temporary file of a download. Its removal, on destruction, runs on a worker thread: the
// file system can take tens of milliseconds to drop a large file, too long for the
// user-interface thread.
class GeciciDosya : public QTemporaryFile {
public:
    // `kalip`: as for QTemporaryFile; empty gives the system's temporary folder.
    explicit GeciciDosya(const QString& kalip = {});
    ~GeciciDosya() override;
};

// Aborts the requests that carry it, without closing the client that others share: once it is
// raised, each of them (running or not yet sent) fails with `AgArizasi` of kind `kapali`.
class AgIptali : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void iptalEt();
    bool iptalMi() const { return _iptal; }

signals:
    void iptalEdildi();

private:
    bool _iptal = false;
};

struct AgIstegi {
    QByteArray yontem = QByteArrayLiteral("GET");
    QUrl adres;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    std::optional<QByteArray> govde;
    // The status line and headers must arrive within this time.
    std::optional<std::chrono::milliseconds> basliklarIcin;
    // The whole answer, body included, must arrive within this time.
    std::optional<std::chrono::milliseconds> tamamiIcin;
    // No two pieces of the body may lie further apart than this.
    std::optional<std::chrono::milliseconds> sessizlikIcin;
    qint64 enFazlaBoyut = qint64(512) * 1024 * 1024;
    // When set, the answer ends with its status line and headers: the body is never read, and the
    // request stops there (a probe that needs only the headers, whatever the body's size).
    bool yalnizBasliklar = false;
    // When set, the body is written here piece by piece instead of being kept in the answer,
    // so large files never sit whole in memory.
    QIODevice* govdeHedefi = nullptr;
    // When set, raising it aborts this request.
    QPointer<AgIptali> iptal;
    // When set, the host of every address the request goes to, redirects included, is resolved
    // first, the request fails (`AgArizasi` of kind `baglanti`, or `yonlendirme` for a redirect)
    // when it refuses any of its addresses, and it connects to an address that was checked.
    std::function<bool(const QHostAddress& ip)> adresSiniri;
    // When set, a redirect is followed only to an address it accepts (besides the rules of
    // `yonlendirmeIzinli`).
    std::function<bool(const QUrl& hedef)> yonlendirmeSiniri;
    // When set, called after every piece of the body with the bytes received so far and the
    // length the answer announced (-1 when it gave none).
    std::function<void(qint64 alinan, qint64 duyurulan)> ilerlemeIcin;
};

struct AgCevabi {
    int durum = 0;
    QByteArray govde;
    QList<QPair<QByteArray, QByteArray>> basliklar;

    // The value of a response header, matched without regard to case; empty when absent.
    QByteArray baslik(QByteArrayView ad) const;
};

// The HTTP client every service goes through. Only http and https are opened; TLS
// certificates are always verified; a request that carries credentials ("Authorization")
// follows redirects only within its own origin, and no request is redirected from https to
// http. Deadlines have timers of their own, so a slow server cannot stretch them by trickling.
class AgIstemcisi : public QObject {
    Q_OBJECT
public:
    explicit AgIstemcisi(QObject* ebeveyn = nullptr);
    ~AgIstemcisi() override;

    // Throws `GecersizAdres` before sending anything, `AgArizasi` when no complete answer
    // arrives. An answer of any status is returned.
    QCoro::Task<AgCevabi> gonder(AgIstegi istek);

    // `gonder` with the body written into `dosya`, opened here for writing (a `GeciciDosya`
    // gets its unique name) and flushed before the answer returns, so a reader of the file by
    // its name sees the whole body. A file that cannot be opened, written or flushed fails with
    // `AgArizasi` of kind `yazilamadi`.
    QCoro::Task<AgCevabi> dosyayaGonder(AgIstegi istek, QFile& dosya);

    // Later requests fail with `AgArizasi` of kind `kapali`.
    void kapat();

    // How requests with `adresSiniri` resolve their hosts (the system's resolver unless set).
    void cozucuAta(AdresCozucu cozucu) { _cozucu = std::move(cozucu); }

private:
    // One request to `adres`, connected to `ip` when given. With `ip`, a redirect is not
    // followed: its allowed target goes to `yonlendirme` and the answer is empty.
    QCoro::Task<AgCevabi> _tekIstek(const AgIstegi& istek, QUrl adres, std::optional<QHostAddress> ip,
                                    QUrl& yonlendirme);

    QNetworkAccessManager* _yonetici;
    AdresCozucu _cozucu = sistemdenCoz;
    bool _kapali = false;
};

} // namespace zarvo
