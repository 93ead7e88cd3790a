#pragma once

#include "tests/ortak/test_sunucu.h"

#include <QString>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zarvo::test {

// One canned answer of a loopback backend.
struct HazirCevap {
    int durum = 200;
    std::string govde = "{}";
    std::string tur = "application/json; charset=utf-8";
    std::chrono::milliseconds gecikme{0}; // before the status line
    // After the headers and the body's first byte, before the rest of it.
    std::chrono::milliseconds govdeGecikmesi{0};
};

// A request as the loopback backend saw it.
struct GelenIstek {
    std::string yontem;
    std::string hedef; // path and query as sent
    std::string yetki; // the Authorization header
    std::string icerikTuru;
    std::string govde;
};

// A loopback stand-in for the backend API: every request under "/api/zarvo/v1" is recorded and
// answered with the canned answer of its method and path (query left out), else with 404.
class SahteArkaUc {
public:
    SahteArkaUc();

    void cevapla(const std::string& yontem, const std::string& yol, HazirCevap cevap);
    std::vector<GelenIstek> istekler() const;
    // "http://127.0.0.1:<port>/api/zarvo/v1"
    QString taban() const { return _sunucu.adres(QStringLiteral("/api/zarvo/v1")); }

private:
    mutable std::mutex _kilit;
    std::map<std::string, HazirCevap> _cevaplar;
    std::vector<GelenIstek> _istekler;
    // Last, so that it stops, and its handlers with it, before what they use goes.
    TestSunucusu _sunucu;
};

} // namespace zarvo::test
