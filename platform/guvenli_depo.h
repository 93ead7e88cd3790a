#pragma once

#include "platform/hata.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// A failure of the secure store: locked, absent, refused or broken. The text names the kind and
// the key, never the value.
class GuvenliDepoHatasi : public MetinliHata {
public:
    GuvenliDepoHatasi(QString islem, QString anahtar, QString neden);
    QString metin() const override;

private:
    QString _islem;
    QString _anahtar;
    QString _neden;
};

// Key-value store whose values are encrypted for the current user. Reading an absent key gives
// none; every other failure throws GuvenliDepoHatasi. There is no plain-text fall back.
class GuvenliDepo {
public:
    virtual ~GuvenliDepo() = default;
    virtual QCoro::Task<std::optional<QString>> oku(QString anahtar) = 0;
    virtual QCoro::Task<> yaz(QString anahtar, QString deger) = 0;
    // Deleting an absent key is no failure.
    virtual QCoro::Task<> sil(QString anahtar) = 0;
};

// The platform's store with its default options: the Secret Service on Linux, one
// user-encrypted file per key in the application-support folder on Windows.
std::unique_ptr<GuvenliDepo> varsayilanGuvenliDepo();

} // namespace zarvo
