#pragma once

#include "app/veri/depo.h"
#include "app/veri/kayitlar.h"
#include "app/veri/numaralamalar.h"
#include "app/veri/zarvo_api.h"
#include "platform/cihaz_bilgisi.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zarvo {

// The device's link to the backend: registration on the first run, status polling, the access
// state and the selected playlist; the PIN requests, the measurement queue and the once-per-run
// reports. Everything runs on the user-interface thread. Every text that leaves in a report
// passes the credential redaction first.
class DurumServisi : public QObject {
    Q_OBJECT

public:
    struct Baglantilar {
        std::shared_ptr<ZarvoApi> api;
        std::shared_ptr<GuvenliDepo> guvenli;
        std::shared_ptr<TercihDeposu> tercihler;
        // The device facts; the owner adds what only the host knows (the display of the first
        // view) to `cihazBilgisiOku`.
        std::function<CihazBilgisi()> cihazBilgisi;
        // The length of one second of the service's own periods: the polls, the wait before a
        // measurement batch is sent and the default life of a transfer PIN. Tests shorten it.
        std::chrono::milliseconds saniye = std::chrono::seconds(1);
    };

    explicit DurumServisi(Baglantilar baglantilar);
    ~DurumServisi() override;

    QCoro::Task<> baslat();
    QCoro::Task<> yokla();

    // The plain preferences the service was given; none when they cannot be read.
    const std::shared_ptr<TercihDeposu>& tercihDeposu() const { return _tercihler; }

    Erisim erisim() const { return _erisim; }
    const std::optional<Durum>& durum() const { return _durum; }
    const QString& kimlik() const { return _kimlik; }
    bool cevrimici() const { return _cevrimici; }
    bool beklemeKipinde() const;
    std::optional<CalmaListesi> seciliListe() const;
    QCoro::Task<> listeSec(CalmaListesi liste);

    // Run when the backend reports a parental-PIN reset; the reset is confirmed to the backend
    // only once this has finished without an error.
    std::function<QCoro::Task<>()> yetiskinPinSifirlaninca;

    // None on success, else the text to show.
    QCoro::Task<std::optional<QString>> cihazPiniBelirle(QString pin);
    QCoro::Task<std::optional<DevirPini>> devirPiniUret();
    QCoro::Task<bool> yetiskinPinIstekGonder();

    void performansBildir(const QString& tur, qint64 deger, const QString& ek);
    void performansHemenGonder();
    QCoro::Task<> esitlemeBildir(QString hataMetni, qint64 adet, std::optional<QString> kaynak = std::nullopt,
                                 std::optional<qint64> kod = std::nullopt);
    QCoro::Task<> oynatmaBildir();
    QCoro::Task<> uygulamaHatasiBildir(QString mesaj, QString alan);
    QCoro::Task<bool> sunucuyuYokla();
    // The backend's player options after the decoder tier, only those the player may apply.
    SiraliMetinHaritasi oynaticiAyari() const;

    // The period of the running poll timer, none while none runs.
    std::optional<std::chrono::milliseconds> yoklamaPeriyodu() const;
    bool olcumZamanlayicisiCalisiyor() const { return _olcumZamanlayici.isActive(); }

    void dispose();

signals:
    void degisti();

private:
    enum class YoklamaSonucu { anahtarYok, okundu, cevapYok, reddedildi };
    struct Yoklama {
        YoklamaSonucu sonuc;
        // Whether the device was waiting (beklemeKipinde) before the answer.
        bool bekliyordu = false;
    };

    QCoro::Task<> _kaydol();
    // Reads the status with the stored key and takes in what came; what it leads to (a new
    // registration, the access worked out again) is left to `yokla`.
    QCoro::Task<Yoklama> _durumuOku();
    // The backend no longer knows the key: registers anew once per run.
    QCoro::Task<> _anahtarReddedildi();
    void _kayitBasarisiz();
    void _zamanlayiciyiKur();
    void _erisimiHesapla();
    bool _devirBekleniyor() const;
    // `bekliyordu`: whether the device was waiting (beklemeKipinde) before the poll.
    void _yoklamaBitti(bool bekliyordu);
    QCoro::Task<std::optional<QString>> _anahtar();
    QString _surumOku() const;
    QString _arayuzDili() const;
    QCoro::Task<> _performansGonder();
    QCoro::Task<> _olcumGonder(OlcumBilgisi olcum);
    QCoro::Task<> _kunyeyiGonder();

    // Shared: every request first takes a copy, which keeps the client alive for a request still
    // in flight when the service goes away.
    std::shared_ptr<ZarvoApi> _api;
    Depo _depo;
    std::shared_ptr<TercihDeposu> _tercihler;
    std::function<CihazBilgisi()> _cihazBilgisi;
    std::chrono::milliseconds _saniye;
    Erisim _erisim = Erisim::yukleniyor;
    std::optional<Durum> _durum;
    QString _kimlik;
    bool _yoklaniyor = false;
    QTimer _zamanlayici;
    std::optional<QString> _seciliKimlik;
    std::optional<qint64> _gecikmeMs;
    std::optional<qint64> _sonAdet;
    std::optional<QString> _sonHata;
    bool _oynatmaBildirildi = false;
    std::vector<Json> _olcumKuyrugu;
    QTimer _olcumZamanlayici;
    bool _cevrimici = true;
    QSet<QString> _bildirilenHatalar;
    bool _yenidenKaydolundu = false;
    std::optional<QDateTime> _devirBitisi;
    std::optional<QString> _yerelKademe;
};

} // namespace zarvo
