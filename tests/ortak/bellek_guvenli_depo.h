#pragma once

#include "platform/guvenli_depo.h"

#include <QMap>
#include <stdexcept>

namespace zarvo::test {

// The secure store in memory for tests of the services above it. `kilitli` makes every call
// fail as a locked or absent store does; every call on `arizaliAnahtar` fails with an error of
// no kind the store declares.
class BellekGuvenliDepo final : public GuvenliDepo {
public:
    QMap<QString, QString> degerler;
    bool kilitli = false;
    QString arizaliAnahtar;

    QCoro::Task<std::optional<QString>> oku(QString anahtar) override {
        denetle(QStringLiteral("oku"), anahtar);
        const auto yer = degerler.constFind(anahtar);
        co_return yer == degerler.cend() ? std::nullopt : std::optional<QString>(*yer);
    }
    QCoro::Task<> yaz(QString anahtar, QString deger) override {
        denetle(QStringLiteral("yaz"), anahtar);
        degerler.insert(anahtar, deger);
        co_return;
    }
    QCoro::Task<> sil(QString anahtar) override {
        denetle(QStringLiteral("sil"), anahtar);
        degerler.remove(anahtar);
        co_return;
    }

private:
    void denetle(const QString& islem, const QString& anahtar) const {
        if (kilitli) {
            throw GuvenliDepoHatasi(islem, anahtar, QStringLiteral("kilitli"));
        }
        if (!arizaliAnahtar.isEmpty() && anahtar == arizaliAnahtar) {
            throw std::runtime_error("beklenmedik");
        }
    }
};

} // namespace zarvo::test
