#pragma once

#include "app/veri/numaralamalar.h"

#include <QString>
#include <atomic>
#include <optional>

namespace zarvo {

// The fields of a catalog entry, in their column order.
struct KanalAlanlari {
    QString kimlik{};
    QString ad{};
    Bolum bolum = Bolum::canli;
    QString kategori{};
    QString logo{};
    QString adres{};
    int arsivGun = 0;
    QString catchupKaynagi{};
    QString catchupKipi{};
    QString seriAdi{};
    int sezon = 0;
    int bolumNo = 0;
    bool yetiskin = false;
};

// The address of a series header starts with this, then the series name.
inline const QString seriOneki = QStringLiteral("seri:");

// One catalog entry (live channel, radio station, movie, episode, series or series header).
// Immutable: the adult test is worked out once, at its first use, and kept with the value.
class Kanal {
public:
    explicit Kanal(KanalAlanlari alanlar = {});
    Kanal(const Kanal& diger);
    Kanal(Kanal&& diger) noexcept;
    Kanal& operator=(const Kanal& diger);
    Kanal& operator=(Kanal&& diger) noexcept;

    const KanalAlanlari& alanlar() const { return _a; }
    const QString& kimlik() const { return _a.kimlik; }
    const QString& ad() const { return _a.ad; }
    Bolum bolum() const { return _a.bolum; }
    const QString& kategori() const { return _a.kategori; }
    const QString& logo() const { return _a.logo; }
    const QString& adres() const { return _a.adres; }
    int arsivGun() const { return _a.arsivGun; }
    const QString& catchupKaynagi() const { return _a.catchupKaynagi; }
    const QString& catchupKipi() const { return _a.catchupKipi; }
    const QString& seriAdi() const { return _a.seriAdi; }
    int sezon() const { return _a.sezon; }
    int bolumNo() const { return _a.bolumNo; }
    // The adult flag as the source delivered it, or as an earlier write stored it.
    bool yetiskin() const { return _a.yetiskin; }

    // The stored flag, else the keyword test on the category, the name and the series name.
    bool yetiskinMi() const;
    // A series header of an M3U playlist: lists episodes, is not played itself.
    bool diziBasligiMi() const;
    bool oynatilabilirMi() const;

    // `kanal` itself when `ad` is absent or empty; else a renamed copy that stays adult when
    // `kanal` was.
    static Kanal ustuneAd(const Kanal& kanal, const std::optional<QString>& ad);

    // The keyword test on one text.
    static bool yetiskinIsaretiMi(const QString& metin);

private:
    enum : signed char { bilinmiyor, hayir, evet };

    KanalAlanlari _a;
    // Atomic so that two threads reading one value may both fill it in; they agree.
    mutable std::atomic<signed char> _yetiskinSonucu{bilinmiyor};
};

} // namespace zarvo

// Moving a value in memory moves it whole (its strings and its one-byte test result), so lists of
// hundreds of thousands of entries grow by copying bytes rather than entry by entry.
Q_DECLARE_TYPEINFO(zarvo::Kanal, Q_RELOCATABLE_TYPE);
