#pragma once

#include "app/ortak/sistem_arayuzu.h"
#include "tests/ortak/bellek_guvenli_depo.h"

#include <QList>
#include <QStringList>

namespace zarvo::test {

// The system interface for screen and service tests: it records every call and answers with
// what the test put in it.
class SahteSistemArayuzu final : public SistemArayuzu {
public:
    // Answers, as the host would give them.
    std::optional<bool> tamEkranYaniti = false;
    std::optional<qint64> bosAlanYaniti;
    bool urlAcilir = true;
    bool panoVar = true;
    std::shared_ptr<BellekGuvenliDepo> depo = std::make_shared<BellekGuvenliDepo>();

    // What the app asked for, in order.
    QList<bool> tamEkranIstekleri;
    QStringList bosAlanYollari;
    QList<QUrl> acilanAdresler;
    QStringList panoyaYazilanlar;

    QCoro::Task<> tamEkran(bool acik) override {
        tamEkranIstekleri.append(acik);
        if (tamEkranYaniti) {
            tamEkranYaniti = acik;
        }
        co_return;
    }
    QCoro::Task<std::optional<bool>> tamEkranMi() override { co_return tamEkranYaniti; }
    QCoro::Task<std::optional<qint64>> bosAlan(QString yol) override {
        bosAlanYollari.append(yol);
        co_return bosAlanYaniti;
    }
    bool urlAc(const QUrl& adres) override {
        acilanAdresler.append(adres);
        return urlAcilir;
    }
    QCoro::Task<bool> panoyaYaz(QString metin) override {
        if (!panoVar) {
            co_return false;
        }
        panoyaYazilanlar.append(metin);
        co_return true;
    }
    std::shared_ptr<GuvenliDepo> guvenliDepo() override { return depo; }
};

} // namespace zarvo::test
