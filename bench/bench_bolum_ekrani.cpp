// The section screen over a catalog of 300,000 live entries: the first page shown, scrolling to
// row 50,000, a search typed letter by letter, each with the longest stall of the user-interface
// thread, and the resident memory once the whole section was scrolled. A small program, not a
// Google Benchmark: every figure is one pass through what a user does.

#include "app/arayuz/simge.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/bolum_ekrani.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "app/veri/tercihler.h"
#include "bench/canli_bolumu.h"
#include "bench/durma_olcer.h"
#include "bench/tepe_bellek.h"
#include "platform/ag.h"
#include "platform/yigin.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_katalog_servisi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>

using namespace zarvo;

namespace {

constexpr int girisSayisi = 300000;

template <typename T> void bitir(QCoro::Task<T>&& gorev) {
    bool bitti = false;
    auto sarmal = [&](QCoro::Task<T> g) -> QCoro::Task<> {
        co_await std::move(g);
        bitti = true;
    };
    auto calisan = sarmal(std::move(gorev));
    while (!bitti) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void bekle(const std::function<bool()>& kosul) {
    while (!kosul()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

// Resident memory now, in megabytes.
double yerlesikMb() {
    FILE* dosya = std::fopen("/proc/self/statm", "r");
    long sayfalar = 0, yerlesik = 0;
    if (dosya) {
        if (std::fscanf(dosya, "%ld %ld", &sayfalar, &yerlesik) != 2) {
            yerlesik = 0;
        }
        std::fclose(dosya);
    }
    return double(yerlesik) * 4096 / (1024 * 1024);
}

void yaz(const char* ad, double ms, double durma) {
    std::printf("%-40s %9.1f ms   longest stall %6.1f ms\n", ad, ms, durma);
}

double isParcacigiMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// With --izle: every top-level event on the user-interface thread that took longer than 8 ms,
// with its processor time beside its wall time (the difference is time the thread waited for a
// processor on a loaded machine).
class IzlenenUygulama : public QApplication {
public:
    using QApplication::QApplication;
    bool izle = false;

    bool notify(QObject* alici, QEvent* olay) override {
        if (!izle || _derinlik > 0) {
            return QApplication::notify(alici, olay);
        }
        ++_derinlik;
        const double islemci = isParcacigiMs();
        if (_arada.isValid() && _arada.nsecsElapsed() > 8'000'000) {
            // Between two events: the program's own calls, or the thread off a processor.
            timespec simdi{};
            clock_gettime(CLOCK_MONOTONIC, &simdi);
            std::printf("    between events: %.1f ms wall, %.1f ms processor, ending at %ld.%06ld s\n",
                        double(_arada.nsecsElapsed()) / 1e6, islemci - _aradaIslemci, long(simdi.tv_sec),
                        long(simdi.tv_nsec / 1000));
        }
        QElapsedTimer sure;
        sure.start();
        const int tur = olay->type();
        const QByteArray sinif = alici->metaObject()->className();
        const bool sonuc = QApplication::notify(alici, olay);
        --_derinlik;
        const double ms = double(sure.nsecsElapsed()) / 1e6;
        if (ms > 8) {
            std::printf("    event %d to %s: %.1f ms wall, %.1f ms processor\n", tur, sinif.constData(), ms,
                        isParcacigiMs() - islemci);
        }
        _arada.start();
        _aradaIslemci = isParcacigiMs();
        return sonuc;
    }

private:
    int _derinlik = 0;
    QElapsedTimer _arada;
    double _aradaIslemci = 0;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kucukBloklariHemenBirlestir(); // as the app entry does
    IzlenenUygulama uygulama(argc, argv);
    uygulama.izle = QCoreApplication::arguments().contains(QStringLiteral("--izle"));
    Sozluk::ata(lookupMetin(u"en"));
    QTemporaryDir klasor;
    test::DenemeKatalogServisi katalog(klasor.filePath(QStringLiteral("db")));
    Tercihler tercihler(std::make_shared<test::BellekGuvenliDepo>(), [&] {
        return std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("t.ini")));
    });
    bitir(tercihler.yukle());
    const CalmaListesi liste{.kimlik = QStringLiteral("L1"),
                             .adres = QStringLiteral("http://127.0.0.1:1/yok.m3u")};
    bitir(katalog.yerelKatalog().bolumuYaz(liste.kimlik, Bolum::canli, bench::canliBolumu(girisSayisi)));
    // The generated entries are freed; handing their memory back leaves the resident figures
    // below to the screen (and the catalog), not to the program that made the data.
    malloc_trim(0);
    GorselYukleyici yukleyici(std::make_shared<AgIstemcisi>(), QString());
    std::printf("catalog of %d live entries written; resident %.0f MB\n", girisSayisi, yerlesikMb());

    // In the app the section opens inside the window that showed the home screen, which has
    // paid for its backing store, the font database and the icon font. With --ilk-pencere the
    // section screen is the process's first window instead and pays for them itself.
    const bool ilkPencere = QCoreApplication::arguments().contains(QStringLiteral("--ilk-pencere"));
    QWidget pencere;
    if (!ilkPencere) {
        pencere.resize(680, 900);
        auto* dugme = new QToolButton(&pencere);
        dugme->setIcon(simge(QStringLiteral("search"), Qt::white));
        new QLabel(QStringLiteral("Kanal 000001 HD"), &pencere);
        pencere.show();
        bekle([&] { return pencere.windowHandle() && pencere.windowHandle()->isExposed(); });
        QCoreApplication::processEvents(); // its first frame is drawn on the exposure
    }
    // A body narrower than 700: no player pane, so the figures are the list's own.
    auto ekran = std::make_unique<BolumEkrani>(
        BolumEkraniGirdileri{.bolum = Bolum::canli,
                             .baslik = QStringLiteral("Live TV"),
                             .ortam = {.liste = liste, .katalog = &katalog, .tercihler = &tercihler}},
        nullptr, ilkPencere ? nullptr : &pencere, &yukleyici);
    BolumEkraniDurumu& durum = ekran->durum();
    {
        const bench::DurmaOlcer olcer;
        QElapsedTimer sure;
        sure.start();
        ekran->setGeometry(0, 0, 680, 900);
        ekran->show();
        bekle([&] { return durum.kanallar().size() >= 100 && !durum.yukleniyor(); });
        ekran->repaint();
        yaz("open to first page shown", double(sure.nsecsElapsed()) / 1e6, olcer.enUzunMs());
    }
    QAbstractItemView* liste_ = ekran->girisler();
    QScrollBar* kaydirma = liste_->verticalScrollBar();
    {
        const bench::DurmaOlcer olcer;
        QElapsedTimer sure;
        sure.start();
        // As a user dragging to the end again and again: every drag near the end reads a page.
        while (durum.kanallar().size() <= 50000) {
            kaydirma->setValue(kaydirma->maximum());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        liste_->scrollTo(durum.model().index(50000), QAbstractItemView::PositionAtTop);
        ekran->repaint();
        yaz("scroll to row 50,000", double(sure.nsecsElapsed()) / 1e6, olcer.enUzunMs());
    }
    {
        ekran->aramaDugmesi()->click();
        const bench::DurmaOlcer olcer;
        QElapsedTimer sure;
        const QString metin = QStringLiteral("Kanal 123456");
        for (int i = 1; i <= metin.size(); ++i) {
            ekran->aramaAlani()->setText(metin.left(i));
            QElapsedTimer arasi;
            arasi.start();
            while (arasi.elapsed() < 120) { // typing speed: a letter every 120 ms
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        }
        sure.start();
        const int nesil = durum.nesil();
        bekle([&] { return durum.nesil() > nesil && durum.bitti() && !durum.yukleniyor(); });
        ekran->repaint();
        yaz("search typed, last letter to result", double(sure.nsecsElapsed()) / 1e6, olcer.enUzunMs());
        std::printf("  (%lld entries found; the 300 ms pause is part of the figure)\n",
                    static_cast<long long>(durum.kanallar().size()));
        ekran->aramaDugmesi()->click();
        bekle([&] { return durum.kanallar().size() >= 100 && !durum.yukleniyor(); });
    }
    {
        const bench::DurmaOlcer olcer;
        QElapsedTimer sure;
        sure.start();
        while (!durum.bitti()) {
            kaydirma->setValue(kaydirma->maximum());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        ekran->repaint();
        yaz("scroll the whole section", double(sure.nsecsElapsed()) / 1e6, olcer.enUzunMs());
        std::printf("  resident after the whole section: %.0f MB (peak %ld MB)\n", yerlesikMb(),
                    bench::tepeBellekKb() / 1024);
    }
    return 0;
}
