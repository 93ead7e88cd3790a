#include "platform/gorev.h"

#include "platform/hata.h"

#include <exception>

namespace zarvo {

QString yakalananHataMetni() {
    try {
        throw;
    } catch (const MetinliHata& h) {
        return h.metin();
    } catch (const std::exception& h) {
        return QString::fromUtf8(h.what());
    } catch (...) {
        return QStringLiteral("bilinmeyen hata");
    }
}

namespace {

QCoro::Task<> calistir(QCoro::Task<> gorev, std::function<void(const QString&)> hataOlursa) {
    try {
        co_await std::move(gorev);
    } catch (...) {
        const QString metin = yakalananHataMetni();
        if (hataOlursa) {
            try {
                hataOlursa(metin);
            } catch (...) {
                // The listener's own failure has nowhere further to go.
            }
        }
    }
}

} // namespace

void arkaPlandaCalistir(QCoro::Task<> gorev, std::function<void(const QString&)> hataOlursa) {
    // Tasks start eagerly; dropping the handle leaves the coroutine to free itself when it ends.
    auto ayrilan = calistir(std::move(gorev), std::move(hataOlursa));
}

} // namespace zarvo
