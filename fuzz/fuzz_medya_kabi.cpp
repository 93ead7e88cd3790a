// The check a finished download passes before it is kept: any bytes give a media container whose
// demuxer opens nothing else, or none; a file gives the answer of its first bytes.
#include "app/icerik/medya_kabi.h"
#include "fuzz/fuzz_ortak.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    static const QSet<QString> kaplar{"mov", "matroska", "mpegts", "mpeg", "avi", "wav",
                                      "flv", "asf",      "ogg",    "flac", "mp3", "aac"};
    const QByteArray girdi = fuzz::baytlar(veri, boyut);
    const std::optional<QString> kap = medyaKabi(girdi);
    if (kap && !kaplar.contains(*kap)) {
        fuzz::bozuk("a demuxer outside the media containers");
    }
    static QTemporaryDir klasor;
    QFile dosya(QDir(klasor.path()).filePath(QStringLiteral("indirilen.mp4")));
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(girdi) != girdi.size()) {
        fuzz::bozuk("the file cannot be written");
    }
    dosya.close();
    if (dosyaninMedyaKabi(dosya.fileName()) !=
        medyaKabi(girdi.first(std::min(girdi.size(), medyaKabiOkunacak)))) {
        fuzz::bozuk("the file and its first bytes give different containers");
    }
    return 0;
}
