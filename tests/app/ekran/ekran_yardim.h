#pragma once

#include "app/veri/durum_servisi.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/sahte_arka_uc.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace zarvo::test {

// The text of the QR code in the picture at `yol`, as zbarimg reads it; empty when none is found.
QString qrCoz(const QString& yol);

// The notice shown at the bottom of `baglam`'s window, none while none shows.
std::optional<QString> bildirimMetni(const QWidget* baglam);

// The dialog of type T that is open now, once it has become the active window; none when none
// opens.
template <typename T> T* acikDiyalog() {
    T* bulunan = nullptr;
    bekle([&] {
        bulunan = qobject_cast<T*>(QApplication::activeModalWidget());
        return bulunan && QApplication::activeWindow() == bulunan;
    });
    return bulunan;
}

// Every widget that the arrow keys reach from `baslangic`, following each of the four arrows from
// every widget reached (`bas` presses one key on the active window).
QList<QWidget*> oklarlaUlasilanlar(QWidget* baslangic, const std::function<void(int tus)>& bas);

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
