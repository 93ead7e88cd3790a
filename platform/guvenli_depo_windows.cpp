#include "platform/guvenli_depo.h"
#include "platform/windows/dpapi_depo.h"

#include <QDir>
#include <QStandardPaths>

namespace zarvo {

namespace {

// Credential Manager caps a value at 2560 bytes and the cached status is larger, so each key is
// a file of its own, encrypted for the current user, under the application-support folder.
class DpapiDepo final : public GuvenliDepo {
public:
    DpapiDepo()
        : _klasor(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                           QStringLiteral("/guvenli"))
                      .toStdWString()) {}

    QCoro::Task<std::optional<QString>> oku(QString anahtar) override {
        const auto okuma = windows::dpapiOku(_klasor, anahtar.toStdString());
        if (okuma.sonuc == windows::DpapiSonucu::yok) {
            co_return std::nullopt;
        }
        if (okuma.sonuc == windows::DpapiSonucu::hata) {
            throw GuvenliDepoHatasi(QStringLiteral("oku"), anahtar, kod(okuma.hataKodu));
        }
        co_return QString::fromStdString(okuma.deger);
    }

    QCoro::Task<> yaz(QString anahtar, QString deger) override {
        if (const auto hata = windows::dpapiYaz(_klasor, anahtar.toStdString(), deger.toStdString())) {
            throw GuvenliDepoHatasi(QStringLiteral("yaz"), anahtar, kod(hata));
        }
        co_return;
    }

    QCoro::Task<> sil(QString anahtar) override {
        if (const auto hata = windows::dpapiSil(_klasor, anahtar.toStdString())) {
            throw GuvenliDepoHatasi(QStringLiteral("sil"), anahtar, kod(hata));
        }
        co_return;
    }

private:
    static QString kod(unsigned long hata) { return QStringLiteral("Win32 %1").arg(hata); }

    std::wstring _klasor;
};

} // namespace

std::unique_ptr<GuvenliDepo> varsayilanGuvenliDepo() {
    return std::make_unique<DpapiDepo>();
}

} // namespace zarvo
