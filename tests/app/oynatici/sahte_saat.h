#pragma once

#include "app/oynatici/panel_saati.h"

#include <vector>

namespace zarvo::test {

// A clock that moves only when the test moves it. Its timers fall due on it alone: `ilerle` runs
// each at its own time, in order, and lets the event loop finish what it started (the player's
// answers) before the next one, so a test of the watchdog is the same on a busy machine.
class SahteSaat : public Saat {
public:
    explicit SahteSaat(QDateTime baslangic = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000));
    ~SahteSaat() override;

    QDateTime simdi() const override { return _simdi; }
    std::unique_ptr<Zamanlayici> zamanlayici(std::function<void()> is) override;

    // Lets what is under way finish, then moves the clock on by `sure`, running the timers due on
    // the way.
    void ilerle(std::chrono::milliseconds sure);
    // Runs the event loop until what is queued on it is done.
    static void olaylariIsle();

private:
    class SahteZamanlayici;
    QDateTime _simdi;
    std::vector<SahteZamanlayici*> _zamanlayicilar;
};

} // namespace zarvo::test
