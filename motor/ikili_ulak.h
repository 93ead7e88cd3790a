#pragma once

#include "motor/kanal_degeri.h"

#include <functional>
#include <string>

namespace zarvo {

// Answers one message; call it once. An empty answer means nobody handled the message.
using IkiliYanit = std::function<void(const BaytDizisi& yanit)>;
using IkiliIsleyici = std::function<void(const BaytDizisi& mesaj, IkiliYanit yanitla)>;

// Carries binary messages between the app and the host on named channels. Each side sets at
// most one handler per channel; a message to a channel without a handler gets the empty answer.
class IkiliUlak {
public:
    virtual ~IkiliUlak() = default;
    virtual void gonder(const std::string& kanal, const BaytDizisi& mesaj, IkiliYanit yanit) = 0;
    // An empty handler removes the channel's handler.
    virtual void isleyiciAta(const std::string& kanal, IkiliIsleyici isleyici) = 0;
};

} // namespace zarvo
