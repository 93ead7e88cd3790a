// The player beside the mpv command-line player, in one run under a virtual display: open to
// first frame of a live HLS channel and of a film, a switch between two channels (on a bare panel,
// and by Return on a row of a section screen over 300,000 entries, as a key press goes), CPU time
// while a 1080p30 clip plays, and resident memory. Both open the same media from one loopback server,
// which runs in a child process of its own so that neither side's figures carry it; both use the
// same OpenGL renderer, no sound output, hardware decoding where it is safe and the panel's
// default buffer. The first frame is, for both, the first video reconfiguration or restart of
// playback after the file is loaded.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_oynatici [repetitions]
//   ... build/bench/bench_oynatici --bellek    the memory alone, and where it went
#include "app/ekran/bolum_ekrani.h"
#include "app/oynatici/mpv_kitapligi.h"
#include "app/oynatici/mpv_oynatici.h"
#include "app/oynatici/oynatici_gorunumu.h"
#include "app/oynatici/oynatici_paneli.h"
#include "app/oynatici/video_gorunumu.h"
#include "bench/canli_bolumu.h"
#include "platform/gorev.h"
#include "tests/app/oynatici/medya_yardim.h"
#include "tests/app/oynatici/panel_ortami.h"
#include "tests/ortak/test_sunucu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zarvo;
using namespace zarvo::test;
using namespace std::chrono_literals;

namespace {

constexpr int kanalSaniyesi = 40; // segments of each live channel, served round and round
constexpr QSize pencereBoyutu{960, 540};
constexpr int arabellekMiB = 16; // the panel's default buffer
constexpr int isinmaMs = 2000;   // playing before the CPU time is counted
constexpr int olcumMs = 10000;   // the CPU time counted
constexpr int bolumGirisleri = 300000;
constexpr QSize bolumBoyutu{1280, 720}; // the section screen, its player pane beside the list

// --- the loopback server, in its own process ---------------------------------------------------

int sunucuCalistir(const QString& klasor) {
    TestSunucusu sunucu;
    auto& s = sunucu.sunucu();
    s.set_mount_point("/medya", klasor.toStdString());
    QElapsedTimer saat;
    saat.start();
    for (const std::string ad : {"a", "b"}) {
        s.Get("/kanal-" + ad + ".m3u8", [&saat, ad](const httplib::Request&, httplib::Response& cevap) {
            cevap.set_content(canliListe(saat.elapsed() / 1000, 3, kanalSaniyesi, "medya/" + ad + "-"),
                              "application/vnd.apple.mpegurl");
        });
    }
    sunucu.baslat();
    std::cout << sunucu.port() << std::endl;
    // Until the bench closes the pipe.
    for (std::string satir; std::getline(std::cin, satir);) {
    }
    return 0;
}

bool medyaYap(const QDir& d) {
    const QStringList hizli{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"};
    const auto kaynak = [](const QString& desen, const QString& boyut, int saniye) {
        return QStringList{
            "-f", "lavfi",
            "-i", QStringLiteral("%1=size=%2:rate=30:duration=%3").arg(desen, boyut).arg(saniye),
            "-f", "lavfi",
            "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(saniye)};
    };
    return ffmpeg(kaynak("testsrc2", "1280x720", kanalSaniyesi) + hizli + hlsBolumleri(d, "a", 30)) &&
           ffmpeg(kaynak("testsrc", "1280x720", kanalSaniyesi) + hizli + hlsBolumleri(d, "b", 30)) &&
           ffmpeg(kaynak("testsrc2", "1280x720", 30) + hizli +
                  QStringList{"-movflags", "+faststart", d.filePath("film.mp4")}) &&
           // The clip whose playing costs CPU: encoded as a broadcaster would, not for speed.
           ffmpeg(kaynak("testsrc2", "1920x1080", (isinmaMs + olcumMs) / 1000 + 6) +
                  QStringList{"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                              "-movflags", "+faststart", d.filePath("klip1080.mp4")});
}

// --- process figures ---------------------------------------------------------------------------

// User plus system CPU time of a process, in milliseconds.
double cpuMs(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray satir = f.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> alanlar = satir.mid(satir.lastIndexOf(')') + 2).split(' ');
    const double tik = double(sysconf(_SC_CLK_TCK));
    return (alanlar.value(11).toDouble() + alanlar.value(12).toDouble()) * 1000.0 / tik;
}

// Resident memory of a process, in MiB.
double rssMiB(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& satir : f.readAll().split('\n')) {
        if (satir.startsWith("VmRSS:")) {
            return satir.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

struct Yerlesik {
    double mib = 0;
    double kirliMib = 0; // written to: the process's own, not pages of a file that can be read again
};

// Resident memory of a process by mapping, in MiB: each file by its name, the heap, the stacks,
// and anonymous mappings by what they are likely to be (by their size and rights).
std::map<QString, Yerlesik> bellekHaritasi(qint64 pid) {
    std::map<QString, Yerlesik> harita;
    QFile f(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return harita;
    }
    QString ad;
    for (const QByteArray& satir : f.readAll().split('\n')) {
        const QList<QByteArray> alanlar = satir.simplified().split(' ');
        if (alanlar.size() >= 5 && alanlar[0].contains('-') && !satir.endsWith(':')) {
            // A mapping's first line: range, rights, offset, device, inode and maybe a name.
            const QList<QByteArray> sinirlar = alanlar[0].split('-');
            const double boyutMiB = double(sinirlar.value(1).toULongLong(nullptr, 16) -
                                           sinirlar.value(0).toULongLong(nullptr, 16)) /
                                    1048576.0;
            const QByteArray hak = alanlar[1];
            if (alanlar.size() >= 6) {
                ad = QString::fromLocal8Bit(alanlar.mid(5).join(' '));
                ad = ad.section('/', -1);
            } else if (hak.contains('x')) {
                ad = QStringLiteral("anonymous, executable (generated code)");
            } else if (boyutMiB > 60 && boyutMiB <= 64.01) {
                ad = QStringLiteral("anonymous, 64 MiB regions (allocator arenas)");
            } else if (boyutMiB >= 7.9 && boyutMiB <= 8.01) {
                ad = QStringLiteral("anonymous, 8 MiB (thread stacks)");
            } else if (boyutMiB >= 1) {
                ad = QStringLiteral("anonymous, 1 MiB and more (large allocations)");
            } else {
                ad = QStringLiteral("anonymous, under 1 MiB");
            }
        } else if (satir.startsWith("Rss:")) {
            harita[ad].mib += satir.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
        } else if (satir.startsWith("Private_Dirty:") || satir.startsWith("Shared_Dirty:")) {
            harita[ad].kirliMib +=
                satir.mid(satir.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return harita;
}

// What grew or shrank between two maps by at least half a MiB, largest first.
void bellekFarki(const char* baslik, const std::map<QString, Yerlesik>& once,
                 const std::map<QString, Yerlesik>& sonra) {
    std::map<QString, Yerlesik> fark = sonra;
    for (const auto& [ad, y] : once) {
        fark[ad].mib -= y.mib;
        fark[ad].kirliMib -= y.kirliMib;
    }
    std::vector<std::pair<Yerlesik, QString>> farklar;
    Yerlesik toplam;
    for (const auto& [ad, y] : fark) {
        toplam.mib += y.mib;
        toplam.kirliMib += y.kirliMib;
        if (std::abs(y.mib) >= 0.5) {
            farklar.emplace_back(y, ad);
        }
    }
    std::sort(farklar.begin(), farklar.end(),
              [](const auto& a, const auto& b) { return a.first.mib > b.first.mib; });
    std::fprintf(stderr, "%s: %+.1f MiB (written to: %+.1f MiB)\n", baslik, toplam.mib, toplam.kirliMib);
    for (const auto& [y, ad] : farklar) {
        std::fprintf(stderr, "  %+7.1f MiB (%+7.1f)  %s\n", y.mib, y.kirliMib, qPrintable(ad));
    }
}

QString yuk() {
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2) : QString();
}

// The waits sleep in the event loop, as the app's does: a wait that polled it would take a
// processor from the player's own threads and add its wake-ups to the CPU time measured.
void dolan(std::chrono::milliseconds sure) {
    QEventLoop dongu;
    QTimer::singleShot(sure, &dongu, &QEventLoop::quit);
    dongu.exec();
}

bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure = 20s) {
    QElapsedTimer t;
    t.start();
    // Only the time limit needs a wake-up of its own; the conditions change in events.
    QTimer sinir;
    sinir.start(20ms);
    while (!kosul()) {
        if (t.elapsed() > sure.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Processor time of the calling thread, in milliseconds.
double isParcacigiMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds from `t` to the moment `panel` asks its player to open `adres`, once it has.
class IstekSaati {
public:
    IstekSaati(OynaticiPaneli* panel, const QString& adres, const QElapsedTimer& t) {
        QObject::connect(panel, &OynaticiPaneli::degisti, &_baglam, [this, panel, adres, &t] {
            if (!_ms && panel->durum() == OynatmaDurumu::aciliyor && panel->kanal() &&
                panel->kanal()->adres() == adres) {
                _ms = double(t.nsecsElapsed()) / 1e6;
            }
        });
    }
    std::optional<double> ms() const { return _ms; }

private:
    QObject _baglam;
    std::optional<double> _ms;
};

struct Dizi {
    std::vector<double> degerler;
    int eksik = 0;
    void ekle(std::optional<double> d) {
        if (d) {
            degerler.push_back(*d);
        } else {
            ++eksik;
        }
    }
    double ortanca() const {
        if (degerler.empty()) {
            return 0;
        }
        auto v = degerler;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    QString metin() const {
        QStringList hepsi;
        for (double d : degerler) {
            hepsi << QString::number(d, 'f', 0);
        }
        return QStringLiteral("%1 (%2%3)")
            .arg(ortanca(), 0, 'f', 0)
            .arg(hepsi.join(' '))
            .arg(eksik ? QStringLiteral("; %1 without a frame").arg(eksik) : QString());
    }
};

// --- our side ----------------------------------------------------------------------------------

class BizimTaraf {
public:
    explicit BizimTaraf(QWidget& pencere) : _pencere(pencere) {}

    void panelAc() {
        OynaticiGirdileri g;
        g.ortam.liste.kimlik = "liste-1";
        g.ortam.durum = _ortam.durum.get();
        g.ortam.arabellekSaniye = arabellekMiB;
        OynaticiDuzeni d;
        d.oynaticiKur = [](int mib) {
            return std::make_unique<MpvOynatici>(mib, SiraliMetinHaritasi{{"ao", "null"}});
        };
        _panel.reset(oynaticiPaneliKur(g, &_pencere, d));
        _panel->setGeometry(QRect(QPoint(), pencereBoyutu));
        _panel->show();
        dolan(300ms);
    }
    void panelKapat() {
        _panel.reset();
        dolan(500ms); // the handle goes on a worker thread
    }
    // Milliseconds from the open to the first frame; nullopt when none came. `istekMs` gets the
    // time to the player's open request.
    std::optional<double> ac(const Kanal& k, std::optional<double>* istekMs = nullptr,
                             Dizi* islemci = nullptr) {
        return ilkKareye(
            _panel.get(), k.adres(), [&] { arkaPlandaCalistir(_panel->kanaliAc(k)); }, istekMs, islemci);
    }

    // The live section of the catalog: the two channels first, then generated entries up to
    // `bolumGirisleri`.
    void bolumuYaz(const Kanal& a, const Kanal& b) {
        const QList<Kanal> kanallar = bench::canliBolumu(bolumGirisleri, {a, b});
        bool yazildi = false;
        auto yaz = [&](QCoro::Task<> gorev) -> QCoro::Task<> {
            co_await std::move(gorev);
            yazildi = true;
        };
        auto yazma = yaz(_ortam.katalog->yerelKatalog().bolumuYaz("liste-1", Bolum::canli, kanallar));
        bekle([&] { return yazildi; }, 120s);
    }
    // The section screen over that section, its first page shown and its player pane laid out.
    void bolumAc() {
        OynaticiDuzeni d;
        d.oynaticiKur = [](int mib) {
            return std::make_unique<MpvOynatici>(mib, SiraliMetinHaritasi{{"ao", "null"}});
        };
        OynaticiOrtami ortam = _ortam.girdiler().ortam;
        ortam.arabellekSaniye = arabellekMiB;
        _bolum = std::make_unique<BolumEkrani>(
            BolumEkraniGirdileri{.bolum = Bolum::canli, .baslik = QStringLiteral("Live TV"), .ortam = ortam},
            nullptr, nullptr, nullptr, d);
        _bolum->resize(bolumBoyutu);
        _bolum->show();
        bekle([&] {
            return _bolum->durum().kanallar().size() >= 2 && !_bolum->durum().yukleniyor() &&
                   _bolum->oynaticiPaneli();
        });
        _bolum->girisler()->setFocus();
        dolan(300ms);
    }
    void bolumKapat() {
        _bolum.reset();
        dolan(500ms);
    }
    // Return on row `satir` of the section screen: milliseconds from the key to the first frame
    // of its entry; nullopt when none came. `istekMs` gets the time to the player's open request.
    std::optional<double> satirdaGiris(int satir, std::optional<double>* istekMs = nullptr,
                                       Dizi* islemci = nullptr) {
        QAbstractItemView* liste = _bolum->girisler();
        const QModelIndex sira = liste->model()->index(satir, 0);
        liste->setCurrentIndex(sira);
        dolan(200ms);
        const QString adres = _bolum->durum().kanallar()[satir].adres();
        const auto giris = [liste] {
            QKeyEvent basis(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(liste, &basis);
            QKeyEvent birakis(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(liste, &birakis);
        };
        return ilkKareye(_bolum->oynaticiPaneli(), adres, giris, istekMs, islemci);
    }

    // Milliseconds from `tetik` to the first frame of `adres` on `panel`; nullopt when none came.
    // `istekMs` gets the time to the player's open request, `islemci` the user-interface thread's
    // processor time meanwhile.
    static std::optional<double> ilkKareye(OynaticiPaneli* panel, const QString& adres,
                                           const std::function<void()>& tetik, std::optional<double>* istekMs,
                                           Dizi* islemci) {
        const double islemciOnce = isParcacigiMs();
        QElapsedTimer t;
        t.start();
        const IstekSaati istek(panel, adres, t);
        tetik();
        if (!bekle([&] { return panel->kanal() && panel->kanal()->adres() == adres && panel->basladi(); })) {
            return std::nullopt;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (istekMs) {
            *istekMs = istek.ms();
        }
        if (islemci) {
            islemci->ekle(isParcacigiMs() - islemciOnce);
        }
        return ms;
    }

private:
    QWidget& _pencere;
    PanelOrtami _ortam;
    std::unique_ptr<OynaticiPaneli> _panel;
    std::unique_ptr<BolumEkrani> _bolum;
};

// --- the command-line player, driven over its JSON socket --------------------------------------

class KomutSatiri {
public:
    bool baslat() {
        _soketYolu = _klasor.filePath("mpv.sock");
        _surec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _surec.start(
            "mpv",
            {"--no-config", "--idle=yes", "--force-window=immediate", "--really-quiet",
             "--input-ipc-server=" + _soketYolu, "--vo=gpu", "--gpu-api=opengl",
             // the virtual display has only the software renderer, as the panel has
             "--gpu-sw=yes", "--ao=null", "--hwdec=auto-safe",
             QStringLiteral("--demuxer-max-bytes=%1MiB").arg(arabellekMiB),
             QStringLiteral("--demuxer-max-back-bytes=%1MiB").arg(arabellekMiB),
             QStringLiteral("--geometry=%1x%2+0+0").arg(pencereBoyutu.width()).arg(pencereBoyutu.height())});
        if (!_surec.waitForStarted(10000)) {
            return false;
        }
        const bool baglandi = bekle(
            [&] {
                _soket.connectToServer(_soketYolu);
                if (_soket.waitForConnected(50)) {
                    return true;
                }
                QThread::msleep(20);
                return false;
            },
            20s);
        dolan(300ms);
        return baglandi;
    }
    ~KomutSatiri() {
        if (_soket.state() == QLocalSocket::ConnectedState) {
            _gonder({"quit"});
            _soket.waitForBytesWritten(1000);
        }
        if (!_surec.waitForFinished(5000)) {
            _surec.kill();
            _surec.waitForFinished(5000);
        }
    }
    qint64 pid() const { return _surec.processId(); }

    std::optional<double> ac(const QString& adres) {
        QElapsedTimer t;
        t.start();
        _gonder({"loadfile", adres, "replace"});
        bool yuklendi = false;
        while (t.elapsed() < 20000 && _surec.state() == QProcess::Running) {
            const QString olay = _olay();
            if (olay == "file-loaded") {
                yuklendi = true;
            } else if (yuklendi && (olay == "video-reconfig" || olay == "playback-restart")) {
                return double(t.nsecsElapsed()) / 1e6;
            }
        }
        return std::nullopt;
    }
    // Reads what the player says for a while, so that its socket never fills.
    void oynasin(std::chrono::milliseconds sure) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < sure.count()) {
            _olay();
        }
    }

private:
    void _gonder(const QJsonArray& komut) {
        _soket.write(QJsonDocument(QJsonObject{{"command", komut}}).toJson(QJsonDocument::Compact) + "\n");
        _soket.flush();
    }
    // The name of the next event, or empty after a short wait without one.
    QString _olay() {
        while (!_soket.canReadLine()) {
            if (!_soket.waitForReadyRead(20)) {
                return {};
            }
        }
        return QJsonDocument::fromJson(_soket.readLine()).object().value("event").toString();
    }

    QTemporaryDir _klasor;
    QString _soketYolu;
    QProcess _surec;
    QLocalSocket _soket;
};

// --- figures -----------------------------------------------------------------------------------

void satir(const char* olcu, const Dizi& biz, const Dizi& o, const QString& hedef, bool tuttu) {
    std::printf("| %s | %s | %s | %s | %s |\n", olcu, qPrintable(biz.metin()), qPrintable(o.metin()),
                qPrintable(hedef), tuttu ? "met" : "missed");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sunucu") {
        QCoreApplication uygulama(argc, argv);
        return sunucuCalistir(QString::fromLocal8Bit(argv[2]));
    }
    QApplication uygulama(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the player library needs C number formatting
    const int tekrar = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString ilkYuk = yuk();

    QTemporaryDir klasor;
    std::fprintf(stderr, "making the media...\n");
    if (!medyaYap(QDir(klasor.path()))) {
        std::fprintf(stderr, "ffmpeg could not make the media\n");
        return 1;
    }
    QProcess sunucu;
    sunucu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sunucu.start(QCoreApplication::applicationFilePath(), {"--sunucu", klasor.path()});
    if (!sunucu.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const QString taban = QStringLiteral("http://127.0.0.1:%1").arg(sunucu.readLine().trimmed().toInt());
    const QString kanalA = taban + "/kanal-a.m3u8", kanalB = taban + "/kanal-b.m3u8";
    const QString film = taban + "/medya/film.mp4", klip = taban + "/medya/klip1080.mp4";

    QWidget pencere;
    pencere.resize(pencereBoyutu);
    pencere.show();
    BizimTaraf biz(pencere);
    dolan(1s);
    const double yalinBellek = rssMiB(QCoreApplication::applicationPid());
    // As the app does once its home screen has shown its counts
    // (`sonrakiKaredenSonraOynaticiyiHazirla`): the player library, then the OpenGL driver, loaded
    // on a worker before any panel is made.
    std::atomic<bool> yuklendi = false;
    arkaPlanHavuzu().start([&yuklendi] {
        mpvIslevleri();
        VideoGorunumu::surucuyuYukle();
        yuklendi = true;
    });
    bekle([&] { return yuklendi.load(); });
    const double tabanBellek = rssMiB(QCoreApplication::applicationPid());

    // Memory first, before this process has made any panel (the first one loads the OpenGL driver,
    // which later panels share), once the film has played long enough to fill the buffer. The
    // window is drawn without OpenGL, as the app's is.
    // With --bellek, where it went, mapping by mapping.
    const bool dokum = QCoreApplication::arguments().contains(QStringLiteral("--bellek"));
    const qint64 bizPid = QCoreApplication::applicationPid();
    const auto bizTaban = dokum ? bellekHaritasi(bizPid) : std::map<QString, Yerlesik>();
    biz.panelAc();
    const double bizBos = rssMiB(bizPid) - tabanBellek;
    const auto bizBosHarita = dokum ? bellekHaritasi(bizPid) : std::map<QString, Yerlesik>();
    biz.ac(kanal("f", Bolum::film, film));
    dolan(8s);
    const double bizDolu = rssMiB(bizPid) - tabanBellek;
    if (dokum) {
        const auto bizDoluHarita = bellekHaritasi(bizPid);
        bellekFarki("Zarvo, the panel made, before its first open", bizTaban, bizBosHarita);
        bellekFarki("Zarvo, then the film playing 8 s", bizBosHarita, bizDoluHarita);
    }
    biz.panelKapat();
    double oBos = 0, oDolu = 0;
    {
        KomutSatiri o;
        if (!o.baslat()) {
            std::fprintf(stderr, "mpv did not start\n");
            return 1;
        }
        oBos = rssMiB(o.pid());
        const auto oBosHarita = dokum ? bellekHaritasi(o.pid()) : std::map<QString, Yerlesik>();
        o.ac(film);
        o.oynasin(8s);
        oDolu = rssMiB(o.pid());
        if (dokum) {
            bellekFarki("mpv, before its first open", {}, oBosHarita);
            bellekFarki("mpv, then the film playing 8 s", oBosHarita, bellekHaritasi(o.pid()));
        }
    }

    const auto bellekYaz = [&] {
        std::printf(
            "\nresident memory with the film playing: Zarvo, one panel above the process without one, "
            "%.0f MiB (%.0f MiB before its first open); goal under 150 MiB: %s\n",
            bizDolu, bizBos, bizDolu < 150 ? "met" : "missed");
        std::printf(
            "the player library and the OpenGL driver, loaded before any panel as the app does: %.0f MiB\n",
            tabanBellek - yalinBellek);
        std::printf("Zarvo, its whole process: %.0f MiB (%.0f MiB before its first open)\n",
                    tabanBellek + bizDolu, tabanBellek + bizBos);
        std::printf("mpv, its whole process: %.0f MiB (%.0f MiB before its first open)\n", oDolu, oBos);
    };
    if (dokum) {
        bellekYaz();
        sunucu.closeWriteChannel();
        sunucu.waitForFinished(5000);
        return 0;
    }

    std::fprintf(stderr, "writing the section of %d entries...\n", bolumGirisleri);
    biz.bolumuYaz(kanal("a", Bolum::canli, kanalA), kanal("b", Bolum::canli, kanalB));
    Dizi bizHls, oHls, bizGecis, oGecis, bizFilm, oFilm, bizCpu, oCpu, bizTusGecis, bizGecisIstek,
        bizTusIstek, bizGecisIslemci, bizTusIslemci;
    for (int i = 0; i < tekrar; ++i) {
        std::fprintf(stderr, "round %d of %d\n", i + 1, tekrar);
        biz.panelAc();
        bizHls.ekle(biz.ac(kanal("a", Bolum::canli, kanalA)));
        dolan(2s);
        std::optional<double> istek;
        bizGecis.ekle(biz.ac(kanal("b", Bolum::canli, kanalB), &istek, &bizGecisIslemci));
        bizGecisIstek.ekle(istek);
        dolan(1s);
        biz.panelKapat();
        biz.bolumAc();
        biz.satirdaGiris(0);
        dolan(2s);
        bizTusGecis.ekle(biz.satirdaGiris(1, &istek, &bizTusIslemci));
        bizTusIstek.ekle(istek);
        dolan(1s);
        biz.bolumKapat();
        biz.panelAc();
        bizFilm.ekle(biz.ac(kanal("f", Bolum::film, film)));
        dolan(1s);
        biz.panelKapat();

        {
            KomutSatiri o;
            if (!o.baslat()) {
                std::fprintf(stderr, "mpv did not start\n");
                return 1;
            }
            oHls.ekle(o.ac(kanalA));
            o.oynasin(2s);
            oGecis.ekle(o.ac(kanalB));
            o.oynasin(1s);
        }
        {
            KomutSatiri o;
            if (!o.baslat()) {
                std::fprintf(stderr, "mpv did not start\n");
                return 1;
            }
            oFilm.ekle(o.ac(film));
            o.oynasin(1s);
        }
    }
    // CPU while the 1080p clip plays, twice each, in turns.
    for (int i = 0; i < 2; ++i) {
        biz.panelAc();
        if (biz.ac(kanal("k", Bolum::film, klip))) {
            dolan(std::chrono::milliseconds(isinmaMs));
            const double once = cpuMs(QCoreApplication::applicationPid());
            dolan(std::chrono::milliseconds(olcumMs));
            bizCpu.ekle((cpuMs(QCoreApplication::applicationPid()) - once) * 100.0 / olcumMs);
        }
        biz.panelKapat();
        KomutSatiri o;
        o.baslat();
        if (o.ac(klip)) {
            o.oynasin(std::chrono::milliseconds(isinmaMs));
            const double once = cpuMs(o.pid());
            o.oynasin(std::chrono::milliseconds(olcumMs));
            oCpu.ekle((cpuMs(o.pid()) - once) * 100.0 / olcumMs);
        }
    }
    sunucu.closeWriteChannel();
    sunucu.waitForFinished(5000);

    std::printf("load average %s at the start, %s at the end; %d rounds; median (each round)\n\n",
                qPrintable(ilkYuk), qPrintable(yuk()), tekrar);
    std::printf("| measure | Zarvo | mpv | goal | |\n|---|---|---|---|---|\n");
    satir("open to first frame, live HLS (ms)", bizHls, oHls,
          QStringLiteral("≤ %1").arg(oHls.ortanca() * 1.2 + 50, 0, 'f', 0),
          bizHls.ortanca() <= oHls.ortanca() * 1.2 + 50);
    satir("open to first frame, film (ms)", bizFilm, oFilm,
          QStringLiteral("≤ %1").arg(oFilm.ortanca() * 1.2 + 50, 0, 'f', 0),
          bizFilm.ortanca() <= oFilm.ortanca() * 1.2 + 50);
    satir("switch between two channels (ms)", bizGecis, oGecis,
          QStringLiteral("≤ %1").arg(oGecis.ortanca() * 1.2, 0, 'f', 0),
          bizGecis.ortanca() <= oGecis.ortanca() * 1.2);
    std::printf("| of which to the player's open request (ms) | %s | | | |\n",
                qPrintable(bizGecisIstek.metin()));
    std::printf("| the user-interface thread's processor time in it (ms) | %s | | | |\n",
                qPrintable(bizGecisIslemci.metin()));
    satir("switch by Return on a row of a section of 300,000 entries (ms)", bizTusGecis, oGecis,
          QStringLiteral("≤ %1").arg(oGecis.ortanca(), 0, 'f', 0), bizTusGecis.ortanca() <= oGecis.ortanca());
    std::printf("| of which to the player's open request (ms) | %s | | | |\n",
                qPrintable(bizTusIstek.metin()));
    std::printf("| the user-interface thread's processor time in it (ms) | %s | | | |\n",
                qPrintable(bizTusIslemci.metin()));
    satir("CPU while playing 1080p30 (% of a core)", bizCpu, oCpu,
          QStringLiteral("≤ %1").arg(oCpu.ortanca() * 1.3, 0, 'f', 0),
          bizCpu.ortanca() <= oCpu.ortanca() * 1.3);
    bellekYaz();
    return 0;
}
