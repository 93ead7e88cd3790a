#pragma once

#include "motor/ikili_ulak.h"

#include <QObject>
#include <map>

namespace zarvo {

// The engine's messenger inside one process: two ends, the host's (runner and plug-ins) and the
// app's. A message sent from one end reaches the other end's handler for that channel. Every
// delivery and every answer goes through the event loop, so a caller is never re-entered from
// inside its own call; nothing is delivered once the messenger is gone.
class Ulak : public QObject {
    Q_OBJECT
public:
    explicit Ulak(QObject* ust = nullptr);

    IkiliUlak& konakUcu() { return _konak; }
    IkiliUlak& uygulamaUcu() { return _uygulama; }

    // Both ends forget their handlers (the engine stops).
    void temizle();

private:
    class Uc : public IkiliUlak {
    public:
        Uc(Ulak& ulak) : _ulak(ulak) {}
        void gonder(const std::string& kanal, const BaytDizisi& mesaj, IkiliYanit yanit) override;
        void isleyiciAta(const std::string& kanal, IkiliIsleyici isleyici) override;

        Uc* karsi = nullptr;
        std::map<std::string, IkiliIsleyici> isleyiciler;

    private:
        Ulak& _ulak;
    };

    void _sonra(std::function<void()> is);

    Uc _konak{*this};
    Uc _uygulama{*this};
};

} // namespace zarvo
