#pragma once

#include <QEventLoop>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo::test {

// Spins the event loop until `kosul` holds or `sure` passes; returns whether it held. The bound is
// generous: a condition that holds comes back at once, and a loaded machine may be slow.
bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure = std::chrono::seconds(30));

// The most memory the process has held at once so far, in bytes (its peak resident set).
qint64 tepeBellek();

// A text written in the source as UTF-8.
inline QString u8(const char* metin) {
    return QString::fromUtf8(metin);
}

// Path of a file under tests/fixtures, or of the shared corpus of real inputs.
QString fixtureYolu(const QString& ad);
QString corpusKlasoru();

namespace ayrinti {

template <typename T>
QCoro::Task<> sonucuTut(QCoro::Task<T> gorev, std::optional<T>& sonuc, std::exception_ptr& hata,
                        QEventLoop& dongu, bool& bitti) {
    try {
        sonuc.emplace(co_await std::move(gorev));
    } catch (...) {
        hata = std::current_exception();
    }
    bitti = true;
    dongu.quit();
}

} // namespace ayrinti

// Awaits a task in a nested event loop and gives its result, or rethrows its exception (the
// library's own waitFor never returns when the task throws).
template <typename T> T tamamla(QCoro::Task<T> gorev) {
    std::optional<T> sonuc;
    std::exception_ptr hata;
    QEventLoop dongu;
    bool bitti = false;
    auto tutucu = ayrinti::sonucuTut(std::move(gorev), sonuc, hata, dongu, bitti);
    if (!bitti) {
        dongu.exec();
    }
    if (hata) {
        std::rethrow_exception(hata);
    }
    return std::move(*sonuc);
}

inline void tamamla(QCoro::Task<> gorev) {
    tamamla([](QCoro::Task<> g) -> QCoro::Task<bool> {
        co_await std::move(g);
        co_return true;
    }(std::move(gorev)));
}

} // namespace zarvo::test
