#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zarvo {

// What a finished child process left behind.
struct SurecSonucu {
    bool basladi = false; // false when the program could not be started at all
    int cikisKodu = -1;   // meaningful only when the process ran and exited normally
    QString hataCiktisi;  // its standard error, decoded as UTF-8
};

// Starts child processes and ends this one. The app calls it for the few steps that must leave the
// process (starting the installer of an update); tests put a fake in its place, so nothing is
// started and the test process survives the "end at once" step.
class SurecBaslatici {
public:
    virtual ~SurecBaslatici() = default;
    // Runs `program` with `argumanlar` (no shell in between) and waits until it ends.
    virtual QCoro::Task<SurecSonucu> calistir(QString program, QStringList argumanlar) = 0;
    // Ends the process at once with `kod`: no destructors, no clean-up, no event loop.
    virtual void hemenBitir(int kod) = 0;
};

// The real one, over QProcess and the C runtime's immediate exit.
std::shared_ptr<SurecBaslatici> yerelSurecBaslatici();

} // namespace zarvo
