#pragma once

#include "app/icerik/kanal.h"
#include "app/veri/kayitlar.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

namespace zarvo {

// Builds the address from which a past programme of a live channel plays: the playlist's own
// catch-up template for the channel, or an Xtream provider's timeshift endpoint.
class TekrarIzle {
public:
    static std::optional<QString> adres(const Kanal& kanal, const CalmaListesi& liste,
                                        const QDateTime& baslangic, std::chrono::milliseconds uzunluk,
                                        const QDateTime& simdi = QDateTime::currentDateTime());
    static QString sablonuDoldur(QString sablon, const QDateTime& baslangic,
                                 std::chrono::milliseconds uzunluk,
                                 const QDateTime& simdi = QDateTime::currentDateTime());
};

} // namespace zarvo
