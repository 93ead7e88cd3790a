#include "tests/ortak/test_sunucu.h"

#include <stdexcept>

namespace zarvo::test {

TestSunucusu::TestSunucusu() : _sunucu(std::make_unique<httplib::Server>()) {}

TestSunucusu::~TestSunucusu() {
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
}

QString TestSunucusu::adres(const QString& yol) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(_port) + yol;
}

} // namespace zarvo::test
