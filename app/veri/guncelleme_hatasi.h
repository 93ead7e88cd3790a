#pragma once

#include "platform/hata.h"

#include <QString>

namespace zarvo {

// A failure of the update service raised with a text; its text form is "Exception: " and the text,
// the form the update strip shows.
class GuncellemeHatasi : public MetinliHata {
public:
    explicit GuncellemeHatasi(QString metin) : _metin(std::move(metin)) {}
    QString metin() const override { return QStringLiteral("Exception: ") + _metin; }

private:
    QString _metin;
};

} // namespace zarvo
