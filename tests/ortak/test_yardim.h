#pragma once

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace zarvo::test {

// Spins the event loop until `kosul` holds or `sure` passes; returns whether it held. The bound is
// generous: a condition that holds comes back at once, and a loaded machine may be slow.
bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure = std::chrono::seconds(30));

// The most memory the process has held at once so far, in bytes (its peak resident set).
qint64 tepeBellek();

// Whether the peak resident set tells what the code holds. Under AddressSanitizer it does not: its
// shadow memory and its quarantine of freed blocks add hundreds of megabytes of their own, so a
// bound on the peak is checked in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool tepeBellekOlculur = false;
#else
inline constexpr bool tepeBellekOlculur = true;
#endif

// A text written in the source as UTF-8.
inline QString u8(const char* metin) {
    return QString::fromUtf8(metin);
}

// Path of a file under tests/fixtures, or of the shared corpus of real inputs.
QString fixtureYolu(const QString& ad);
QString corpusKlasoru();

namespace ayrinti {

// What the awaiting task leaves for `tamamla`; shared, so a task still running after the time
// limit writes into memory that is still there.
template <typename T> struct Bekleyen {
    std::optional<T> sonuc;
    std::exception_ptr hata;
    QEventLoop dongu;
    bool bitti = false;
    QCoro::Task<> tutucu;
};

template <typename T> QCoro::Task<> sonucuTut(QCoro::Task<T> gorev, std::shared_ptr<Bekleyen<T>> bekleyen) {
    try {
        bekleyen->sonuc.emplace(co_await std::move(gorev));
    } catch (...) {
        bekleyen->hata = std::current_exception();
    }
    bekleyen->bitti = true;
    bekleyen->dongu.quit();
}

// Thrown when a task does not complete within its time limit: the test fails at the await that
// hung, with the rest of the program's tests still run.
std::runtime_error zamanAsimi(std::chrono::milliseconds sure);

} // namespace ayrinti

// Awaits a task in a nested event loop and gives its result, or rethrows its exception (the
// library's own waitFor never returns when the task throws). A task that has not completed
// within `sure` fails the test; it is left to run on, and its state to leak.
template <typename T>
T tamamla(QCoro::Task<T> gorev, std::chrono::milliseconds sure = std::chrono::seconds(60)) {
    auto bekleyen = std::make_shared<ayrinti::Bekleyen<T>>();
    auto tutucu = ayrinti::sonucuTut(std::move(gorev), bekleyen);
    if (!bekleyen->bitti) {
        QTimer::singleShot(sure, &bekleyen->dongu, &QEventLoop::quit);
        bekleyen->dongu.exec();
    }
    if (!bekleyen->bitti) {
        // The task holds the state and the state the task: both stay for as long as it runs.
        bekleyen->tutucu = std::move(tutucu);
        throw ayrinti::zamanAsimi(sure);
    }
    if (bekleyen->hata) {
        std::rethrow_exception(bekleyen->hata);
    }
    return std::move(*bekleyen->sonuc);
}

inline void tamamla(QCoro::Task<> gorev, std::chrono::milliseconds sure = std::chrono::seconds(60)) {
    tamamla(
        [](QCoro::Task<> g) -> QCoro::Task<bool> {
            co_await std::move(g);
            co_return true;
        }(std::move(gorev)),
        sure);
}

} // namespace zarvo::test
