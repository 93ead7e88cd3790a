/*
 * Helpers for player tests: running ffmpeg to make media, the ffmpeg output arguments that cut a
 * clip into HLS segments, the text of a live playlist built from a moving sequence number, and a
 * channel entry built from its fields.
 */
#include "tests/app/oynatici/medya_yardim.h"

#include <QProcess>

namespace zarvo::test {

bool ffmpeg(const QStringList& argumanlar) {
    QProcess surec;
    surec.start("ffmpeg", QStringList{"-loglevel", "error", "-y"} + argumanlar);
    // Waits up to five minutes; a timeout, a crash or a nonzero exit code all give false.
    return surec.waitForFinished(300000) && surec.exitStatus() == QProcess::NormalExit &&
           surec.exitCode() == 0;
}

QStringList hlsBolumleri(const QDir& klasor, const QString& ad, int kareHizi) {
    // -g and -keyint_min put a key frame every kareHizi frames, one a second, and -sc_threshold 0
    // stops extra scene-cut key frames; hls_list_size 0 keeps every segment listed.
    const QString anahtar = QString::number(kareHizi);
    return {"-g",
            anahtar,
            "-keyint_min",
            anahtar,
            "-sc_threshold",
            "0",
            "-f",
            "hls",
            "-hls_time",
            "1",
            "-hls_list_size",
            "0",
            "-hls_segment_filename",
            klasor.filePath(ad + "-%d.ts"),
            klasor.filePath(ad + "-dosya.m3u8")};
}

std::string canliListe(qint64 sira, int adet, int toplam, const std::string& onek) {
    std::string liste =
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(sira) +
        "\n";
    for (qint64 i = sira; i < sira + adet; ++i) {
        // With sira 8, adet 4, toplam 10 the list holds 8, 9, a discontinuity, then 0 and 1; i > 0
        // keeps segment 0 of the very first pass unmarked.
        if (i > 0 && i % toplam == 0) {
            liste += "#EXT-X-DISCONTINUITY\n";
        }
        liste += "#EXTINF:1.0,\n" + onek + std::to_string(i % toplam) + ".ts\n";
    }
    return liste;
}

Kanal kanal(const QString& kimlik, Bolum bolum, const QString& adres, int arsivGun) {
    KanalAlanlari a;
    a.kimlik = kimlik;
    a.ad = QStringLiteral("Ad ") + kimlik;
    a.bolum = bolum;
    a.kategori = QStringLiteral("Haber");
    a.adres = adres;
    a.arsivGun = arsivGun;
    return Kanal(a);
}

} // namespace zarvo::test
