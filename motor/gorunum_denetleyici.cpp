/*
 * Builds an engine and its view together and tears them down in reverse order. olustur checks the
 * project's files, creates the engine and a parentless view, and starts the app. The destructor
 * stops the engine before deleting the view.
 */
#include "motor/gorunum_denetleyici.h"

#include "motor/gorunum.h"
#include "motor/motor.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zarvo {

std::unique_ptr<GorunumDenetleyici> GorunumDenetleyici::olustur(int genislik, int yukseklik,
                                                                const MotorProjesi& proje) {
    if (!proje.dosyalarTamam()) {
        return nullptr;
    }
    std::unique_ptr<GorunumDenetleyici> denetleyici(new GorunumDenetleyici);
    denetleyici->_motor = std::make_unique<Motor>(proje);
    denetleyici->_gorunum = new Gorunum(QSize(genislik, yukseklik));
    // Returning here destroys denetleyici, whose destructor stops the engine and deletes the view.
    if (!denetleyici->_motor->baslat(denetleyici->_gorunum)) {
        return nullptr;
    }
    return denetleyici;
}

GorunumDenetleyici::~GorunumDenetleyici() {
    _motor->durdur();
    delete _gorunum.data();
}

void GorunumDenetleyici::yenidenCiz() {
    if (_gorunum) {
        _gorunum->kareIste();
    }
}

int monitorDpi(QPoint nokta) {
    QScreen* ekran = QGuiApplication::screenAt(nokta);
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    // Example: a scale of 1.5 gives lround(144.0) = 144; with no screen at all the result is 96.
    return ekran ? static_cast<int>(std::lround(96 * ekran->devicePixelRatio())) : 96;
}

} // namespace zarvo
