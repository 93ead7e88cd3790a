// zarvo.exe of the build under wine, against the doubles of the engine library and the plug-ins:
// what the doubles recorded of the runner's calls, and the main window's rectangle, style, focus
// and visibility as the engine double saw them after each step of its scenario.
#include "motor/veri_klasoru.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zarvo {
namespace test_windows_runner {

// One run's settings. By default a 1920x1080 screen at 96 dpi, with the single step "kapat", so
// the window closes right after its first frame.
struct Calistirma {
    std::string ekran = "1920x1080";
    int dpi = 96;
    std::vector<std::string> senaryo = {"kapat"};
    QStringList argumanlar;
    bool veriVar = true;
    std::string hata; // ZARVO_SAHTE_HATA
};

using Durum = std::map<std::string, std::string>;

// The lines of one step: from "adim X" to its "durum X", which holds the window's state after it.
struct Adim {
    // The step's text after "adim "; "baslangic" for the entry that gathers the lines before any
    // step.
    std::string ad;
    // Every line between the step's "adim" line and its "durum" line, neither of them included.
    std::vector<std::string> satirlar;
    Durum durum;

    // Exact match, while onekliVar checks prefixes, for lines that carry pointers or counts.
    bool icerir(const std::string& satir) const {
        return std::find(satirlar.begin(), satirlar.end(), satir) != satirlar.end();
    }
    bool onekliVar(const std::string& onek) const {
        return std::any_of(satirlar.begin(), satirlar.end(),
                           [&](const auto& s) { return s.starts_with(onek); });
    }
};

struct Sonuc {
    // Stays -1 when the process did not exit normally (crashed or killed).
    int cikisKodu = -1;
    std::string hataCiktisi;
    // Every non-empty, trimmed line of the record, in order.
    std::vector<std::string> kayit;
    // What came before the first step (start-up and first frame), then each step.
    std::vector<Adim> adimlar;

    // `i` counts steps from 0; the +1 skips the "baslangic" entry, and at() throws when the step
    // never ran.
    const Adim& adim(std::size_t i) const { return adimlar.at(i + 1); }
    // The window's state at a named point before the steps: "kare_istegi", "kare_oncesi", "kare".
    Durum durum(const std::string& ad) const {
        // Returns the first matching line; an empty Durum when the point was never reached, so
        // at() on it throws while operator[] gives "".
        for (const auto& satir : kayit) {
            if (satir.starts_with("durum " + ad + " ")) {
                return durumCoz(satir);
            }
        }
        return {};
    }
    bool icerir(const std::string& satir) const {
        return std::find(kayit.begin(), kayit.end(), satir) != kayit.end();
    }
    // The first line that starts with `onek`, or nothing.
    std::string satir(const std::string& onek) const {
        for (const auto& s : kayit) {
            if (s.starts_with(onek)) {
                return s;
            }
        }
        return {};
    }

    // Splits on whitespace and keeps only tokens holding "=", split at the first one: "durum kare
    // pencere=10,10,1290,730 gorunur=1" gives pencere and gorunur, while "durum" and the step's
    // own words are dropped.
    static Durum durumCoz(const std::string& satir) {
        Durum durum;
        std::istringstream okur(satir);
        for (std::string parca; okur >> parca;) {
            if (auto esit = parca.find('='); esit != std::string::npos) {
                durum[parca.substr(0, esit)] = parca.substr(esit + 1);
            }
        }
        return durum;
    }
};

// Builds a folder with zarvo.exe, every double DLL, empty data files and the scenario, runs it
// through the wine script, and splits the record the doubles wrote into steps.
Sonuc calistir(const Calistirma& c) {
    QTemporaryDir klasor;
    QDir kok(klasor.path());
    QFile::copy(WINDOWS_PROGRAMI, kok.filePath("zarvo.exe"));
    for (const QString& kitaplik : QDir(SAHTE_KITAPLIKLAR).entryList({"*.dll"}, QDir::Files)) {
        QFile::copy(QDir(SAHTE_KITAPLIKLAR).filePath(kitaplik), kok.filePath(kitaplik));
    }
    if (c.veriVar) {
        const QString veri = veri_klasoru::ad;
        kok.mkpath(veri + "/" + veri_klasoru::varlikKlasoru);
        // Empty files are enough: the engine double only checks that they exist.
        for (const char* dosya : {veri_klasoru::icuVerisi, veri_klasoru::uygulamaKodu}) {
            QFile f(kok.filePath(veri + "/" + dosya));
            f.open(QIODevice::WriteOnly);
        }
    }
    // One step per line, as senaryoyuOku and adimiOynat read them.
    QFile senaryo(kok.filePath("senaryo.txt"));
    senaryo.open(QIODevice::WriteOnly);
    for (const auto& adim : c.senaryo) {
        senaryo.write((adim + "\n").c_str());
    }
    senaryo.close();

    QProcess surec;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    // wine's drive Z: is the root of the file system.
    ortam.insert("ZARVO_SAHTE_KAYIT", "Z:" + kok.filePath("kayit.txt"));
    ortam.insert("ZARVO_SAHTE_SENARYO", "Z:" + kok.filePath("senaryo.txt"));
    if (!c.hata.empty()) {
        ortam.insert("ZARVO_SAHTE_HATA", QString::fromStdString(c.hata));
    }
    surec.setProcessEnvironment(ortam);
    // The script gets "calistir", the screen size, the dpi and the folder; the program's own
    // arguments follow.
    surec.start("sh", QStringList{WINE_BETIGI, "calistir", QString::fromStdString(c.ekran),
                                  QString::number(c.dpi), kok.path()} +
                          c.argumanlar);
    // Generous: wine starts its server and desktop on a loaded machine first.
    EXPECT_TRUE(surec.waitForFinished(240'000)) << "zarvo.exe did not end";
    Sonuc sonuc;
    sonuc.cikisKodu = surec.exitStatus() == QProcess::NormalExit ? surec.exitCode() : -1;
    sonuc.hataCiktisi = surec.readAllStandardError().toStdString();

    QFile kayit(kok.filePath("kayit.txt"));
    kayit.open(QIODevice::ReadOnly);
    // The first entry gathers what comes before any step: start-up, the frame request and the
    // first frame.
    sonuc.adimlar.push_back({"baslangic", {}, {}});
    for (const QByteArray& ham : kayit.readAll().split('\n')) {
        std::string satir = ham.trimmed().toStdString();
        if (satir.empty()) {
            continue;
        }
        sonuc.kayit.push_back(satir);
        // 5 is the length of "adim ".
        if (satir.starts_with("adim ")) {
            sonuc.adimlar.push_back({satir.substr(5), {}, {}});
        } else if (sonuc.adimlar.size() > 1 && satir.starts_with("durum " + sonuc.adimlar.back().ad)) {
            sonuc.adimlar.back().durum = Sonuc::durumCoz(satir);
        } else {
            sonuc.adimlar.back().satirlar.push_back(satir);
        }
    }
    // One entry per scenario step plus the first one; a step missing here means the run stopped
    // early.
    EXPECT_EQ(sonuc.adimlar.size(), c.senaryo.size() + 1) << "not every step ran:\n" << sonuc.hataCiktisi;
    return sonuc;
}

std::string dikdortgen(int x, int y, int genislik, int yukseklik) {
    // Turns x, y, width and height into the left,top,right,bottom form durumYaz writes: (10, 10,
    // 1280, 720) gives "10,10,1290,730".
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + genislik) + "," +
           std::to_string(y + yukseklik);
}

unsigned long onaltilik(const std::string& metin) {
    return std::stoul(metin, nullptr, 16);
}

// The view covers the client area of the main window.
void gorunumIstemciyiKaplar(const Durum& d) {
    // istemci holds the client area's right,bottom, e.g. "1280,720", so the view must read
    // "0,0,1280,720" in client coordinates.
    EXPECT_EQ(d.at("gorunum"), "0,0," + d.at("istemci"));
    EXPECT_EQ(d.at("ebeveyn"), "ana");
}

// The steps of a table's rows, then the window closed.
template <class Satir, std::size_t N> std::vector<std::string> tablonunAdimlari(const Satir (&tablo)[N]) {
    // Row i of the table becomes step i, so s.adim(i) lines up with the row; the closing "kapat"
    // ends the run.
    std::vector<std::string> adimlar;
    for (const auto& satir : tablo) {
        adimlar.push_back(satir.adim);
    }
    adimlar.push_back("kapat");
    return adimlar;
}

constexpr unsigned long gorunurBiti = 0x10000000;          // WS_VISIBLE
constexpr unsigned long tamEkranSilinen = 0x01C40000;      // WS_MAXIMIZE, WS_CAPTION, WS_THICKFRAME
constexpr unsigned long tamEkranGenisSilinen = 0x00020301; // the dialog, window, client and static edges

TEST(WindowsRunner, BaslangicSirasi) {
    Calistirma c;
    // "iki uc" is one argument holding a space; the record must show it as [bir|iki uc].
    c.argumanlar = {"bir", "iki uc"};
    Sonuc s = calistir(c);
    ASSERT_EQ(s.cikisKodu, 0) << s.hataCiktisi;

    // The acts of start-up in their order; the getters and the messages offered are left out.
    std::vector<std::string> sira;
    std::map<std::string, std::string> kaydedici;
    // Reads the first three words of each line. For an engine line `ad` is the plug-in name; for a
    // plug-in line it is the function name; both keep the "kaydedici=..." text in the same map.
    for (const auto& satir : s.kayit) {
        std::istringstream okur(satir);
        std::string islev, ad, deger;
        okur >> islev >> ad >> deger;
        if (islev == "ZmMotorEklentiKaydedicisi") {
            kaydedici[ad] = deger;
            sira.push_back(islev + " " + ad);
        } else if (islev == "eklenti") {
            sira.push_back(islev + " " + ad);
            kaydedici[ad] = deger;
        } else if (islev == "ZmUlakIsleyiciAta") {
            sira.push_back(islev + " " + ad + " " + deger);
        } else if (islev.starts_with("Zm") && islev != "ZmDenetleyicininMotoru" &&
                   islev != "ZmDenetleyicininGorunumu" && islev != "ZmDenetleyiciMesajSun") {
            sira.push_back(islev);
        }
        // Stops at the first redraw, so the scenario and shutdown lines stay out of the order.
        if (islev == "ZmDenetleyiciYenidenCiz") {
            break;
        }
    }
    const std::vector<std::pair<const char*, const char*>> eklentiler = {
        {"baglanti", "ZarvoBaglantiEklentisiniKaydet"},
        {"guvenli_depo", "ZarvoGuvenliDepoEklentisiniKaydet"},
        {"video_kitapliklari", "ZarvoVideoKitapliklariEklentisiniKaydet"},
        {"video_cikisi", "ZarvoVideoCikisiEklentisiniKaydet"},
        {"paylasim", "ZarvoPaylasimEklentisiniKaydet"},
        {"url_acici", "ZarvoUrlAciciEklentisiniKaydet"},
    };
    // The monitor's dpi comes first, then the engine, then the controller; each registrar is
    // fetched right before its plug-in registers, and the channel handler is set before the view's
    // handle is taken and the frame asked for.
    std::vector<std::string> beklenen = {"ZmMonitorDpi", "ZmMotorOlustur", "ZmGorunumDenetleyicisiOlustur"};
    for (const auto& [ad, islev] : eklentiler) {
        beklenen.push_back(std::string("ZmMotorEklentiKaydedicisi ") + ad);
        beklenen.push_back(std::string("eklenti ") + islev);
    }
    beklenen.insert(beklenen.end(),
                    {"ZmMotorUlagi", "ZmUlakIsleyiciAta zarvoapp/pencere ata", "ZmGorunumPencereTutamaci",
                     "ZmMotorSonrakiKareyiBildir", "ZmDenetleyiciYenidenCiz"});
    EXPECT_EQ(sira, beklenen);
    // Each plug-in library got the registrar of its own name.
    for (const auto& [ad, islev] : eklentiler) {
        // Both sides write "kaydedici=%p", so equal text means the plug-in got exactly the
        // registrar made for its name.
        EXPECT_EQ(kaydedici[islev], kaydedici[ad]) << ad;
    }

    // boyut=1 means the size the runner passed equals the double's sizeof; the data paths are
    // relative, with backslashes.
    EXPECT_TRUE(
        s.icerir("ZmMotorOlustur boyut=1 varlik=data\\varliklar icu=data\\icudtl.dat kod=data\\app.so "
                 "argumanlar=[bir|iki uc]"));
    // The controller has the client area's size; the view is its child, with the focus, before
    // the frame is asked for.
    const Durum istek = s.durum("kare_istegi");
    // For istemci "1280,720", the expected line is "ZmGorunumDenetleyicisiOlustur 1280 720
    // istemci=1280,720 motor=1 gorunur=0".
    const std::string istemci = istek.at("istemci");
    EXPECT_TRUE(s.icerir("ZmGorunumDenetleyicisiOlustur " +
                         std::string(istemci).replace(istemci.find(','), 1, " ") + " istemci=" + istemci +
                         " motor=1 gorunur=0"));
    gorunumIstemciyiKaplar(istek);
    EXPECT_EQ(istek.at("odak"), "gorunum");
    EXPECT_FALSE(s.icerir("ZmCiktiAkislariniEsitle")) << "started without a debugger, no console is made";
}

TEST(WindowsRunner, DpiYerlesimi) {
    struct Durum_ {
        int dpi;
        const char* ekran;
        std::string pencere;
    };
    // Each row scales the window's first place and size by dpi / 96: at 120 dpi that is 1.25, so
    // 10 gives 12.5, shown as 12, and 1280 gives 1600. On the 1080-pixel-wide screen at 144 dpi
    // the width is 1080 - 2 × 15 = 1050.
    const Durum_ durumlar[] = {
        {96, "2560x1440", dikdortgen(10, 10, 1280, 720)},
        {120, "2560x1440", dikdortgen(12, 12, 1600, 900)}, // 12.5 truncated
        {144, "2560x1440", dikdortgen(15, 15, 1920, 1080)},
        // A screen narrower than the window: it keeps inside, as far from the right edge as from the left.
        {144, "1080x1920", dikdortgen(15, 15, 1050, 1080)},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.dpi) + " dpi on " + d.ekran);
        Calistirma c;
        c.dpi = d.dpi;
        c.ekran = d.ekran;
        Sonuc s = calistir(c);
        EXPECT_EQ(s.cikisKodu, 0) << s.hataCiktisi;
        EXPECT_TRUE(s.icerir("ZmMonitorDpi " + std::to_string(d.dpi)));
        // durum() returns a copy, so operator[] can be used; a missing state gives "" and fails
        // the comparison instead of throwing.
        EXPECT_EQ(s.durum("kare")["pencere"], d.pencere);
    }
}

TEST(WindowsRunner, IlkKareyeKadarGizli) {
    Sonuc s = calistir({});
    ASSERT_EQ(s.cikisKodu, 0) << s.hataCiktisi;
    EXPECT_TRUE(s.satir("ZmGorunumDenetleyicisiOlustur ").ends_with(" gorunur=0"));
    // Neither at the frame request nor just before the frame is the window visible, by
    // IsWindowVisible or by its WS_VISIBLE style bit.
    for (const char* an : {"kare_istegi", "kare_oncesi"}) {
        const Durum d = s.durum(an);
        EXPECT_EQ(d.at("gorunur"), "0") << an;
        EXPECT_EQ(onaltilik(d.at("stil")) & gorunurBiti, 0u) << an;
    }
    const Durum kare = s.durum("kare");
    EXPECT_EQ(kare.at("gorunur"), "1");
    EXPECT_EQ(kare.at("buyuk"), "0");
    gorunumIstemciyiKaplar(kare);
}

TEST(WindowsRunner, PencereKanali) {
    enum Pencere { normal, tamEkran };
    struct Cagri {
        const char* adim;
        const char* yanit;
        Pencere sonra;
    };
    // Each row gives the step, its reply line and the window's mode after it. Reading down:
    // {acik:1} leaves full screen, a null argument enters it, [true] leaves, {} enters, and a bare
    // true leaves again, each a toggle.
    const Cagri cagrilar[] = {
        {"kanal tamEkranMi", "yanit tamEkranMi basari false", normal},
        {"kanal tamEkran {acik:false}", "yanit tamEkran basari null", normal},
        {"kanal tamEkran {acik:true}", "yanit tamEkran basari null", tamEkran},
        {"kanal tamEkran {acik:true}", "yanit tamEkran basari null", tamEkran},
        {"kanal tamEkranMi", "yanit tamEkranMi basari true", tamEkran},
        // An argument that is not a map holding a true/false "acik" toggles, whatever it holds.
        {"kanal tamEkran {acik:1}", "yanit tamEkran basari null", normal},
        {"kanal tamEkran", "yanit tamEkran basari null", tamEkran},
        {"kanal tamEkran [true]", "yanit tamEkran basari null", normal},
        {"kanal tamEkran {}", "yanit tamEkran basari null", tamEkran},
        {"kanal tamEkran true", "yanit tamEkran basari null", normal},
        {"kanal tamEkranMi", "yanit tamEkranMi basari false", normal},
        {"kanal pencereyiKapat", "yanit pencereyiKapat uygulanmadi", normal},
    };
    Calistirma c;
    c.senaryo = tablonunAdimlari(cagrilar);
    Sonuc s = calistir(c);
    ASSERT_EQ(s.cikisKodu, 0) << s.hataCiktisi;

    // The state at the first frame is the reference for every step that should end in the normal
    // mode.
    const Durum once = s.durum("kare");
    const unsigned long stil = onaltilik(once.at("stil")), genis = onaltilik(once.at("genis"));
    for (std::size_t i = 0; i < std::size(cagrilar); ++i) {
        const auto& cagri = cagrilar[i];
        SCOPED_TRACE(std::to_string(i) + ": " + cagri.adim);
        const Adim& a = s.adim(i);
        EXPECT_TRUE(a.icerir(cagri.yanit));
        if (cagri.sonra == normal) {
            // An exact match of rectangle and both style words means leaving full screen gives
            // back everything it changed.
            EXPECT_EQ(a.durum.at("pencere"), once.at("pencere"));
            EXPECT_EQ(onaltilik(a.durum.at("stil")), stil);
            EXPECT_EQ(onaltilik(a.durum.at("genis")), genis);
        } else {
            // The whole screen, with exactly the frame's bits taken away.
            EXPECT_EQ(a.durum.at("pencere"), dikdortgen(0, 0, 1920, 1080));
            EXPECT_EQ(onaltilik(a.durum.at("stil")), stil & ~tamEkranSilinen);
            EXPECT_EQ(onaltilik(a.durum.at("genis")), genis & ~tamEkranGenisSilinen);
        }
        gorunumIstemciyiKaplar(a.durum);
    }
}

TEST(WindowsRunner, BuyukTamEkranBuyuk) {
    Calistirma c;
    // Maximise, enter full screen, leave it, then restore; "kapat" ends the run.
    c.senaryo = {"buyut", "kanal tamEkran {acik:true}", "kanal tamEkran {acik:false}", "geri", "kapat"};
    Sonuc s = calistir(c);
    ASSERT_EQ(s.cikisKodu, 0) << s.hataCiktisi;
    const Durum normal = s.durum("kare");
    const Durum buyuk = s.adim(0).durum;
    ASSERT_EQ(buyuk.at("buyuk"), "1");
    EXPECT_NE(buyuk.at("pencere"), normal.at("pencere"));

    const Durum tam = s.adim(1).durum;
    EXPECT_EQ(tam.at("buyuk"), "0");
    EXPECT_EQ(tam.at("pencere"), dikdortgen(0, 0, 1920, 1080));
    // Full screen clears the frame and maximise bits, even when entered from a maximised window.
    EXPECT_EQ(onaltilik(tam.at("stil")) & tamEkranSilinen, 0u);

    const Durum geriBuyuk = s.adim(2).durum;
    EXPECT_EQ(geriBuyuk.at("buyuk"), "1");
    // Leaving full screen returns to the maximised rectangle and style, not to the normal ones.
    EXPECT_EQ(geriBuyuk.at("pencere"), buyuk.at("pencere"));
    EXPECT_EQ(geriBuyuk.at("stil"), buyuk.at("stil"));
    gorunumIstemciyiKaplar(geriBuyuk);

    // Restoring goes back to where the window was before it was maximised.
    const Durum geri = s.adim(3).durum;
    EXPECT_EQ(geri.at("buyuk"), "0");
    EXPECT_EQ(geri.at("pencere"), normal.at("pencere"));
}

TEST(WindowsRunner, MesajTablosu) {
    // Per row: lines that must appear exactly, prefixes that must not appear, the expected window
    // rectangle when given, and whether the view must keep its previous rectangle.
    struct Satir {
        const char* adim;
        std::vector<std::string> icerir = {};
        std::vector<std::string> icermez = {};
        std::string pencere = {};
        // The view keeps the rectangle it had before the step.
        bool gorunumYerinde = false;
    };
    // The rectangle suggested by the "dpi 120" step below, in left,top,right,bottom form; the
    // window must take it.
    const std::string dpiYeri = "100,80,1300,900";
    // After "tema sil", a colour change must offer the message yet set no title-bar attribute.
    // While WM_SIZE is taken, the window resizes but the view does not, and stays put through
    // "birak" until the next resize. With WM_DPICHANGED taken, the suggested 50,50,700,500 is
    // ignored and the window keeps 100,80,1100,650.
    const Satir satirlar[] = {
        {"boyutla 900 500", {"ZmDenetleyiciMesajSun WM_SIZE yuttu=0"}},
        {"dpi 120 100 80 1300 900", {"ZmDenetleyiciMesajSun WM_DPICHANGED yuttu=0"}, {}, dpiYeri},
        {"yazitipi", {"ZmDenetleyiciMesajSun WM_FONTCHANGE yuttu=0", "ZmMotorSistemYazitipleriniYenile"}},
        {"tema 0"},
        {"renk", {"DwmSetWindowAttribute 20 1"}},
        {"tema 1"},
        {"renk", {"DwmSetWindowAttribute 20 0"}},
        {"tema sil"},
        {"renk", {"ZmDenetleyiciMesajSun WM_DWMCOLORIZATIONCOLORCHANGED yuttu=0"}, {"DwmSetWindowAttribute"}},
        {"odak_ana"},
        {"etkinlestir", {"ZmDenetleyiciMesajSun WM_ACTIVATE yuttu=0"}},
        // What the engine takes goes no further.
        {"yut WM_SIZE 0"},
        {"boyutla 1000 600", {"ZmDenetleyiciMesajSun WM_SIZE yuttu=1"}, {}, {}, true},
        {"birak WM_SIZE", {}, {}, {}, true},
        {"boyutla 1100 650", {"ZmDenetleyiciMesajSun WM_SIZE yuttu=0"}},
        {"yut WM_FONTCHANGE 0"},
        {"yazitipi", {"ZmDenetleyiciMesajSun WM_FONTCHANGE yuttu=1"}, {"ZmMotorSistemYazitipleriniYenile"}},
        {"birak WM_FONTCHANGE"},
        {"yut WM_DPICHANGED 0"},
        {"dpi 144 50 50 700 500",
         {"ZmDenetleyiciMesajSun WM_DPICHANGED yuttu=1"},
         {},
         dikdortgen(100, 80, 1100, 650)},
        {"birak WM_DPICHANGED"},
    };
    Calistirma c;
    c.senaryo = tablonunAdimlari(satirlar);
    Sonuc s = calistir(c);
    ASSERT_EQ(s.cikisKodu, 0) << s.hataCiktisi;

    for (std::size_t i = 0; i < std::size(satirlar); ++i) {
        const auto& satir = satirlar[i];
        SCOPED_TRACE(std::to_string(i) + ": " + satir.adim);
        const Adim& a = s.adim(i);
        for (const auto& beklenen : satir.icerir) {
            EXPECT_TRUE(a.icerir(beklenen)) << beklenen;
        }
        for (const auto& yasak : satir.icermez) {
            EXPECT_FALSE(a.onekliVar(yasak)) << yasak;
        }
        if (!satir.pencere.empty()) {
            EXPECT_EQ(a.durum.at("pencere"), satir.pencere);
        }
        if (satir.gorunumYerinde) {
            // Row 12 is the first with gorunumYerinde, so i - 1 is always a valid step.
            EXPECT_EQ(a.durum.at("gorunum"), s.adim(i - 1).durum.at("gorunum"));
        } else {
            gorunumIstemciyiKaplar(a.durum);
        }
    }
    // The window took the size asked, and the focus went back to the view on activation.
    EXPECT_EQ(s.adim(0).durum.at("pencere"), dikdortgen(10, 10, 900, 500));
    EXPECT_EQ(s.adim(12).durum.at("pencere"), dikdortgen(100, 80, 1000, 600));
    // Step 9 moved the focus to the main window; step 10's activation must hand it back to the
    // view.
    EXPECT_EQ(s.adim(9).durum.at("odak"), "ana");
    EXPECT_EQ(s.adim(10).durum.at("odak"), "gorunum");
}

TEST(WindowsRunner, Kapanis) {
    Calistirma c;
    // Steps: 0 takes WM_CLOSE, 1 closes (taken), 2 releases it, 3 closes for real.
    c.senaryo = {"yut WM_CLOSE 0", "kapat", "birak WM_CLOSE", "kapat"};
    Sonuc s = calistir(c);
    EXPECT_EQ(s.cikisKodu, 0) << s.hataCiktisi;

    // The engine took the first close: the window stays.
    const Adim& tutulan = s.adim(1);
    EXPECT_TRUE(tutulan.icerir("ZmDenetleyiciMesajSun WM_CLOSE yuttu=1"));
    EXPECT_EQ(tutulan.durum.at("gorunur"), "1");
    EXPECT_FALSE(tutulan.onekliVar("ZmGorunumDenetleyicisiSil"));

    // The second closes it: the window channel goes before the controller, and nothing after.
    const Adim& kapanis = s.adim(3);
    EXPECT_EQ(kapanis.durum.at("pencere"), "yok");
    const std::vector<std::string> beklenen = {
        "ZmDenetleyiciMesajSun WM_CLOSE yuttu=0",
        "ZmDenetleyiciMesajSun WM_DESTROY yuttu=0",
        "ZmUlakIsleyiciAta zarvoapp/pencere kaldir",
        "ZmGorunumDenetleyicisiSil bilinen=1 isleyiciler=0",
    };
    std::vector<std::string> sira;
    // Keeps the expected lines and any line not about an offered message, so other offers drop out
    // while any unexpected call still appears and fails the comparison.
    for (const auto& satir : kapanis.satirlar) {
        if (std::find(beklenen.begin(), beklenen.end(), satir) != beklenen.end() ||
            !satir.starts_with("ZmDenetleyiciMesajSun")) {
            sira.push_back(satir);
        }
    }
    EXPECT_EQ(sira, beklenen);
    // The last record line is the final step's own state, so nothing was recorded after the window
    // was gone.
    EXPECT_EQ(s.kayit.back(), "durum kapat pencere=yok");
}

TEST(WindowsRunner, MotorOlusmazsa) {
    struct Durum_ {
        const char* ad;
        bool veriVar;
        const char* hata;
        bool iletiVar;
        bool denetleyiciSilinir;
    };
    // Each row names a failure; iletiVar says whether the error text is printed, and
    // denetleyiciSilinir whether the controller made before the failure is deleted.
    const Durum_ durumlar[] = {
        {"the data folder is missing", false, "", true, false},
        {"the library makes no controller", true, "denetleyici", true, false},
        {"the controller has no view", true, "gorunum", false, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Calistirma c;
        c.veriVar = d.veriVar;
        c.hata = d.hata;
        // With no frame there are no steps, so calistir expects only the start-up entry.
        c.senaryo.clear();
        Sonuc s = calistir(c);
        EXPECT_EQ(s.cikisKodu, 1) << s.hataCiktisi;
        EXPECT_EQ(s.hataCiktisi.find("Failed to create view controller.") != std::string::npos, d.iletiVar)
            << s.hataCiktisi;
        EXPECT_EQ(s.icerir("ZmGorunumDenetleyicisiSil bilinen=1 isleyiciler=0"), d.denetleyiciSilinir);
        // No plug-in, no channel, no frame: the window is never shown.
        for (const char* yok : {"eklenti ", "ZmUlakIsleyiciAta", "ZmMotorSonrakiKareyiBildir", "durum "}) {
            EXPECT_EQ(s.satir(yok), "");
        }
    }
}

} // namespace test_windows_runner
} // namespace zarvo
