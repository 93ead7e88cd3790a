#pragma once

#include "tests/ortak/test_sunucu.h"

#include <QString>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zarvo::test {

// A loopback stand-in for an Xtream Codes panel on "/player_api.php" of a given server. A
// request with a wrong account gets the panel's refusal (status 200, a user record with auth
// 0, unless set otherwise); a known account gets the canned answer of its action, looked up
// first with the action's id ("get_vod_info:12") and then without; unknown actions get "[]".
// The account request (no action) answers an active account unless set.
class SahtePanel {
public:
    SahtePanel(httplib::Server& sunucu, std::string kullanici, std::string parola);

    void cevapla(const std::string& eylem, std::string govde, int durum = 200);
    void reddet(std::string govde);
    // The query strings of the requests, as sent.
    std::vector<std::string> sorgular() const;

private:
    struct Hazir {
        int durum;
        std::string govde;
    };
    std::string _kullanici, _parola;
    mutable std::mutex _kilit;
    std::map<std::string, Hazir> _cevaplar;
    std::string _ret = R"({"user_info":{"auth":0}})";
    std::vector<std::string> _sorgular;
};

} // namespace zarvo::test
