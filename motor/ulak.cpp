/*
 * Connects two in-process ends that point at each other. gonder queues delivery to the opposite
 * end's handler through the Qt event loop, and the answer is queued back the same way. Handlers
 * live in each end's map, and temizle empties both.
 */
#include "motor/ulak.h"

#include <QMetaObject>
#include <memory>

namespace zarvo {

Ulak::Ulak(QObject* ust) : QObject(ust) {
    _konak.karsi = &_uygulama;
    _uygulama.karsi = &_konak;
}

void Ulak::temizle() {
    _konak.isleyiciler.clear();
    _uygulama.isleyiciler.clear();
}

void Ulak::_sonra(std::function<void()> is) {
    // QueuedConnection posts the call as an event for this object, and Qt discards it if the Ulak
    // is destroyed first.
    QMetaObject::invokeMethod(this, std::move(is), Qt::QueuedConnection);
}

void Ulak::Uc::gonder(const std::string& kanal, const BaytDizisi& mesaj, IkiliYanit yanit) {
    Ulak& ulak = _ulak;
    Uc* hedef = karsi;
    ulak._sonra([&ulak, hedef, kanal, mesaj, yanit = std::move(yanit)]() mutable {
        // The answer, too, arrives through the event loop, at most once.
        IkiliYanit yanitla =
            [&ulak, yanit = std::make_shared<IkiliYanit>(std::move(yanit))](const BaytDizisi& cevap) {
                if (auto y = std::exchange(*yanit, nullptr)) {
                    ulak._sonra([y = std::move(y), cevap] { y(cevap); });
                }
            };
        auto bulunan = hedef->isleyiciler.find(kanal);
        if (bulunan == hedef->isleyiciler.end()) {
            // A missing handler is answered with empty bytes, which yanitCoz reads as no handler.
            yanitla({});
            return;
        }
        IkiliIsleyici isleyici = bulunan->second; // a copy: the handler may remove itself
        isleyici(mesaj, std::move(yanitla));
    });
}

void Ulak::Uc::isleyiciAta(const std::string& kanal, IkiliIsleyici isleyici) {
    if (isleyici) {
        isleyiciler[kanal] = std::move(isleyici);
    } else {
        isleyiciler.erase(kanal);
    }
}

} // namespace zarvo
