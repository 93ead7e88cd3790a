#pragma once

#include "platform/gorev.h"
#include "platform/tek_sinyal.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>

namespace zarvo {

// Awaits work on another thread: the coroutine goes on from the event loop once `gelecek` has
// finished, with its result or its exception. A `sahip` (optional) that goes first cancels the
// wait (`BeklemeIptali`), as does the application's end; the work itself runs on.
template <typename T> QCoro::Task<T> bitinceAl(QFuture<T> gelecek, QObject* sahip = nullptr) {
    QPointer<QFutureWatcher<T>> izleyici = new QFutureWatcher<T>(sahip);
    const auto sil = qScopeGuard([&izleyici] { delete izleyici.data(); });
    TekSinyal bitti(static_cast<QFutureWatcherBase*>(izleyici.data()), &QFutureWatcherBase::finished);
    izleyici->setFuture(gelecek);
    co_await bitti;
    if constexpr (std::is_void_v<T>) {
        gelecek.waitForFinished();
    } else {
        co_return gelecek.result();
    }
}

// Runs `is(arguman...)` on the program's own pool (`arkaPlanHavuzu`) and awaits its result.
template <typename Is, typename... Arguman> auto arkaPlandaHesapla(Is&& is, Arguman&&... arguman) {
    return bitinceAl(
        QtConcurrent::run(&arkaPlanHavuzu(), std::forward<Is>(is), std::forward<Arguman>(arguman)...));
}

} // namespace zarvo
