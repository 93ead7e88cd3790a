#include "tests/ortak/sahte_arka_uc.h"

namespace zarvo::test {

SahteArkaUc::SahteArkaUc() {
    const auto isle = [this](const httplib::Request& istek, httplib::Response& cevap) {
        HazirCevap hazir{404, R"({"hata":"bulunamadi","kod":"yok"})"};
        {
            std::lock_guard kilit(_kilit);
            _istekler.push_back({istek.method, istek.target, istek.get_header_value("Authorization"),
                                 istek.get_header_value("Content-Type"), istek.body});
            const auto bulunan = _cevaplar.find(istek.method + " " + istek.path);
            if (bulunan != _cevaplar.end()) {
                hazir = bulunan->second;
            }
        }
        if (hazir.gecikme.count() > 0) {
            _sunucu.uyu(hazir.gecikme);
        }
        cevap.status = hazir.durum;
        if (hazir.govdeGecikmesi.count() > 0 && !hazir.govde.empty()) {
            cevap.set_chunked_content_provider(
                hazir.tur, [this, hazir](size_t sira, httplib::DataSink& hedef) {
                    if (sira == 0) {
                        return hedef.write(hazir.govde.data(), 1);
                    }
                    if (!_sunucu.uyu(hazir.govdeGecikmesi)) {
                        return false;
                    }
                    hedef.write(hazir.govde.data() + 1, hazir.govde.size() - 1);
                    hedef.done();
                    return true;
                });
            return;
        }
        cevap.set_content(hazir.govde, hazir.tur);
    };
    const std::string yol = R"(/api/zarvo/v1/.*)";
    _sunucu.sunucu().Get(yol, isle);
    _sunucu.sunucu().Post(yol, isle);
    _sunucu.baslat();
}

void SahteArkaUc::cevapla(const std::string& yontem, const std::string& yol, HazirCevap cevap) {
    std::lock_guard kilit(_kilit);
    _cevaplar[yontem + " /api/zarvo/v1" + yol] = std::move(cevap);
}

std::vector<GelenIstek> SahteArkaUc::istekler() const {
    std::lock_guard kilit(_kilit);
    return _istekler;
}

} // namespace zarvo::test
