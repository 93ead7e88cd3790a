#pragma once

#include "platform/ag.h"
#include "platform/hata.h"

#include <QString>
#include <optional>

namespace zarvo {

// Where a catalog error comes from: the provider (refused or failed while the device was
// online), the network (the device was offline) or the app itself.
enum class HataKaynagi { saglayici, ag, uygulama };

QString hataKaynagiAdi(HataKaynagi kaynak);

// The classified error of a catalog sync or of a provider request. Its detail text (sent with
// the sync and app-error reports) passes the credential redaction when the error is built.
class IcerikHatasi : public MetinliHata {
public:
    IcerikHatasi(HataKaynagi kaynak, std::optional<int> kod, const QString& ayrinti, bool reddedildi = false);

    // The provider answered with an error status.
    static IcerikHatasi durumKodu(int kod, const QString& ayrinti);
    // A request that got no complete answer. Every failure of the network (no connection, TLS,
    // a deadline, a redirect, a cut-off or oversized body, a closed client) counts against the
    // provider while the device is online and against the network while it is offline; a body
    // that could not be written locally is an app fault.
    static IcerikHatasi agdan(const AgArizasi& ariza, bool cevrimici);
    // An app fault; `yigin` is a stack trace when one is known, whose first line from the
    // app's own sources is appended to the text.
    static IcerikHatasi uygulama(const QString& hataMetni, const QString& yigin = {});

    HataKaynagi kaynak() const { return _kaynak; }
    std::optional<int> kod() const { return _kod; }
    // The short technical text of the error (the field the reports carry).
    const QString& ayrinti() const { return _ayrinti; }
    // The provider's answer was not a playlist.
    bool reddedildi() const { return _reddedildi; }
    // The text the user sees, from the current message catalog.
    QString kullaniciMetni() const;
    // "saglayici", "ag" or "uygulama".
    QString kaynakKodu() const { return hataKaynagiAdi(_kaynak); }

    // "IcerikHatasi(<kaynak>[ <kod>]): <ayrinti>"
    QString metin() const override;

private:
    HataKaynagi _kaynak;
    std::optional<int> _kod;
    QString _ayrinti;
    bool _reddedildi;
};

// An error's text as reports carry it: white space runs folded to one blank, the ends trimmed,
// at most 200 characters.
QString kisaTeknikMetin(const QString& metin);

} // namespace zarvo
