#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <thread>

namespace zarvo::test {

// An HTTP server on 127.0.0.1 at an ephemeral port, serving from its own thread for the life
// of the object. Register handlers on `sunucu()` before `baslat()`.
class TestSunucusu {
public:
    TestSunucusu();
    ~TestSunucusu();
    TestSunucusu(const TestSunucusu&) = delete;
    TestSunucusu& operator=(const TestSunucusu&) = delete;

    httplib::Server& sunucu() { return *_sunucu; }
    void baslat();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by `yol`.
    QString adres(const QString& yol = {}) const;

    // For handlers that play a slow server: waits `sure`, or less when the server shuts down.
    // Returns false when it was cut short.
    bool uyu(std::chrono::milliseconds sure);

    // Stops serving and waits for the handlers still running, as the destructor does: for an
    // owner whose handlers use what goes before the server.
    void durdur();

private:
    std::unique_ptr<httplib::Server> _sunucu;
    std::thread _is;
    int _port = 0;
    std::mutex _kilit;
    std::condition_variable _uyanis;
    bool _kapaniyor = false;
};

} // namespace zarvo::test
