#pragma once

#include "platform/hata.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>

namespace zarvo {

// A write to the preferences file that did not reach the disk.
class TercihYazmaHatasi : public MetinliHata {
public:
    explicit TercihYazmaHatasi(QString anahtar) : _anahtar(std::move(anahtar)) {}
    QString metin() const override;

private:
    QString _anahtar;
};

// The plain preferences: an INI file in the application-support folder. Nothing secret is ever
// written here. A value of the wrong form (a damaged or foreign file) reads as absent.
class TercihDeposu {
public:
    explicit TercihDeposu(const QString& dosyaYolu = varsayilanDosyaYolu());

    static QString varsayilanDosyaYolu();

    std::optional<QString> metin(const QString& anahtar) const;
    std::optional<bool> mantik(const QString& anahtar) const;
    std::optional<qint64> tamsayi(const QString& anahtar) const;
    bool iceriyor(const QString& anahtar) const;

    // Texts, true/false and integers. Each write reaches the file before it returns, else
    // TercihYazmaHatasi.
    void yaz(const QString& anahtar, const QVariant& deger);
    void sil(const QString& anahtar);

private:
    void kaydet(const QString& anahtar);

    QSettings _ayarlar;
};

} // namespace zarvo
