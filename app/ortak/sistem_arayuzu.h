#pragma once

#include "platform/hata.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

class GuvenliDepo;
class IkiliUlak;
class Paylasim;
class UrlAcici;
class UygulamaBaglami;

inline constexpr const char* pencereKanali = "zarvoapp/pencere";
inline constexpr const char* cihazKanali = "zarvoapp/cihaz";

// An answer of the host that the app cannot use (a value of the wrong kind).
class SistemYanitiHatasi : public MetinliHata {
public:
    SistemYanitiHatasi(QString kanal, QString metot) : _kanal(std::move(kanal)), _metot(std::move(metot)) {}
    QString metin() const override;

private:
    QString _kanal;
    QString _metot;
};

// What the app asks of the system around it: the window and device channels of the host and the
// services its plug-ins publish. Screens and services take it as a collaborator; tests give a
// double (tests/ortak/sahte_sistem_arayuzu.h).
class SistemArayuzu {
public:
    virtual ~SistemArayuzu() = default;

    // Switches the window to or from full screen. No handler on the window channel and an error
    // of the handler are swallowed: the call completes and the window stays as it is.
    virtual QCoro::Task<> tamEkran(bool acik) = 0;
    // Whether the window is in full screen; none when nobody answers.
    virtual QCoro::Task<std::optional<bool>> tamEkranMi() = 0;
    // Free bytes of the volume holding `yol`; none without a handler or on an error of the
    // handler. An answer that is not an integer throws SistemYanitiHatasi.
    virtual QCoro::Task<std::optional<qint64>> bosAlan(QString yol) = 0;

    // Opens an http or https address in the default browser; false for any other address, without
    // a URL launcher, or when the system refuses.
    virtual bool urlAc(const QUrl& adres) = 0;
    // Puts `metin` on the clipboard; false when there is nothing to hand it to.
    virtual QCoro::Task<bool> panoyaYaz(QString metin) = 0;
    // The store for secrets; none when the host published none.
    virtual std::shared_ptr<GuvenliDepo> guvenliDepo() = 0;
};

// The system interface over the engine: the channels on the app's end of the messenger and the
// plug-ins' services.
class MotorSistemArayuzu : public SistemArayuzu {
public:
    struct Hizmetler {
        std::shared_ptr<UrlAcici> urlAcici;
        std::shared_ptr<Paylasim> paylasim;
        std::shared_ptr<GuvenliDepo> guvenliDepo;
    };

    MotorSistemArayuzu(IkiliUlak& ulak, Hizmetler hizmetler);
    // The messenger and the services that the engine gives the app's entry.
    explicit MotorSistemArayuzu(UygulamaBaglami& baglam);
    ~MotorSistemArayuzu() override;

    QCoro::Task<> tamEkran(bool acik) override;
    QCoro::Task<std::optional<bool>> tamEkranMi() override;
    QCoro::Task<std::optional<qint64>> bosAlan(QString yol) override;
    bool urlAc(const QUrl& adres) override;
    QCoro::Task<bool> panoyaYaz(QString metin) override;
    std::shared_ptr<GuvenliDepo> guvenliDepo() override { return _hizmetler.guvenliDepo; }

private:
    struct Kanallar;
    std::unique_ptr<Kanallar> _kanallar;
    Hizmetler _hizmetler;
};

} // namespace zarvo
