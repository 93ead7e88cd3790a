#include "tests/ortak/test_sunucu.h"

#include <stdexcept>

namespace zarvo::test {

TestSunucusu::TestSunucusu() : _sunucu(std::make_unique<httplib::Server>()) {
    // One answer per connection: an idle kept-alive connection would hold a worker, and with it
    // the stop, for the whole keep-alive wait after the last answer.
    _sunucu->set_keep_alive_max_count(1);
}

TestSunucusu::~TestSunucusu() {
    durdur();
}

void TestSunucusu::durdur() {
    {
        std::lock_guard kilit(_kilit);
        _kapaniyor = true;
    }
    _uyanis.notify_all();
    _sunucu->stop();
    if (_is.joinable()) {
        _is.join();
    }
}

void TestSunucusu::baslat() {
    _port = _sunucu->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("test server could not bind");
    }
    // The socket already listens after the bind; connections wait in its backlog.
    _is = std::thread([this] { _sunucu->listen_after_bind(); });
    // A stop before the loop runs would be lost and leave the destructor waiting for ever.
    while (!_sunucu->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QString TestSunucusu::adres(const QString& yol) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(_port) + yol;
}

bool TestSunucusu::uyu(std::chrono::milliseconds sure) {
    std::unique_lock kilit(_kilit);
    return !_uyanis.wait_for(kilit, sure, [this] { return _kapaniyor; });
}

} // namespace zarvo::test
