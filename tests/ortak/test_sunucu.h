#pragma once

#include <QString>
#include <httplib.h>
#include <memory>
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

private:
    std::unique_ptr<httplib::Server> _sunucu;
    std::thread _is;
    int _port = 0;
};

} // namespace zarvo::test
