#pragma once

#include <QString>
#include <QThreadPool>
#include <QtGlobal>
#include <coroutine>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zarvo {

// Runs a task that nobody awaits. Every exception it throws ends here, so a detached step can
// never reach std::terminate; `hataOlursa` (optional) hears the error's text form. A task ended
// by `BeklemeIptali` ends quietly.
void arkaPlandaCalistir(QCoro::Task<> gorev, std::function<void(const QString&)> hataOlursa = {});

// The pool for the program's own work off the user-interface thread (decoding, file reads,
// releasing big lists, closing players). Never QThreadPool::globalInstance(): Qt's raster
// painting splits every fill, conversion and scaling of more than a few dozen lines into jobs on
// the global pool and waits for them on the painting thread, so a long job of ours there holds
// up frames.
QThreadPool& arkaPlanHavuzu();

// Text form of the exception currently being handled: an error object's own `metin()` where
// it has one, else a fixed description. Call only inside a catch block.
QString yakalananHataMetni();

// Thrown where a coroutine awaited an object of ours that went away without answering: nothing
// after the await runs, and the awaiting coroutines above it end the same way. It is no failure
// (neither a `MetinliHata` nor a std::exception), so only a catch-all sees it.
class BeklemeIptali {};

// One coroutine suspended on an object of ours (an awaiter's `await_suspend` hands it over) until
// the object answers (`surdur`) or goes away first (`iptalEt`). Either way the coroutine goes on
// from the event loop, never inside the object's own call, which may be its destructor. Every
// wait still suspended when the application goes down is cancelled then, so no coroutine frame
// outlives the application. For the application's thread only.
class Bekleme {
public:
    Bekleme() = default;
    Bekleme(const Bekleme&) = delete;
    Bekleme& operator=(const Bekleme&) = delete;
    ~Bekleme();

    void bekle(std::coroutine_handle<> devam);
    void surdur();
    void iptalEt();
    // For an answer that comes from the event loop already: the coroutine goes on at once.
    void hemenSurdur();

    // Whether an answer or the cancellation came (each counts once).
    bool bitti() const { return _bitti; }

    // For `await_resume`: throws `BeklemeIptali` when the object went away.
    void iptalseAt() const;

private:
    void _bitir(bool iptal);
    void _kaydiSil();
    static void _devamEttir(quint64 kayit, bool iptal);
    static void _uygulamaSonu();
    friend void uygulamaSonunaKadarTut(std::function<void()> birak);

    std::coroutine_handle<> _devam;
    quint64 _kayit = 0; // while suspended: its entry among the waits; else 0
    bool _bitti = false;
    bool _iptal = false;
};

// Keeps what `birak` frees until the application goes down, for a service whose work may still
// be suspended when its owner goes: it is freed there once every suspended wait has been
// cancelled, so that work ends into a live object. The last one kept is freed first.
void uygulamaSonunaKadarTut(std::function<void()> birak);

template <typename T> void uygulamaSonunaKadarTut(std::unique_ptr<T> nesne) {
    uygulamaSonunaKadarTut([n = nesne.release()] { delete n; });
}

} // namespace zarvo
