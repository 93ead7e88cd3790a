#pragma once

#include "app/veri/numaralamalar.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace zarvo {

struct DiziBilgisi {
    QString seriAdi;
    int sezon = 0;
    int bolum = 0;
};

// Guesses the section of a playlist entry from its address, name, logo and guide id; pure.
class BolumSezgisi {
public:
    // None when no rule decides.
    static std::optional<Bolum> belirle(QStringView ad, QStringView adres, QStringView logo,
                                        QStringView rehberKimligi);
    // The part of an address the rules read: its path, without scheme, host, query and fragment;
    // the whole address when it does not parse.
    static QStringView adresYolu(QStringView adres);
    // `belirle` for an address whose path `adresYolu` gave, so a reader reads each path once.
    static std::optional<Bolum> yoldanBelirle(QStringView ad, QStringView yol, QStringView logo,
                                              QStringView rehberKimligi);
    // Series name, season and episode from the episode marker of a name; (empty, 0, 0) without one.
    static DiziBilgisi diziBilgisi(QStringView ad);
    // diziBilgisi for an entry already placed among the series: without a marker the cleaned name
    // becomes the series name, so the entry still has a series to be listed under.
    static DiziBilgisi diziAlanlari(QStringView ad);
    // The path of the address without one leading "/", cut to 16 characters; the host is ignored.
    static QString onek(QStringView adres) { return onekGorunumu(adres).toString(); }
    static QStringView onekGorunumu(QStringView adres);
    // The prefix of a path that `adresYolu` gave.
    static QStringView yolunOneki(QStringView yol);
    // Whether a name holds an episode marker ("S01E02", "S1 - E2", "1x02").
    static bool bolumIsaretiVarMi(QStringView ad);
    // Whether a name holds a year of 1900-2099 in parentheses or between "|" separators.
    static bool yilIsaretiVarMi(QStringView ad);
};

// An address prefix (`BolumSezgisi::onek`) held without a text of its own.
class KisaOnek {
public:
    static KisaOnek adrestenAl(QStringView adres);
    // The prefix of a path that `BolumSezgisi::adresYolu` gave.
    static KisaOnek yoldanAl(QStringView yol);
    QStringView metin() const { return QStringView(_harfler.data(), _uzunluk); }

private:
    std::array<char16_t, 16> _harfler{};
    quint8 _uzunluk = 0;
};

// Learns, over the decided entries of one playlist, which address prefix belongs to which section.
class AdresOnekleri {
public:
    QHash<QString, Bolum> onekler;

    static AdresOnekleri ogren(const std::vector<std::pair<QString, Bolum>>& ornekler);

    // The same learning one entry at a time, for a playlist read as a stream. Only runs of
    // entries with one prefix and section are kept, each as the prefix (no text of its own) and
    // its length, and the counting waits for `sonuc`.
    class Ogrenici {
    public:
        void ekle(const KisaOnek& onek, Bolum bolum);
        // The account segments of one entry's path (`adresYolu`), decided or not.
        void hesapGor(QStringView yol);
        AdresOnekleri sonuc() const;
        // The account values (user, password, stream token) that the paths of as many entries
        // hold as a prefix needs to be learned: the playlist's own account, for the redaction of
        // reports.
        QStringList hesapDegerleri() const;

    private:
        struct Dizi {
            KisaOnek onek;
            Bolum bolum;
            int adet;
        };
        std::vector<Dizi> _diziler;
        // Distinct account values with their entry counts; a playlist of many accounts is not
        // followed past the first few.
        static constexpr std::size_t enFazlaHesap = 16;
        std::vector<std::pair<QStringList, int>> _hesaplar;
        // The path up to the last account found and the "/" after it, with that account's place
        // in `_hesaplar`: the next entries of the same account are counted from that alone.
        QString _sonHesapOneki;
        std::size_t _sonHesap = 0;
    };
};

} // namespace zarvo
