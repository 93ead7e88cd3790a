#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace zarvo {

class Metin;

enum class IzTuru { video, ses, altyazi };

// One track of the file that plays, as the player lists it; the ids "auto" (the player's own
// choice) and "no" (none) stand for the two choices that are not tracks.
struct Iz {
    QString kimlik{};
    IzTuru tur = IzTuru::ses;
    std::optional<QString> baslik{};
    std::optional<QString> dil{};

    bool otomatikMi() const { return kimlik == QLatin1String("auto"); }
    bool yokMu() const { return kimlik == QLatin1String("no"); }
    bool operator==(const Iz& diger) const { return kimlik == diger.kimlik && tur == diger.tur; }
};

// The tracks of the player's track list: first "auto" and "no" of audio and of subtitles (the
// library lists neither), then the file's tracks in its order. Entries that are not maps, or
// of another kind, are skipped.
std::vector<Iz> izleriOku(const QVariant& izListesi);

// The track of kind `tur` that the player's choice `secim` ("auto", "no" or a track id) names;
// an empty or unknown choice is "auto".
Iz seciliIz(const std::vector<Iz>& izler, IzTuru tur, const QString& secim);

// Menu row of a track: "title · LANG", the title, the language, else "Track {id}".
QString izAdi(const Metin& metin, const std::optional<QString>& baslik, const std::optional<QString>& dil,
              const QString& kimlik);
// Badge of a track: the language, else the title's first word (at most 6 characters, cut between
// characters), else the id.
QString izKisaAdi(const std::optional<QString>& baslik, const std::optional<QString>& dil,
                  const QString& kimlik);

using IzSecenekleri = std::vector<std::pair<Iz, QString>>;
// The audio tracks with their rows, without "auto" and "no".
IzSecenekleri sesSecenekleri(const Metin& metin, const std::vector<Iz>& izler);
// "Off" first, then the subtitle tracks with their rows.
IzSecenekleri altyaziSecenekleri(const Metin& metin, const std::vector<Iz>& izler);

QString sesEtiketi(const Metin& metin, const std::optional<Iz>& iz);
QString altyaziEtiketi(const Metin& metin, const std::optional<Iz>& iz);

} // namespace zarvo
