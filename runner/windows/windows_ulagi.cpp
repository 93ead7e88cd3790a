#include "runner/windows/windows_ulagi.h"

namespace zarvo {

WindowsUlagi::~WindowsUlagi() {
    for (const auto& [kanal, isleyici] : _isleyiciler) {
        ZmUlakIsleyiciAta(_ulak, kanal.c_str(), nullptr, nullptr);
    }
}

void WindowsUlagi::gonder(const std::string& kanal, const BaytDizisi& mesaj, IkiliYanit yanit) {
    auto* bekleyen = new IkiliYanit(std::move(yanit));
    ZmUlakGonder(
        _ulak, kanal.c_str(), mesaj.data(), mesaj.size(),
        [](const std::uint8_t* veri, std::size_t boyut, void* kullanici) {
            std::unique_ptr<IkiliYanit> y(static_cast<IkiliYanit*>(kullanici));
            if (*y) {
                (*y)(BaytDizisi(veri, veri + boyut));
            }
        },
        bekleyen);
}

void WindowsUlagi::isleyiciAta(const std::string& kanal, IkiliIsleyici isleyici) {
    if (!isleyici) {
        ZmUlakIsleyiciAta(_ulak, kanal.c_str(), nullptr, nullptr);
        _isleyiciler.erase(kanal);
        return;
    }
    auto& yer = _isleyiciler[kanal];
    yer = std::make_unique<IkiliIsleyici>(std::move(isleyici));
    ZmUlakIsleyiciAta(
        _ulak, kanal.c_str(),
        [](ZmUlak* ulak, const std::uint8_t* veri, std::size_t boyut, ZmYanitTutamaci* tutamac,
           void* kullanici) {
            (*static_cast<IkiliIsleyici*>(kullanici))(
                BaytDizisi(veri, veri + boyut), [ulak, tutamac](const BaytDizisi& yanit) {
                    ZmUlakYanitla(ulak, tutamac, yanit.data(), yanit.size());
                });
        },
        yer.get());
}

} // namespace zarvo
