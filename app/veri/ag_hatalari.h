#pragma once

#include "platform/ag.h"
#include "platform/hata.h"

#include <QString>
#include <optional>

namespace zarvo {

// A request that got no answer. Its cause is the network failure, or a text of a client that
// reports an answer it cannot use as a failure of this kind (the provider's status text).
class AgHatasi : public MetinliHata {
public:
    explicit AgHatasi(AgArizasi neden) : _ariza(std::move(neden)) {}
    explicit AgHatasi(QString nedenMetni) : _nedenMetni(std::move(nedenMetni)) {}

    // The network failure; none when the cause is a text.
    const std::optional<AgArizasi>& ariza() const { return _ariza; }
    // The text form of the cause.
    QString nedenMetni() const { return _ariza ? _ariza->metin() : _nedenMetni; }
    // "AgHatasi: " and the text form of the cause.
    QString metin() const override;

private:
    std::optional<AgArizasi> _ariza;
    QString _nedenMetni;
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
