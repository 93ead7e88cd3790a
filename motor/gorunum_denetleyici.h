#pragma once

#include "motor/proje.h"

#include <QPoint>
#include <QPointer>
#include <memory>

namespace zarvo {

class Gorunum;
class Motor;

// Owns an engine and its view. Creating it starts the engine and the app's code; destroying it
// takes the app's root view down and stops the engine.
class GorunumDenetleyici {
public:
    // None when a data file is missing or the app's code cannot be loaded.
    static std::unique_ptr<GorunumDenetleyici> olustur(int genislik, int yukseklik,
                                                       const MotorProjesi& proje);
    ~GorunumDenetleyici();

    Motor* motor() const { return _motor.get(); }
    // The host may put the view into its window; the controller deletes it all the same.
    Gorunum* gorunum() const { return _gorunum; }
    // Asks the view for a frame.
    void yenidenCiz();

private:
    GorunumDenetleyici() = default;

    std::unique_ptr<Motor> _motor;
    QPointer<Gorunum> _gorunum;
};

// The DPI of the monitor nearest to a point (in unscaled units): 96 times the monitor's scale.
int monitorDpi(QPoint nokta);

} // namespace zarvo
