#pragma once

#include "app/veri/durum_servisi.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/sahte_arka_uc.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QWidget;

namespace zarvo::test {

// The text of the QR code in the picture at `yol`, as zbarimg reads it; empty when none is found.
QString qrCoz(const QString& yol);

// The notice shown at the bottom of `baglam`'s window, none while none shows.
std::optional<QString> bildirimMetni(const QWidget* baglam);

// A registered device whose backend answers every status poll with `durum` (a loopback stand-in;
// the other reports get 404 and are dropped): after `baslat` the status service holds it.
struct DenemeCihazi {
    explicit DenemeCihazi(const Durum& durum, const QString& kimlik = QStringLiteral("demo-1"));
    ~DenemeCihazi();
    // Answers from now on with `durum`.
    void durumAta(const Durum& durum);
    void baslat();

    QTemporaryDir klasor;
    SahteArkaUc arkaUc;
    std::shared_ptr<BellekGuvenliDepo> guvenli = std::make_shared<BellekGuvenliDepo>();
    std::unique_ptr<DurumServisi> servis;
};

} // namespace zarvo::test
