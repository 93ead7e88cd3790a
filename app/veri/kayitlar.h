#pragma once

#include "app/veri/json_alan.h"
#include "app/veri/numaralamalar.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace zarvo {

// Text-to-text options in the order the backend sent them (player options are applied in order).
using SiraliMetinHaritasi = std::vector<std::pair<QString, QString>>;

// The player's buffer ahead (and as much behind), in MiB: the range the player-option filter
// allows for the same setting. libmpv would take far more and read a whole stream into memory.
inline constexpr qint64 enAzArabellekMiB = 1;
inline constexpr qint64 enFazlaArabellekMiB = 1024;

// The backend's settings for this device. A default-constructed record holds every default.
struct Ayarlar {
    QStringList bolumler{QStringLiteral("canli"), QStringLiteral("film"), QStringLiteral("dizi"),
                         QStringLiteral("radyo")};
    bool epgAcik = true;
    bool geriIzlemeAcik = true;
    qint64 yoklamaAraligi = 3600;
    qint64 arabellekSaniye = 16; // MiB, within enAzArabellekMiB..enFazlaArabellekMiB
    QString reklamKaynagi = QStringLiteral("ikisi");
    SiraliMetinHaritasi oynatici{};

    // `nesne` absent or null gives the default record.
    static Ayarlar jsondan(const Json* nesne);
    Json jsona() const;
};

// One playlist: an M3U address, or an Xtream Codes server with its account.
struct CalmaListesi {
    QString kimlik{};
    QString ad = QStringLiteral("Liste");
    ListeTuru tur = ListeTuru::m3uBaglanti;
    QString adres{};
    QString kullanici{};
    QString parola{};
    bool varsayilan = false;

    static CalmaListesi jsondan(const Json& nesne);
    Json jsona() const;
};

// The backend's texts for the empty-state view.
struct BosEkran {
    QString baslik{};
    QString aciklama{};
    bool adresGoster = false;
    QString adres{};

    static BosEkran jsondan(const Json& nesne);
    Json jsona() const;
};

// The device status record as the backend sends it (also cached between runs).
struct Durum {
    QString kimlik{};
    std::vector<CalmaListesi> listeler{};
    Ayarlar ayarlar;
    std::optional<BosEkran> bosEkran{};
    QString pin{};
    bool pinVar = false;
    bool bayiVar = true;
    // Acted on for the answer that carries it; never written back, so a cached copy reads false.
    bool yetiskinPinSifirla = false;
    QString cihazUyari{};

    static Durum jsondan(const Json& nesne);
    Json jsona() const;
};

// The registration answer. `anahtar` authorises every later request: never log or show it.
struct KayitSonucu {
    QString kimlik{};
    QString anahtar{};

    static KayitSonucu jsondan(const Json& nesne);
};

} // namespace zarvo
