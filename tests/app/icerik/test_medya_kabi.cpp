#include "app/icerik/medya_kabi.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>

namespace test_medya_kabi {

using namespace zarvo;

QByteArray tasimaPaketleri(int onek) {
    const QByteArray paket =
        QByteArray(onek, '\0') + QByteArray("\x47\x40\x00\x10", 4) + QByteArray(184, '\xFF');
    return paket + paket + paket;
}

// What a finished download begins with, and the container it is kept and played as; text of any
// kind is no media, however it begins.
TEST(MedyaKabi, YalnizcaMedyaKaplariTaninir) {
    const QByteArray oturum = "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=a\nc=IN IP4 0.0.0.0\nt=0 0\n"
                              "m=video 47000 RTP/AVP 96\n";
    const QString m3u = QStringLiteral("\uFEFF#EXTM3U\nhttp://127.0.0.1:1/a.ts\n");
    const QByteArray utf16(reinterpret_cast<const char*>(m3u.utf16()), m3u.size() * 2);
    const QByteArray adts("\xFF\xF1\x50\x80\x02\x1F\xFC", 7);
    const std::pair<QByteArray, std::optional<QString>> satirlar[] = {
        {QByteArray("\0\0\0\x18"
                    "ftypisom\0\0\x02\0",
                    16),
         "mov"},
        {QByteArray("\0\0\0\x08"
                    "moov",
                    8),
         "mov"},
        {QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81", 8), "matroska"},
        {tasimaPaketleri(0), "mpegts"},
        {tasimaPaketleri(4), "mpegts"},
        {tasimaPaketleri(0).first(376), std::nullopt},
        {QByteArray("\0\0\x01\xBA\x44\0\x04\0", 8), "mpeg"},
        {QByteArray("RIFF\x10\0\0\0AVI LIST", 16), "avi"},
        {QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), "wav"},
        {QByteArray("FLV\x01\x05\0\0\0\x09", 9), "flv"},
        {QByteArray("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16), "asf"},
        {QByteArray("OggS\0\x02", 6), "ogg"},
        {QByteArray("fLaC\0\0\0\x22", 8), "flac"},
        {QByteArray("ID3\x04\0\0\0\0\0\0", 10), "mp3"},
        {QByteArray("\xFF\xFB\x90\x64", 4), "mp3"},
        {adts, "aac"},
        // Text: playlists, FFmpeg's concat list, a session description, with a byte-order mark,
        // spaces or in UTF-16.
        {"#EXTM3U\n#EXTINF:-1,a\nfile:///etc/hostname\n", std::nullopt},
        {"\xEF\xBB\xBF" + QByteArray(300, ' ') + "#EXTM3U\nhttp://127.0.0.1:1/a.ts\n", std::nullopt},
        {utf16, std::nullopt},
        {"ffconcat version 1.0\nfile 0123456789abcdef0123.mkv\n", std::nullopt},
        {oturum, std::nullopt},
        {"[playlist]\nFile1=/etc/hostname\n", std::nullopt},
        {"<?xml version=\"1.0\"?><MPD></MPD>", std::nullopt},
        {"<html><body>404</body></html>", std::nullopt},
        {QByteArray("RIFF\x10\0\0\0CDXA", 12), std::nullopt},
        // Frame headers that are not of layer III or ADTS: a UTF-16 byte-order mark looks like one.
        {QByteArray("\xFF\xFE\x23\x00", 4), std::nullopt},
        {QByteArray("\xFF\xFB\xF0\x64", 4), std::nullopt},
        {QByteArray(), std::nullopt},
        {QByteArray("\0\0\0", 3), std::nullopt},
    };
    for (const auto& [bas, kap] : satirlar) {
        EXPECT_EQ(medyaKabi(bas), kap) << bas.left(40).toHex(' ').toStdString();
    }
}

} // namespace test_medya_kabi
