#pragma once

#include "app/veri/json_alan.h"
#include "app/veri/kayitlar.h"
#include "platform/ag.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zarvo {

// The backend's base address from the build settings: its origin and "/api/zarvo/v1".
QString arkaUcTabanAdresi();

// The answer to a transfer PIN request.
struct DevirPini {
    std::optional<QDateTime> bitis{}; // local time
    QString pin{};
};

// The values of one measurement report; a value that is not given is not sent.
struct OlcumBilgisi {
    std::optional<qint64> gecikmeMs{};
    std::optional<QString> listeHata{};
    std::optional<QString> listeHataKaynak{};
    std::optional<qint64> listeHataKod{};
    std::optional<qint64> listeKayit{};
    std::optional<bool> oynatma{};
    QString surum{};
};

// The client of the maker's backend. Every call goes through one transport: the base
// address, the JSON headers, the device key as bearer token, 15 s for the whole answer.
// A call without an answer throws AgHatasi, an answer of status 400 or more ApiHatasi.
// Used from the user-interface thread; several calls may be in flight at once.
class ZarvoApi {
public:
    // `istemci` is shared with whoever owns it: a report sent while the app closes may outlive
    // the status service.
    explicit ZarvoApi(std::shared_ptr<AgIstemcisi> istemci, QString tabanAdresi = arkaUcTabanAdresi(),
                      std::chrono::milliseconds zamanAsimi = std::chrono::seconds(15));
    ~ZarvoApi();
    ZarvoApi(const ZarvoApi&) = delete;
    ZarvoApi& operator=(const ZarvoApi&) = delete;

    QCoro::Task<KayitSonucu> kayit(QString cihazModeli, QString dilKodu, QString parmakIzi, QString surum);
    QCoro::Task<Durum> durumOku(QString anahtar, QString dilKodu,
                                std::optional<QString> kurulum = std::nullopt);
    QCoro::Task<> pinBelirle(QString anahtar, QString pin);
    QCoro::Task<DevirPini> devirPiniUret(QString anahtar);
    QCoro::Task<> yetiskinPinIstek(QString anahtar);
    QCoro::Task<> yetiskinPinSifirlandi(QString anahtar);
    // A probe of whether the backend answers at all.
    QCoro::Task<> oynatmaHatasiYokla(QString anahtar);
    // Sends nothing when the report would hold no value but the version.
    QCoro::Task<> olcumBildir(QString anahtar, OlcumBilgisi olcum);
    // Each event an object "tur", "deger", "ek"; an empty list sends nothing.
    QCoro::Task<> performansBildir(QString anahtar, std::vector<Json> olaylar);
    QCoro::Task<> istemciHatasiBildir(QString anahtar, QString alan, QString mesaj, QString surum);
    QCoro::Task<> kunyeBildir(QString anahtar, Json profil);

    // Later calls fail with AgHatasi.
    void kapat();

private:
    QCoro::Task<Json> _gonder(QByteArray yontem, QString yol, std::optional<QString> anahtar,
                              std::optional<Json> govde);

    std::shared_ptr<AgIstemcisi> _istemci;
    QString _taban;
    std::chrono::milliseconds _zamanAsimi;
};

} // namespace zarvo
