/*
 * Runs the app's loaded code inside a view and carries the messenger. baslat resolves the app's
 * entry symbol and schedules it on the event loop. Plug-ins get one registrar per name, which
 * publishes services and top-level event handlers into the engine's maps. durdur runs the stop
 * callbacks, removes the root view and clears handlers and services.
 */
#include "motor/motor.h"

#include "motor/gorunum.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

namespace zarvo {

Motor::Motor(MotorProjesi proje, QObject* ust) : QObject(ust), _proje(std::move(proje)), _ulak(this) {}

// The app's code stays mapped: objects of the app that live for the whole process may still
// point into it. QLibrary unloads only when asked.
Motor::~Motor() {
    durdur();
}

bool Motor::baslat(Gorunum* gorunum) {
    _gorunum = gorunum;
    _uygulamaKodu.setFileName(_proje.uygulamaKodu);
    auto* giris = reinterpret_cast<UygulamaGirisi*>(_uygulamaKodu.resolve(uygulamaGirisSembolu));
    if (!giris) {
        qWarning("app code not loaded: %s", qUtf8Printable(_uygulamaKodu.errorString()));
        return false;
    }
    // A zero timer queues the entry, so it runs only after baslat and its caller have returned.
    QTimer::singleShot(0, this, [this, giris] { giris(*this); });
    return true;
}

void Motor::durdur() {
    // exchange empties the list first, so a callback that registers another stop callback leaves
    // it for the next durdur instead of running it now.
    for (auto& is : std::exchange(_durunca, {})) {
        is();
    }
    if (_gorunum) {
        _gorunum->kokuKaldir();
    }
    _ulak.temizle();
    _mesajIsleyicileri.clear();
    _hizmetler.clear();
}

EklentiKaydedici& Motor::eklentiKaydedici(const std::string& eklentiAdi) {
    // operator[] creates an empty slot on first use; each plug-in name gets one registrar that
    // lasts as long as the engine.
    auto& kaydedici = _kaydediciler[eklentiAdi];
    if (!kaydedici) {
        kaydedici = std::make_unique<EklentiKaydedici>(*this, eklentiAdi);
    }
    return *kaydedici;
}

void Motor::sonrakiKarede(std::function<void()> is) {
    if (_gorunum) {
        _gorunum->sonrakiKarede(std::move(is));
    }
}

bool Motor::ustDuzeyMesajSun(QEvent* olay) {
    // Handlers are asked in registration order, and the first that returns true stops the rest.
    for (auto& isleyici : _mesajIsleyicileri) {
        if (isleyici(olay)) {
            return true;
        }
    }
    return false;
}

void Motor::sistemYazitipleriniYenile() {
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    if (_gorunum) {
        _gorunum->kareIste();
    }
}

void Motor::kokGorunumuCalistir(QWidget* kok) {
    if (_gorunum) {
        _gorunum->kokAta(kok);
    } else {
        delete kok;
    }
}

Gorunum* EklentiKaydedici::gorunum() {
    return _motor._gorunum;
}

std::shared_ptr<void> Motor::_hizmet(const std::string& eklentiAdi) const {
    auto bulunan = _hizmetler.find(eklentiAdi);
    return bulunan == _hizmetler.end() ? nullptr : bulunan->second;
}

} // namespace zarvo
