#pragma once

#include "app/icerik/icerik_bilgisi.h"
#include "platform/ag.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// One episode as the content-details service describes it.
struct QoviBolum {
    std::optional<QString> ad{}; // none when the service gives no name
    QString ozet{};
    QString sure{}; // length text, such as "45 dk"

    // "S" season "E" episode, plain decimal numbers.
    static QString anahtar(int sezon, int bolum);
};

// Asks the content-details web service for the details of a movie or series and for the
// episodes of a series. The answer must arrive whole within the deadline.
class QoviIstemcisi {
public:
    // `istemci` outlives the client; whoever owns it closes it. `taban` is the service's origin.
    explicit QoviIstemcisi(AgIstemcisi& istemci,
                           std::chrono::milliseconds zamanAsimi = std::chrono::seconds(5),
                           QString taban = varsayilanTaban());
    ~QoviIstemcisi();
    QoviIstemcisi(const QoviIstemcisi&) = delete;
    QoviIstemcisi& operator=(const QoviIstemcisi&) = delete;

    static QString varsayilanTaban();

    // None when there is nothing to ask for, on an error status, or for any state but ready and
    // preparing. Throws AgHatasi when no answer arrives in time, JsonCozmeHatasi for a body
    // that is no JSON.
    QCoro::Task<std::optional<IcerikBilgisi>> kunye(QString baslik, bool dizi, QString tmdbId, QString yil);
    // The episodes by `QoviBolum::anahtar`; empty when there is nothing to ask for or the
    // service has none ready. Throws like `kunye`.
    QCoro::Task<QHash<QString, QoviBolum>> bolumler(QString baslik, QString tmdbId, QString yil);

    // Aborts this client's requests, running or later; the HTTP client, which others may share,
    // stays open.
    void kapat();

private:
    struct Cevap;
    QCoro::Task<Cevap> _al(QString yol, QString sorgu);

    AgIstemcisi& _istemci;
    std::chrono::milliseconds _zamanAsimi;
    QString _taban;
    AgIptali _iptal;
};

// The shaping of the service's answers, apart from the transport.
namespace qovi {

// Throws JsonCozmeHatasi for a body that is no JSON.
std::optional<IcerikBilgisi> kunye(const QByteArray& govde);
QHash<QString, QoviBolum> bolumler(const QByteArray& govde);
// Minutes as "45 dk", "2 sa", "2 sa 15 dk"; empty for anything but a positive whole number.
QString dakikaYazisi(const QString& dakika);

} // namespace qovi

} // namespace zarvo
