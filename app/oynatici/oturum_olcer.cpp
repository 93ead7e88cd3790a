/*
 * Collects one playback session's figures from samples the caller feeds in: drop counter readings,
 * speed and bit rate averages, and the count and length of stalls. `bitir` closes any open stall
 * and packs everything into a report whose `ek` text is a list of key=value pairs joined by
 * semicolons. The two free functions turn durations that the caller measures into the stall
 * watchdog's decision and the rule for catching up with a live stream.
 */
#include "app/oynatici/oturum_olcer.h"

#include <QRegularExpression>
#include <cmath>

namespace zarvo {

using namespace std::chrono_literals;

namespace {

// Sessions of fewer watched seconds than this give no report.
constexpr int enKisaOturum = 20;
// A drop also counts as one "with a full buffer" when at least this many seconds were buffered.
constexpr double doluOnbellek = 2.0;

} // namespace

OturumOlcer::OturumOlcer(QString bolum_, QDateTime baslangic_)
    : bolum(std::move(bolum_)), baslangic(std::move(baslangic_)) {}

void OturumOlcer::ornek(qint64 toplam, double onbellek) {
    const auto onceki = std::exchange(sonDusmeSayaci, toplam);
    if (!onceki) {
        return;
    }
    // A counter that went down restarted from zero.
    const qint64 artis = toplam >= *onceki ? toplam - *onceki : toplam;
    kareDusmesi += artis;
    if (onbellek >= doluOnbellek) {
        onbellekliDusme += artis;
    }
}

void OturumOlcer::hizOrnegi(std::optional<double> hiz, std::optional<double> bitHizi) {
    // Absent, non-finite, zero or negative readings neither add nor count, so the averages divide
    // only by the samples that were accepted.
    if (hiz && std::isfinite(*hiz) && *hiz > 0) {
        hizToplami += *hiz;
        ++hizSayisi;
    }
    if (bitHizi && std::isfinite(*bitHizi) && *bitHizi > 0) {
        bitHiziToplami += *bitHizi;
        ++bitHiziSayisi;
    }
}

void OturumOlcer::takilmaBasladi(const QDateTime& zaman) {
    // A start while a stall is already open is ignored, so it is counted only once.
    if (!takilmaBaslangici) {
        takilmaBaslangici = zaman;
        ++takilmaSayisi;
    }
}

void OturumOlcer::takilmaBitti(const QDateTime& zaman) {
    if (takilmaBaslangici) {
        // Clamped at 0, so a time earlier than the start adds nothing.
        takilmaMs += std::max<qint64>(0, takilmaBaslangici->msecsTo(zaman));
        takilmaBaslangici.reset();
    }
}

std::chrono::milliseconds OturumOlcer::takilmaSuresi(const QDateTime& zaman) const {
    return takilmaBaslangici ? std::chrono::milliseconds(takilmaBaslangici->msecsTo(zaman)) : 0ms;
}

int OturumOlcer::izlenenSaniye(const QDateTime& zaman) const {
    // Truncated to whole seconds: 20 999 ms gives 20.
    return int(std::max<qint64>(0, baslangic.msecsTo(zaman) / 1000));
}

int OturumOlcer::hizKbit() const {
    // The ×8 turns bytes into bits and the /1000 gives kilo units: an average of 250 000 gives
    // 2000.
    return hizSayisi == 0 ? 0 : int(std::lround(hizToplami * 8 / 1000 / hizSayisi));
}

int OturumOlcer::bitHiziKbit() const {
    // Unlike `hizKbit` there is no ×8; this average is only divided by 1000.
    return bitHiziSayisi == 0 ? 0 : int(std::lround(bitHiziToplami / 1000 / bitHiziSayisi));
}

std::optional<OturumRaporu> OturumOlcer::bitir(const QDateTime& zaman) {
    // Any open stall is closed first, so its time is counted in `takilmaMs` and in the report.
    takilmaBitti(zaman);
    const int s = izlenenSaniye(zaman);
    if (s < enKisaOturum) {
        return std::nullopt;
    }
    // A non-finite, non-positive or over-240 frame rate becomes 0, and then f and t are 0 too.
    const double fps = std::isfinite(kareHizi) && kareHizi > 0 && kareHizi <= 240 ? kareHizi : 0;
    // Only ASCII letters, digits, _ and - are kept; an empty result becomes "no", and the text
    // keeps at most 20 characters.
    static const QRegularExpression yabanci(QStringLiteral("[^A-Za-z0-9_-]"));
    QString y = donanim;
    y.remove(yabanci);
    QString temizSunucu = sunucu;
    // ';', '=' and whitespace are removed, so the server cannot break the key=value pairs.
    static const QRegularExpression ayirici(QStringLiteral("[;=\\s]"));
    temizSunucu.remove(ayirici);
    // t is the estimated number of frames: 25 fps × 120 s gives 3000.
    QString ek = QStringLiteral("bo=%1;h=%2;f=%3;y=%4;k=%5;kd=%6;b=%7;t=%8;tm=%9;bk=%10")
                     .arg(bolum)
                     .arg(yukseklik)
                     .arg(std::lround(fps))
                     .arg(y.isEmpty() ? QStringLiteral("no") : y.left(20))
                     .arg(kareDusmesi)
                     .arg(onbellekliDusme)
                     .arg(std::llround(fps * s))
                     .arg(takilmaSayisi)
                     .arg(takilmaMs)
                     .arg(yenidenAcma);
    // Optional pairs: n only when set, r only when negative, l, hz and br only when at least 1, sv
    // only when something is left after cleaning.
    if (!agTuru.isEmpty()) {
        ek += QStringLiteral(";n=") + agTuru;
    }
    if (sinyal < 0) {
        ek += QStringLiteral(";r=") + QString::number(sinyal);
    }
    if (baglantiHizi >= 1) {
        ek += QStringLiteral(";l=") + QString::number(baglantiHizi);
    }
    if (!temizSunucu.isEmpty()) {
        ek += QStringLiteral(";sv=") + temizSunucu;
    }
    if (hizKbit() >= 1) {
        ek += QStringLiteral(";hz=") + QString::number(hizKbit());
    }
    if (bitHiziKbit() >= 1) {
        ek += QStringLiteral(";br=") + QString::number(bitHiziKbit());
    }
    // Drops per minute: 90 drops over 180 s give 30; s is at least 20 here, so there is never a
    // division by zero.
    return OturumRaporu{s, ek, int(std::llround(double(kareDusmesi) * 60 / s)), takilmaSayisi,
                        y.isEmpty() ? QStringLiteral("no") : y};
}

BekciKarari bekciKarari(int yenidenAcmaSayisi, std::chrono::milliseconds ilerlemesiz,
                        std::chrono::milliseconds takilma) {
    // Either a stall or no progress lasting 10 s is enough. Reopens that already number 0 or 1
    // give another reopen; 2 or more give up.
    if (takilma >= bekciSuresi || ilerlemesiz >= bekciSuresi) {
        return yenidenAcmaSayisi < 2 ? BekciKarari::yenidenAc : BekciKarari::vazgec;
    }
    return BekciKarari::bekle;
}

bool canliyaYetisilmeli(qint64 takilmaMs, bool canli, bool takiliyor) {
    // The stall time is in milliseconds, so 15000 means 15 s.
    return canli && !takiliyor && takilmaMs >= 15000;
}

} // namespace zarvo
