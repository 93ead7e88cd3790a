// Loading a guide of 1,000 channels over 7 days (about 150,000 programmes) from its gzip file.
// `bench_xmltv --yaz DIR` only writes rehber.xml and rehber.xml.gz for side-by-side runs;
// `bench_xmltv --bellek FILE` loads FILE once and prints the peak memory it took;
// `bench_xmltv --yukle FILE` only loads FILE once (bench/yan_yana).
#include "app/icerik/program_rehberi.h"
#include "app/icerik/xmltv_ayristirici.h"
#include "bench/tepe_bellek.h"
#include "bench/xmltv_uretici.h"
#include "platform/ag.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_verisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

using namespace zarvo;

namespace {

// Used in three places: the guide size, the channel id set passed to the loader, and the fixed
// per-channel term in tutulanBoyut.
constexpr int kanalSayisi = 1000;
constexpr int gunSayisi = 7;

// Owns the temporary folder, so the gz path stays valid for as long as this object lives;
// xmlBoyutu is the uncompressed size shown as xml_MB.
struct Dosyalar {
    QTemporaryDir klasor;
    QString gz;
    qint64 xmlBoyutu = 0;
};

// A failed open or a short write aborts through qFatal, so no benchmark ever runs on a truncated
// file.
void yaz(const QString& yol, const QByteArray& veri) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size()) {
        qFatal("cannot write %s", qPrintable(yol));
    }
}

Dosyalar& dosyalar() {
    // Built once, on the first call. Generating and compressing the guide therefore stays outside
    // every timed loop, and both benchmarks read the same file.
    static Dosyalar d = [] {
        Dosyalar d;
        const QByteArray xml = bench::xmltvUret(kanalSayisi, gunSayisi);
        d.xmlBoyutu = xml.size();
        d.gz = d.klasor.filePath(QStringLiteral("rehber.xml.gz"));
        yaz(d.gz, test::gzipSikistir(xml));
        return d;
    }();
    return d;
}

CalmaListesi liste() {
    CalmaListesi l;
    l.kimlik = QStringLiteral("L1");
    return l;
}

// Estimates the kept memory: the vector's capacity times sizeof(Program), plus each distinct title
// buffer, plus 32 bytes per channel. For example, 500 shared titles of capacity 20 add 500 × (40 +
// 16) = 28,000 bytes, and the channels add 32,000.
qint64 tutulanBoyut(const std::vector<Program>& programlar) {
    qint64 toplam = qint64(programlar.capacity() * sizeof(Program));
    // Programmes of one title share its text.
    QSet<const QChar*> basliklar;
    for (const auto& p : programlar) {
        // Titles are told apart by their data pointer. Equal text held in separate buffers is
        // therefore counted once for each buffer.
        if (!basliklar.contains(p.baslik.constData())) {
            basliklar.insert(p.baslik.constData());
            toplam += p.baslik.capacity() * qint64(sizeof(QChar)) + 16;
        }
    }
    toplam += kanalSayisi * 32; // the channel ids, shared by their programmes
    return toplam;
}

void BM_GzipRehberYukle(benchmark::State& durum) {
    Dosyalar& d = dosyalar();
    const QSet<QString> kimlikler = bench::xmltvKanallari(kanalSayisi);
    size_t sayi = 0;
    qint64 tutulan = 0;
    // Each iteration reads and parses the whole gz file. tutulanBoyut also runs inside the timed
    // loop.
    for (auto _ : durum) {
        const auto programlar = xmltvDosyasiniOku(d.gz, kimlikler, qint64(1) << 30);
        sayi = programlar.size();
        tutulan = tutulanBoyut(programlar);
        benchmark::DoNotOptimize(programlar.data());
    }
    // The counters hold the values from the last iteration.
    durum.counters["programlar"] = double(sayi);
    durum.counters["xml_MB"] = double(d.xmlBoyutu) / 1e6;
    durum.counters["tutulan_MB"] = double(tutulan) / 1e6;
}
// Keeps iterating until at least 2 seconds of run time have gone by.
BENCHMARK(BM_GzipRehberYukle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One channel's programmes from the loaded guide, as the player asks for them.
void BM_KanalAkisi(benchmark::State& durum) {
    // These are static, so the server, client and loaded guide persist across repeated runs of
    // this benchmark. The lambdas below use them without capturing them.
    static test::TestSunucusu sunucu;
    static AgIstemcisi istemci;
    static std::unique_ptr<ProgramRehberi> rehber;
    if (!rehber) {
        // The file bytes are copied into the handler lambda, so every request is answered with the
        // same content.
        const std::string gz = [] {
            QFile f(dosyalar().gz);
            f.open(QIODevice::ReadOnly);
            return f.readAll().toStdString();
        }();
        sunucu.sunucu().Get("/rehber.xml.gz", [gz](const httplib::Request&, httplib::Response& y) {
            y.set_content(gz, "application/gzip");
        });
        sunucu.baslat();
        ProgramRehberi::Kaynaklar k;
        // Any playlist argument resolves to the local server's guide address.
        k.akisAdresiOku = [](QString) -> QCoro::Task<QString> {
            co_return sunucu.adres("/rehber.xml.gz");
        };
        k.kanalKimlikleri = [](QString) -> QCoro::Task<QSet<QString>> {
            co_return bench::xmltvKanallari(kanalSayisi);
        };
        // Error text is ignored.
        k.hataMetniAta = [](std::optional<QString>) {
        };
        rehber = std::make_unique<ProgramRehberi>(istemci, std::move(k));
        // Blocks until the guide is fetched and loaded, so only the per-channel lookup is timed.
        QCoro::waitFor(rehber->akisEsitle(liste()));
    }
    KanalAlanlari alanlar;
    alanlar.kimlik = QStringLiteral("kanal500.tv");
    const Kanal kanal(alanlar);
    size_t sayi = 0;
    for (auto _ : durum) {
        // Each iteration blocks on one lookup for the same channel.
        sayi = QCoro::waitFor(rehber->kanalAkisi(liste(), kanal)).size();
    }
    durum.counters["programlar"] = double(sayi);
}
BENCHMARK(BM_KanalAkisi)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The plain modes need exactly one flag plus one path. Any other command line falls through to
    // Google Benchmark.
    if (argc == 3 && std::strcmp(argv[1], "--yaz") == 0) {
        const QByteArray xml = bench::xmltvUret(kanalSayisi, gunSayisi);
        const QDir klasor(QString::fromLocal8Bit(argv[2]));
        yaz(klasor.filePath(QStringLiteral("rehber.xml")), xml);
        yaz(klasor.filePath(QStringLiteral("rehber.xml.gz")), test::gzipSikistir(xml));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--yukle") == 0) {
        const auto programlar = xmltvDosyasiniOku(QString::fromLocal8Bit(argv[2]),
                                                  bench::xmltvKanallari(kanalSayisi), qint64(1) << 30);
        std::printf("%zu programmes\n", programlar.size());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--bellek") == 0) {
        const QSet<QString> kimlikler = bench::xmltvKanallari(kanalSayisi);
        // The id set is built before this reading, so its memory is left out of the rise. The
        // difference is in KB, and dividing by 1e3 gives MB.
        const long once = bench::tepeBellekKb();
        const auto programlar =
            xmltvDosyasiniOku(QString::fromLocal8Bit(argv[2]), kimlikler, qint64(1) << 30);
        std::printf("%zu programmes, kept %.1f MB, peak rise while loading %.1f MB\n", programlar.size(),
                    double(tutulanBoyut(programlar)) / 1e6, double(bench::tepeBellekKb() - once) / 1e3);
        return 0;
    }
    // QCoreApplication is created only in benchmark mode; Initialize consumes the benchmark's own
    // flags.
    QCoreApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
