#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// Runs a task that nobody awaits. Every exception it throws ends here, so a detached step can
// never reach std::terminate; `hataOlursa` (optional) hears the error's text form.
void arkaPlandaCalistir(QCoro::Task<> gorev, std::function<void(const QString&)> hataOlursa = {});

// Text form of the exception currently being handled: an error object's own `metin()` where
// it has one, else a fixed description. Call only inside a catch block.
QString yakalananHataMetni();

} // namespace zarvo
