#pragma once

#include "platform/gorev.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <coroutine>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

namespace zarvo {

// Awaits a signal (of no or one argument) that its sender emits once; it listens from its
// construction on, so an emission before the first await is kept. The coroutine goes on from the
// event loop, never inside the sender's own call (which may be its destructor). A sender that
// goes away without emitting cancels the wait (`BeklemeIptali`): nothing after the await runs.
template <typename Nesne, typename... Arguman> class TekSinyal {
    static_assert(sizeof...(Arguman) <= 1, "a signal of no or one argument");

public:
    TekSinyal(Nesne* nesne, void (Nesne::*sinyal)(Arguman...)) : _durum(std::make_shared<Durum>()) {
        std::weak_ptr<Durum> zayif = _durum;
        QObject* baglam = QCoreApplication::instance();
        _durum->sinyal = QObject::connect(nesne, sinyal, baglam, [zayif](Arguman... d) {
            auto durum = zayif.lock();
            if (durum && !durum->bekleme.bitti()) {
                durum->deger.emplace(d...);
                durum->bekleme.surdur();
            }
        });
        _durum->gitti = QObject::connect(nesne, &QObject::destroyed, baglam, [zayif] {
            if (auto durum = zayif.lock()) {
                durum->bekleme.iptalEt();
            }
        });
    }

    bool await_ready() const noexcept { return _durum->bekleme.bitti(); }
    void await_suspend(std::coroutine_handle<> devam) { _durum->bekleme.bekle(devam); }
    auto await_resume() {
        _durum->bekleme.iptalseAt();
        if constexpr (sizeof...(Arguman) == 1) {
            return std::get<0>(std::move(*_durum->deger));
        }
    }

private:
    struct Durum {
        ~Durum() {
            QObject::disconnect(sinyal);
            QObject::disconnect(gitti);
        }
        QMetaObject::Connection sinyal;
        QMetaObject::Connection gitti;
        std::optional<std::tuple<std::decay_t<Arguman>...>> deger;
        Bekleme bekleme;
    };
    std::shared_ptr<Durum> _durum;
};

} // namespace zarvo
