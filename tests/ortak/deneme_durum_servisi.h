#pragma once

#include "app/veri/durum_servisi.h"

#include <chrono>
#include <memory>

namespace zarvo::test {

// A status service over the given stores and the backend API at `taban`, on a device with fixed
// facts: "Windows 11 Pro", machine id "mk-1", 4 processors, product version "1.4.13+50". Its
// periods count in seconds of `saniye`; its requests go through `istemci`.
inline std::unique_ptr<DurumServisi>
denemeDurumServisi(const QString& taban, std::chrono::milliseconds zamanAsimi,
                   std::shared_ptr<GuvenliDepo> guvenli, std::shared_ptr<TercihDeposu> tercihler,
                   std::chrono::milliseconds saniye = std::chrono::seconds(1),
                   std::shared_ptr<AgIstemcisi> istemci = std::make_shared<AgIstemcisi>()) {
    CihazBilgisi bilgi;
    bilgi.urunAdi = QStringLiteral("Windows 11 Pro");
    bilgi.makineKimligi = QStringLiteral("mk-1");
    bilgi.cekirdek = 4;
    bilgi.uygulamaSurumu = QStringLiteral("1.4.13+50");
    return std::make_unique<DurumServisi>(DurumServisi::Baglantilar{
        std::make_shared<ZarvoApi>(std::move(istemci), taban, zamanAsimi), std::move(guvenli),
        std::move(tercihler), [bilgi] { return bilgi; }, saniye});
}

} // namespace zarvo::test
