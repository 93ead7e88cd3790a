#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>

namespace zarvo {

// Awaits a signal that its sender emits exactly once, also when it goes away; it listens from its
// construction on, so an emission before the first await is kept. The coroutine goes on from the
// event loop, never inside the sender's own call (which may be its destructor).
template <typename Nesne, typename Arguman> class TekSinyal {
public:
    using Deger = std::decay_t<Arguman>;

    TekSinyal(Nesne* nesne, void (Nesne::*sinyal)(Arguman)) : _durum(std::make_shared<Durum>()) {
        std::weak_ptr<Durum> zayif = _durum;
        _durum->baglanti = QObject::connect(nesne, sinyal, QCoreApplication::instance(), [zayif](Arguman d) {
            auto durum = zayif.lock();
            if (!durum || durum->deger) {
                return;
            }
            durum->deger = d;
            if (durum->devam) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [devam = durum->devam] { devam.resume(); },
                    Qt::QueuedConnection);
            }
        });
    }

    bool await_ready() const noexcept { return _durum->deger.has_value(); }
    void await_suspend(std::coroutine_handle<> devam) { _durum->devam = devam; }
    Deger await_resume() { return *_durum->deger; }

private:
    struct Durum {
        ~Durum() { QObject::disconnect(baglanti); }
        QMetaObject::Connection baglanti;
        std::optional<Deger> deger;
        std::coroutine_handle<> devam;
    };
    std::shared_ptr<Durum> _durum;
};

} // namespace zarvo
