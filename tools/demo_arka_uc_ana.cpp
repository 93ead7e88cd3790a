// The demo backend as a program: makes its media with ffmpeg at the first start, then serves the
// demo routes (tools/demo_arka_uc.h) on 127.0.0.1 at the given port until it is ended.

#include "tools/demo_arka_uc.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <httplib.h>

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList argumanlar = uygulama.arguments();
    const bool listesiz = argumanlar.size() == 4 && argumanlar[3] == QStringLiteral("--listesiz");
    if (argumanlar.size() != 3 && !listesiz) {
        std::fprintf(stderr, "usage: zarvo_demo_arka_uc <port> <media folder> [--listesiz]\n");
        return 2;
    }
    bool sayi = false;
    const int port = argumanlar[1].toInt(&sayi);
    if (!sayi || port <= 0 || port > 65535) {
        std::fprintf(stderr, "port must be a number from 1 to 65535\n");
        return 2;
    }
    if (!zarvo::demo::medyaHazirla(argumanlar[2])) {
        return 1;
    }
    httplib::Server sunucu;
    // The app keeps several connections open at once (status, catalog, pictures, the player's
    // segments); idle ones are let go soon, so they never hold every worker of the server.
    sunucu.new_task_queue = [] {
        return new httplib::ThreadPool(32);
    };
    sunucu.set_keep_alive_timeout(2);
    const zarvo::demo::DemoArkaUc arkaUc(sunucu, argumanlar[2], 60, !listesiz);
    std::printf("demo backend on http://127.0.0.1:%d/api/zarvo/v1\n", port);
    std::fflush(stdout);
    return sunucu.listen("127.0.0.1", port) ? 0 : 1;
}
