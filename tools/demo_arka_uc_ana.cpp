// The demo backend as a program: makes its media clips with ffmpeg at the first start, then
// serves the demo routes (tools/demo_arka_uc.h) on 127.0.0.1 at the given port.

#include "tools/demo_arka_uc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <httplib.h>

namespace {

struct Klip {
    const char* dosya;
    std::vector<const char*> ffmpeg; // arguments between the input and the output
};

// Five-second clips: a test picture with a tone, as a transport stream and as an MP4 file.
const Klip klipler[] = {
    {"kanal.ts", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-f", "mpegts"}},
    {"film.mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-movflags", "+faststart"}},
};

bool medyaHazirla(const QString& klasor) {
    QDir().mkpath(klasor);
    for (const Klip& klip : klipler) {
        const QString hedef = QDir(klasor).filePath(QString::fromLatin1(klip.dosya));
        if (QFile::exists(hedef)) {
            continue;
        }
        QStringList argumanlar{"-loglevel",
                               "error",
                               "-y",
                               "-f",
                               "lavfi",
                               "-i",
                               "testsrc2=size=640x360:rate=25:duration=5",
                               "-f",
                               "lavfi",
                               "-i",
                               "sine=frequency=440:duration=5"};
        for (const char* a : klip.ffmpeg) {
            argumanlar << QString::fromLatin1(a);
        }
        argumanlar << hedef;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), argumanlar);
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", klip.dosya);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList argumanlar = uygulama.arguments();
    if (argumanlar.size() != 3) {
        std::fprintf(stderr, "usage: zarvo_demo_arka_uc <port> <media folder>\n");
        return 2;
    }
    bool sayi = false;
    const int port = argumanlar[1].toInt(&sayi);
    if (!sayi || port <= 0 || port > 65535) {
        std::fprintf(stderr, "port must be a number from 1 to 65535\n");
        return 2;
    }
    if (!medyaHazirla(argumanlar[2])) {
        return 1;
    }
    httplib::Server sunucu;
    const zarvo::demo::DemoArkaUc arkaUc(sunucu, argumanlar[2]);
    std::printf("demo backend on http://127.0.0.1:%d/api/zarvo/v1\n", port);
    std::fflush(stdout);
    return sunucu.listen("127.0.0.1", port) ? 0 : 1;
}
