#pragma once

#include "motor/ikili_ulak.h"
#include "runner/windows/motor_arayuzu.h"

#include <map>
#include <memory>

namespace zarvo {

// The engine library's messenger behind the shared messenger interface, so that the method
// channel and the window channel's rules are the same code as elsewhere.
class WindowsUlagi : public IkiliUlak {
public:
    explicit WindowsUlagi(ZmUlak* ulak) : _ulak(ulak) {}
    ~WindowsUlagi() override;

    void gonder(const std::string& kanal, const BaytDizisi& mesaj, IkiliYanit yanit) override;
    void isleyiciAta(const std::string& kanal, IkiliIsleyici isleyici) override;

private:
    ZmUlak* _ulak;
    std::map<std::string, std::unique_ptr<IkiliIsleyici>> _isleyiciler;
};

} // namespace zarvo
