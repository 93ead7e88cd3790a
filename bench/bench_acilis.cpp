// Start-up of the real program, warm: build/demo/zarvo with its data/app.so against the demo
// backend's routes on a loopback port, with a registered device whose playlist holds a 300,000-
// entry catalog on disk. Measured from just before the process is started to the first frame of
// the home screen on the screen, and to its section cards showing their counts (the app's timing
// line, app/acilis_zamanlari.h). Run it through bench/acilis, which gives it a virtual display and
// a D-Bus session with an unlocked keyring:
//   bench/acilis [runs]         (10 by default)
#include "app/icerik/katalog_servisi.h"
#include "bench/m3u_uretici.h"
#include "platform/ag.h"
#include "tests/ortak/test_sunucu.h"
#include "tools/demo_arka_uc.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <qcoro/qcorotask.h>
#include <vector>

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

constexpr int girisSayisi = 300'000;
// The demo backend's sample M3U playlist; the catalog written under its id is the one the home
// screen counts.
const QString demoListesi = QStringLiteral("demo-m3u");

qint64 simdiNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString yukOrtalamasi() {
    QFile dosya(QStringLiteral("/proc/loadavg"));
    return dosya.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(dosya.readAll()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("?");
}

struct Olcum {
    std::map<QString, double> ms; // "giris", "ilk-kare", "sayilar": milliseconds after the start
    QString hata;
};

// One run of the program until its home screen shows the counts; then it is ended.
Olcum calistir(const QProcessEnvironment& ortam) {
    Olcum olcum;
    QProcess zarvo;
    zarvo.setProcessEnvironment(ortam);
    QByteArray satirlar;
    QByteArray digerleri;
    QEventLoop dongu;
    qint64 baslangic = 0;
    QObject::connect(&zarvo, &QProcess::readyReadStandardError, [&] {
        satirlar += zarvo.readAllStandardError();
        qsizetype son;
        while ((son = satirlar.indexOf('\n')) >= 0) {
            const QByteArray satir = satirlar.left(son);
            satirlar.remove(0, son + 1);
            const QList<QByteArray> parcalar = satir.split(' ');
            if (parcalar.size() == 3 && parcalar[0] == "zarvo-acilis") {
                olcum.ms[QString::fromLatin1(parcalar[1])] =
                    double(parcalar[2].toLongLong() - baslangic) / 1e6;
                if (parcalar[1] == "sayilar") {
                    dongu.quit();
                }
            } else {
                digerleri += satir + '\n';
            }
        }
    });
    QObject::connect(&zarvo, &QProcess::finished, &dongu, &QEventLoop::quit);
    QTimer::singleShot(60s, &dongu, &QEventLoop::quit);
    baslangic = simdiNs();
    zarvo.start(QStringLiteral(ZARVO_DEMO_PROGRAMI), {});
    dongu.exec();
    if (!olcum.ms.contains(QStringLiteral("sayilar"))) {
        olcum.hata = QStringLiteral("the home screen showed no counts (exit %1): %2")
                         .arg(zarvo.state() == QProcess::NotRunning ? QString::number(zarvo.exitCode())
                                                                    : QStringLiteral("still running"),
                              QString::fromLocal8Bit(digerleri.right(2000)));
    }
    zarvo.terminate();
    if (!zarvo.waitForFinished(10000)) {
        zarvo.kill();
        zarvo.waitForFinished();
    }
    return olcum;
}

// The catalog of the demo playlist rewritten by the real sync from the generated playlist.
QString katalogYaz(const QString& adres) {
    YerelKatalog katalog;
    AgIstemcisi istemci;
    KatalogServisi servis(katalog, istemci);
    CalmaListesi liste;
    liste.kimlik = demoListesi;
    liste.adres = adres;
    QCoro::waitFor(servis.esitle(liste, Bolum::canli));
    if (servis.sonHata()) {
        return servis.sonHata()->metin();
    }
    qint64 toplam = 0;
    for (Bolum bolum : tumBolumler) {
        toplam += QCoro::waitFor(katalog.adet(demoListesi, bolum));
    }
    std::printf("catalog written by the sync: %lld entries\n", static_cast<long long>(toplam));
    return {};
}

double ortanca(std::vector<double> degerler) {
    std::sort(degerler.begin(), degerler.end());
    const size_t n = degerler.size();
    return n % 2 ? degerler[n / 2] : (degerler[n / 2 - 1] + degerler[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const int tekrar = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("needs a display and a D-Bus session with a keyring: run bench/acilis\n", stderr);
        return 2;
    }

    // The app's folders, shared with this process so that it writes the very catalog the app opens.
    QTemporaryDir ev;
    const QString veri = ev.filePath(QStringLiteral("veri"));
    qputenv("XDG_DATA_HOME", veri.toLocal8Bit());
    QCoreApplication::setApplicationName(QStringLiteral("zarvo-demo"));

    // The generated playlist names its provider; every address in it is turned to this machine.
    const QTemporaryDir medya;
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), medya.path());
    QByteArray govde = bench::m3uUret(girisSayisi);
    govde.replace("http://saglayici.example.tv:8080", sunucu.adres().toLatin1());
    sunucu.sunucu().Get("/uretilen.m3u", [&govde](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content(govde.constData(), size_t(govde.size()), "audio/x-mpegurl");
    });
    sunucu.sunucu().Get("/xmltv.php", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content("<?xml version=\"1.0\"?><tv></tv>", "application/xml");
    });
    sunucu.baslat();

    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("ZARVO_DEMO_ARKA_UC"), sunucu.adres());
    ortam.insert(QStringLiteral("ZARVO_ACILIS_ZAMANLARI"), QStringLiteral("1"));
    ortam.insert(QStringLiteral("XDG_DATA_HOME"), veri);
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), ev.filePath(QStringLiteral("ayar")));
    ortam.insert(QStringLiteral("XDG_CACHE_HOME"), ev.filePath(QStringLiteral("onbellek")));

    // Once: the device registers and its status is kept, then the catalog is written; one more
    // run warms what the system caches.
    if (const Olcum o = calistir(ortam); !o.hata.isEmpty()) {
        std::fprintf(stderr, "registration run: %s\n", qPrintable(o.hata));
        return 1;
    }
    if (const QString hata = katalogYaz(sunucu.adres(QStringLiteral("/uretilen.m3u"))); !hata.isEmpty()) {
        std::fprintf(stderr, "the sync failed: %s\n", qPrintable(hata));
        return 1;
    }
    if (const Olcum o = calistir(ortam); !o.hata.isEmpty()) {
        std::fprintf(stderr, "warm-up run: %s\n", qPrintable(o.hata));
        return 1;
    }

    std::printf("load average before: %s\n", qPrintable(yukOrtalamasi()));
    std::printf("%-4s %12s %14s %16s %18s\n", "run", "entry (ms)", "first frame", "counts shown",
                "counts after frame");
    std::vector<double> kareler;
    std::vector<double> sayilar;
    std::vector<double> aralar;
    for (int i = 0; i < tekrar; ++i) {
        const Olcum o = calistir(ortam);
        if (!o.hata.isEmpty()) {
            std::fprintf(stderr, "run %d: %s\n", i + 1, qPrintable(o.hata));
            return 1;
        }
        const double kare = o.ms.at(QStringLiteral("ilk-kare"));
        const double sayi = o.ms.at(QStringLiteral("sayilar"));
        kareler.push_back(kare);
        sayilar.push_back(sayi);
        aralar.push_back(sayi - kare);
        std::printf("%-4d %12.1f %14.1f %16.1f %18.1f\n", i + 1, o.ms.at(QStringLiteral("giris")), kare, sayi,
                    sayi - kare);
    }
    std::printf("median: first frame %.1f ms (goal under 400), counts %.1f ms after it (goal under 200)\n",
                ortanca(kareler), ortanca(aralar));
    std::printf("best:   first frame %.1f ms, counts %.1f ms after it\n",
                *std::min_element(kareler.begin(), kareler.end()),
                *std::min_element(aralar.begin(), aralar.end()));
    std::printf("load average after: %s\n", qPrintable(yukOrtalamasi()));
    return 0;
}
