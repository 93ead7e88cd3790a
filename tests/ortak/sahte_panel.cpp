#include "tests/ortak/sahte_panel.h"

namespace zarvo::test {

SahtePanel::SahtePanel(httplib::Server& sunucu, std::string kullanici, std::string parola)
    : _kullanici(std::move(kullanici)), _parola(std::move(parola)) {
    sunucu.Get("/player_api.php", [this](const httplib::Request& istek, httplib::Response& cevap) {
        std::lock_guard kilit(_kilit);
        const auto soru = istek.target.find('?');
        _sorgular.push_back(soru == std::string::npos ? std::string() : istek.target.substr(soru + 1));
        if (istek.get_param_value("username") != _kullanici || istek.get_param_value("password") != _parola) {
            cevap.set_content(_ret, "application/json");
            return;
        }
        const std::string eylem = istek.get_param_value("action");
        std::string kimlik;
        for (const char* anahtar : {"vod_id", "series_id", "stream_id"}) {
            if (istek.has_param(anahtar)) {
                kimlik = istek.get_param_value(anahtar);
            }
        }
        auto bulunan = _cevaplar.find(eylem + ":" + kimlik);
        if (bulunan == _cevaplar.end()) {
            bulunan = _cevaplar.find(eylem);
        }
        if (bulunan != _cevaplar.end()) {
            cevap.status = bulunan->second.durum;
            cevap.set_content(bulunan->second.govde, "application/json");
        } else if (eylem.empty()) {
            cevap.set_content(R"({"user_info":{"auth":1,"status":"Active","exp_date":"1924992000"}})",
                              "application/json");
        } else {
            cevap.set_content("[]", "application/json");
        }
    });
}

void SahtePanel::cevapla(const std::string& eylem, std::string govde, int durum) {
    std::lock_guard kilit(_kilit);
    _cevaplar[eylem] = {durum, std::move(govde)};
}

void SahtePanel::reddet(std::string govde) {
    std::lock_guard kilit(_kilit);
    _ret = std::move(govde);
}

std::vector<std::string> SahtePanel::sorgular() const {
    std::lock_guard kilit(_kilit);
    return _sorgular;
}

} // namespace zarvo::test
