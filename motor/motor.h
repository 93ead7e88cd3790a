#pragma once

#include "motor/proje.h"
#include "motor/ulak.h"
#include "motor/uygulama_baglami.h"

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QEvent;

namespace zarvo {

class EklentiKaydedici;
class Gorunum;

// The engine: runs the app's code from a project inside a view, carries the messenger, the
// plug-ins' registrars and the services they publish. Created and stopped by its view
// controller.
class Motor : public QObject, public UygulamaBaglami {
    Q_OBJECT
public:
    explicit Motor(MotorProjesi proje, QObject* ust = nullptr);
    ~Motor() override;

    // Loads the app's code and finds its entry; the entry runs from the event loop once the host
    // had its turn. False when the code cannot be loaded (the reason goes to the log).
    bool baslat(Gorunum* gorunum);
    // Takes the app's root view down and forgets every handler and service.
    void durdur();

    // The host's end of the messenger.
    IkiliUlak& konakUlagi() { return _ulak.konakUcu(); }
    EklentiKaydedici& eklentiKaydedici(const std::string& eklentiAdi);

    void sonrakiKarede(std::function<void()> is);
    // Offers a top-level window event to the plug-ins that asked for them; true when one took it.
    bool ustDuzeyMesajSun(QEvent* olay);
    void sistemYazitipleriniYenile();

    IkiliUlak& ulak() override { return _ulak.uygulamaUcu(); }
    void kokGorunumuCalistir(QWidget* kok) override;
    const std::vector<std::string>& argumanlar() const override { return _proje.argumanlar; }
    QString varlikKlasoru() const override { return _proje.varlikKlasoru; }
    void durunca(std::function<void()> is) override { _durunca.push_back(std::move(is)); }

private:
    friend class EklentiKaydedici;
    std::shared_ptr<void> _hizmet(const std::string& eklentiAdi) const override;

    MotorProjesi _proje;
    Ulak _ulak;
    QLibrary _uygulamaKodu;
    QPointer<Gorunum> _gorunum;
    std::map<std::string, std::unique_ptr<EklentiKaydedici>> _kaydediciler;
    std::map<std::string, std::shared_ptr<void>> _hizmetler;
    std::vector<std::function<bool(QEvent*)>> _mesajIsleyicileri;
    std::vector<std::function<void()>> _durunca;
};

// What the engine gives one plug-in: the host's end of the messenger, the view, a place to
// publish its service for the app, and top-level window events.
class EklentiKaydedici {
public:
    EklentiKaydedici(Motor& motor, std::string ad) : _motor(motor), _ad(std::move(ad)) {}

    const std::string& ad() const { return _ad; }
    IkiliUlak& ulak() { return _motor.konakUlagi(); }
    Gorunum* gorunum();

    // The app finds it under this plug-in's name.
    template <class T> void hizmetYayinla(std::shared_ptr<T> hizmet) {
        _motor._hizmetler[_ad] = std::move(hizmet);
    }
    void ustDuzeyMesajIsleyicisiEkle(std::function<bool(QEvent*)> isleyici) {
        _motor._mesajIsleyicileri.push_back(std::move(isleyici));
    }

private:
    Motor& _motor;
    std::string _ad;
};

} // namespace zarvo
