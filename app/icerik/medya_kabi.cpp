#include "app/icerik/medya_kabi.h"

#include <QFile>

namespace zarvo {

namespace {

bool varMi(QByteArrayView bas, qsizetype yer, QByteArrayView imza) {
    return bas.size() >= yer + imza.size() && bas.sliced(yer, imza.size()) == imza;
}

quint8 bayt(QByteArrayView bas, qsizetype yer) {
    return quint8(bas[yer]);
}

// Transport stream packets of 188 bytes, or of 192 with a 4-byte time code before each.
bool tasimaAkisi(QByteArrayView bas) {
    for (const qsizetype onek : {0, 4}) {
        const qsizetype paket = 188 + onek;
        if (bas.size() > onek + 2 * paket && bayt(bas, onek) == 0x47 && bayt(bas, onek + paket) == 0x47 &&
            bayt(bas, onek + 2 * paket) == 0x47) {
            return true;
        }
    }
    return false;
}

// An MPEG audio layer III frame header with a bit rate and a sample rate.
bool mp3Cercevesi(QByteArrayView bas) {
    if (bas.size() < 4 || bayt(bas, 0) != 0xFF || (bayt(bas, 1) & 0xE0) != 0xE0) {
        return false;
    }
    const int surum = (bayt(bas, 1) >> 3) & 3;
    const int katman = (bayt(bas, 1) >> 1) & 3;
    const int hiz = bayt(bas, 2) >> 4;
    const int ornekleme = (bayt(bas, 2) >> 2) & 3;
    return surum != 1 && katman == 1 && hiz != 0 && hiz != 15 && ornekleme != 3;
}

// An AAC frame header of an ADTS stream: the sync word, layer 0.
bool adtsCercevesi(QByteArrayView bas) {
    return bas.size() >= 7 && bayt(bas, 0) == 0xFF && (bayt(bas, 1) & 0xF6) == 0xF0;
}

} // namespace

std::optional<QString> medyaKabi(QByteArrayView bas) {
    static const QByteArrayView asf("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
    // ISO base media and QuickTime: the type of the first box.
    for (const char* kutu : {"ftyp", "moov", "mdat", "wide", "free"}) {
        if (varMi(bas, 4, kutu)) {
            return QStringLiteral("mov");
        }
    }
    if (varMi(bas, 0, "\x1A\x45\xDF\xA3")) {
        return QStringLiteral("matroska");
    }
    if (tasimaAkisi(bas)) {
        return QStringLiteral("mpegts");
    }
    if (varMi(bas, 0, QByteArrayView("\x00\x00\x01\xBA", 4))) {
        return QStringLiteral("mpeg");
    }
    if (varMi(bas, 0, "RIFF") && varMi(bas, 8, "AVI ")) {
        return QStringLiteral("avi");
    }
    if (varMi(bas, 0, "RIFF") && varMi(bas, 8, "WAVE")) {
        return QStringLiteral("wav");
    }
    if (varMi(bas, 0, "FLV\x01")) {
        return QStringLiteral("flv");
    }
    if (varMi(bas, 0, asf)) {
        return QStringLiteral("asf");
    }
    if (varMi(bas, 0, "OggS")) {
        return QStringLiteral("ogg");
    }
    if (varMi(bas, 0, "fLaC")) {
        return QStringLiteral("flac");
    }
    if (varMi(bas, 0, "ID3") || mp3Cercevesi(bas)) {
        return QStringLiteral("mp3");
    }
    if (adtsCercevesi(bas)) {
        return QStringLiteral("aac");
    }
    return std::nullopt;
}

std::optional<QString> dosyaninMedyaKabi(const QString& yol) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return medyaKabi(dosya.read(medyaKabiOkunacak));
}

} // namespace zarvo
