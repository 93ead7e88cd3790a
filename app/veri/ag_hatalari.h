#pragma once

#include "platform/ag.h"
#include "platform/hata.h"

#include <QString>
#include <optional>

namespace zarvo {

// A request that got no usable answer: a network failure, or an answer with an error status
// that the client reports as no answer (the provider's list requests). For a status, the text
// form carries the text given for it.
class AgHatasi : public MetinliHata {
public:
    explicit AgHatasi(AgArizasi neden) : _ariza(std::move(neden)) {}
    AgHatasi(int durumKodu, QString durumMetni) : _durumKodu(durumKodu), _durumMetni(std::move(durumMetni)) {}

    // The network failure; none for a status.
    const std::optional<AgArizasi>& ariza() const { return _ariza; }
    // The HTTP status; none for a network failure.
    std::optional<int> durumKodu() const { return _durumKodu; }
    // The text form of the cause.
    QString nedenMetni() const { return _ariza ? _ariza->metin() : _durumMetni; }
    // "AgHatasi: " and the text form of the cause.
    QString metin() const override;

private:
    std::optional<AgArizasi> _ariza;
    std::optional<int> _durumKodu;
    QString _durumMetni;
};

// A backend answer with status 400 or more. `hata` comes from the server and is stored
// without credentials.
class ApiHatasi : public MetinliHata {
public:
    ApiHatasi(int durumKodu, const QString& hata, QString kod);

    int durumKodu() const { return _durumKodu; }
    const QString& hata() const { return _hata; }
    const QString& kod() const { return _kod; }
    // "ApiHatasi(<status>, <code>): <text>"
    QString metin() const override;

private:
    int _durumKodu;
    QString _hata;
    QString _kod;
};

// A body whose bytes are not valid in the character set its answer declares.
class MetinCozmeHatasi : public MetinliHata {
public:
    explicit MetinCozmeHatasi(QString karakterKumesi) : _karakterKumesi(std::move(karakterKumesi)) {}
    QString metin() const override;

private:
    QString _karakterKumesi;
};

} // namespace zarvo
