#include "tests/ortak/test_sunucu.h"

#include <QDir>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace zarvo::test {

namespace {

// Ends the connections this process accepted on `port`. A worker waiting for the first request of
// a connection its client keeps open and silent would otherwise hold the stop for the whole
// keep-alive wait; the end of the stream wakes it at once. Each descriptor is checked through a
// duplicate, so one closed and reused meanwhile is left alone.
void kabulEdilenleriKapat(int port) {
    for (const QString& ad : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        bool sayi = false;
        const int fd = ad.toInt(&sayi);
        if (!sayi) {
            continue;
        }
        const int kopya = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (kopya < 0) {
            continue;
        }
        sockaddr_in yerel{};
        socklen_t boy = sizeof yerel;
        if (::getsockname(kopya, reinterpret_cast<sockaddr*>(&yerel), &boy) == 0 &&
            yerel.sin_family == AF_INET && ntohs(yerel.sin_port) == port) {
            ::shutdown(kopya, SHUT_RDWR);
        }
        ::close(kopya);
    }
}

} // namespace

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
    // The listening socket is closed now: what is left on the port are accepted connections.
    if (_port > 0) {
        kabulEdilenleriKapat(_port);
    }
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
