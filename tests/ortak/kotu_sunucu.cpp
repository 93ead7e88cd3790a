#include "tests/ortak/kotu_sunucu.h"

#include <string>

namespace zarvo::test {

namespace {

// The server compresses text answers, which holds back every piece until the end; streams
// that must arrive piece by piece use a type it leaves alone.
const char* const akisTuru = "application/octet-stream";

std::chrono::milliseconds sorguMs(const httplib::Request& istek) {
    return std::chrono::milliseconds(std::stoi(istek.get_param_value("ms")));
}

} // namespace

void kotuYollariEkle(TestSunucusu& sunucu) {
    auto& s = sunucu.sunucu();
    s.Get("/tamam", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content("tamam", "text/plain");
    });
    s.Get("/yavas-baslik", [&sunucu](const httplib::Request& istek, httplib::Response& cevap) {
        sunucu.uyu(sorguMs(istek));
        cevap.set_content("gec", "text/plain");
    });
    s.Get("/duran-govde", [&sunucu](const httplib::Request& istek, httplib::Response& cevap) {
        const auto sure = sorguMs(istek);
        cevap.set_chunked_content_provider(akisTuru, [&sunucu, sure](size_t sira, httplib::DataSink& hedef) {
            if (sira == 0) {
                hedef.write("ilk-", 4);
                return true;
            }
            if (!sunucu.uyu(sure)) {
                return false;
            }
            hedef.write("son", 3);
            hedef.done();
            return true;
        });
    });
    s.Get("/damla", [&sunucu](const httplib::Request& istek, httplib::Response& cevap) {
        const int parca = std::stoi(istek.get_param_value("parca"));
        cevap.set_chunked_content_provider(
            akisTuru, [&sunucu, parca, sayilan = 0](size_t, httplib::DataSink& hedef) mutable {
                if (sayilan == parca) {
                    hedef.done();
                    return true;
                }
                if (!sunucu.uyu(std::chrono::milliseconds(100))) {
                    return false;
                }
                ++sayilan;
                hedef.write("x", 1);
                return true;
            });
    });
    s.Get("/kesik-govde", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content_provider(1000, "text/plain", [](size_t sira, size_t, httplib::DataSink& hedef) {
            if (sira > 0) {
                return false;
            }
            hedef.write("0123456789", 10);
            return true;
        });
    });
    s.Get(R"(/durum/(\d+))", [](const httplib::Request& istek, httplib::Response& cevap) {
        cevap.status = std::stoi(istek.matches[1]);
        cevap.set_content("durum " + std::string(istek.matches[1]), "text/plain");
    });
    s.Get("/html", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content("<!DOCTYPE html><html><body><h1>Hesap askıda</h1></body></html>",
                          "text/html; charset=utf-8");
    });
    s.Get("/buyuk", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content(std::string(2 * 1024 * 1024, 'a'), "text/plain");
    });
    s.Get("/sonsuz", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_chunked_content_provider(
            akisTuru, [parca = std::string(64 * 1024, 'z')](size_t, httplib::DataSink& hedef) {
                return hedef.write(parca.data(), parca.size());
            });
    });
    s.Get("/yonlendir", [](const httplib::Request& istek, httplib::Response& cevap) {
        cevap.set_redirect(istek.get_param_value("hedef"));
    });
}

} // namespace zarvo::test
