#pragma once

#include "app/icerik/dizi.h"
#include "app/icerik/icerik_bilgisi.h"
#include "app/icerik/kanal.h"
#include "app/icerik/program.h"
#include "app/veri/json_alan.h"
#include "app/veri/kayitlar.h"
#include "platform/ag.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace zarvo {

// Speaks the Xtream Codes player API of one playlist: the sections as catalog entries, movie
// and series details, the short guide, the account's expiry, and the stream addresses. Holds
// no cache. Requests go to the playlist's own address as given: an https server that fails is
// reported as failing, never retried over plain http (that would send the account in clear).
class XtreamIstemcisi {
public:
    // `istemci` outlives the client; whoever owns it closes it.
    XtreamIstemcisi(CalmaListesi liste, AgIstemcisi& istemci,
                    std::chrono::milliseconds zamanAsimi = std::chrono::seconds(30));
    ~XtreamIstemcisi();
    XtreamIstemcisi(const XtreamIstemcisi&) = delete;
    XtreamIstemcisi& operator=(const XtreamIstemcisi&) = delete;

    // The server address without trailing slashes and without "/player_api.php".
    static QString tabanAdresi(const QString& adres);

    // The entries of one section. A list answered with status 400 or more throws AgHatasi with
    // the status and the provider's status text; a refused login throws IcerikHatasi marked as
    // refused.
    QCoro::Task<std::vector<Kanal>> kanallariOku(Bolum bolum);
    QCoro::Task<IcerikBilgisi> filmBilgisi(QString yayinKimligi);
    QCoro::Task<std::pair<IcerikBilgisi, QList<DiziSezonu>>> diziBilgisi(QString diziKimligi);
    QCoro::Task<QList<Program>> kisaAkisOku(QString yayinKimligi);
    QCoro::Task<std::optional<QDateTime>> hesapBitisi();

    QString yayinAdresi(Bolum bolum, const QString& kimlik, const QString& uzanti) const;

private:
    struct Cevap;
    // The action's own query keys and values, in order.
    using Ekler = std::vector<std::pair<QString, QString>>;
    QCoro::Task<Cevap> _al(QString eylem, Ekler ekler);
    QCoro::Task<QByteArray> _liste(QString eylem);
    QCoro::Task<bool> _girisReddedildiMi();

    CalmaListesi _liste_;
    AgIstemcisi& _istemci;
    std::chrono::milliseconds _zamanAsimi;
};

// The decoding steps, apart from the transport: pure functions over answer bodies, also run
// in background workers.
namespace xtream {

struct AkisBilgisi {
    QString taban, kullanici, parola;
};

// A user name or password as one component of an address, as ECMAScript's
// encodeURIComponent writes it.
QString bilesenKodla(const QString& metin);
QString yayinAdresi(const AkisBilgisi& akis, Bolum bolum, const QString& kimlik, const QString& uzanti);
// Throws JsonCozmeHatasi or JsonTurHatasi.
std::vector<Kanal> kanallar(const AkisBilgisi& akis, Bolum bolum, const QByteArray& kategoriler,
                            const QByteArray& yayinlar);
IcerikBilgisi filmBilgisi(const QByteArray& govde);
std::pair<IcerikBilgisi, QList<DiziSezonu>> diziBilgisi(const AkisBilgisi& akis, const QByteArray& govde);
QList<Program> kisaAkis(const QString& yayinKimligi, const QByteArray& govde);
std::optional<QDateTime> hesapBitisi(const QByteArray& govde);
// Whether an account or list answer is the panel's refusal of the login: a user record whose
// "auth" is 0, or an answer that is not an object at all.
bool girisReddi(const QByteArray& govde);

} // namespace xtream

} // namespace zarvo
