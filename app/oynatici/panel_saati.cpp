/*
 * Supplies the wall clock behind `Saat::duvar`: the current local time, and timers that each wrap
 * a QTimer owned by the timer object, so their work stops running once that object is destroyed.
 */
#include "app/oynatici/panel_saati.h"

#include <QTimer>

namespace zarvo {

namespace {

class QtZamanlayici : public Zamanlayici {
public:
    explicit QtZamanlayici(std::function<void()> is) {
        QObject::connect(&_zaman, &QTimer::timeout, &_zaman, std::move(is));
    }
    void baslat(std::chrono::milliseconds sure, bool tekrarli) override {
        _zaman.setSingleShot(!tekrarli);
        _zaman.start(sure);
    }
    void durdur() override { _zaman.stop(); }
    bool calisiyor() const override { return _zaman.isActive(); }

private:
    QTimer _zaman;
};

class DuvarSaati : public Saat {
public:
    QDateTime simdi() const override { return QDateTime::currentDateTime(); }
    std::unique_ptr<Zamanlayici> zamanlayici(std::function<void()> is) override {
        return std::make_unique<QtZamanlayici>(std::move(is));
    }
};

} // namespace

std::shared_ptr<Saat> Saat::duvar() {
    // Made once, on the first call; every later call shares this one clock.
    static const auto saat = std::make_shared<DuvarSaati>();
    return saat;
}

} // namespace zarvo
