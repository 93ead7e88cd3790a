#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

namespace zarvo {

// The result of a playback session.
struct OturumRaporu {
    int saniye = 0;        // watched seconds
    QString ek;            // the "oturum" text
    int dakikadaDusme = 0; // dropped frames per minute
    int takilma = 0;       // stalls
    QString donanim;       // the decoder's cleaned name, or "no"
};

// One playback session: watched time, stalls, dropped frames and the stream's figures, from the
// first frame of an open until the next open, a pause of the app or the take-down.
class OturumOlcer {
public:
    OturumOlcer(QString bolum, QDateTime baslangic);

    QString bolum;
    QDateTime baslangic;
    std::optional<qint64> sonDusmeSayaci;
    qint64 kareDusmesi = 0;
    qint64 onbellekliDusme = 0;
    int takilmaSayisi = 0;
    qint64 takilmaMs = 0;
    int yenidenAcma = 0;
    std::optional<QDateTime> takilmaBaslangici;
    int yukseklik = 0;
    double kareHizi = 0;
    QString donanim;
    QString agTuru;
    int sinyal = 0;
    int baglantiHizi = 0;
    QString sunucu;
    double hizToplami = 0;
    int hizSayisi = 0;
    double bitHiziToplami = 0;
    int bitHiziSayisi = 0;

    // One reading of the drop counter with the buffered seconds; the first only sets the base.
    void ornek(qint64 toplamDusme, double onbellek);
    void hizOrnegi(std::optional<double> hiz, std::optional<double> bitHizi);
    void takilmaBasladi(const QDateTime& zaman);
    void takilmaBitti(const QDateTime& zaman);
    bool takiliyor() const { return takilmaBaslangici.has_value(); }
    std::chrono::milliseconds takilmaSuresi(const QDateTime& zaman) const;
    int izlenenSaniye(const QDateTime& zaman) const;
    int hizKbit() const;
    int bitHiziKbit() const;
    // None for a session shorter than 20 s.
    std::optional<OturumRaporu> bitir(const QDateTime& zaman);
};

// The stall watchdog's decision.
enum class BekciKarari { bekle, yenidenAc, vazgec };

// How long a stream may stall, stand still or give no first frame before the watchdog acts, and
// the window in which its reopens are counted.
inline constexpr std::chrono::seconds bekciSuresi{10};
inline constexpr std::chrono::seconds yenidenAcmaPenceresi{120};

// Acts after 10 s of stall or of no progress: reopens while fewer than 2 reopens fall in the
// last 120 s, else gives up.
BekciKarari bekciKarari(int yenidenAcmaSayisi, std::chrono::milliseconds ilerlemesiz,
                        std::chrono::milliseconds takilma);
// A live stream that stalled 15 s in all since its last reopen, and is not stalled now, is
// reopened at its live edge.
bool canliyaYetisilmeli(qint64 takilmaMs, bool canli, bool takiliyor);

} // namespace zarvo
