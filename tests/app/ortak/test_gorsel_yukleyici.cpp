#include "app/ortak/ag_gorseli.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "platform/ag.h"
#include "tests/ortak/sahte_cozucu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

namespace zarvo {
namespace test_gorsel_yukleyici {

using namespace std::chrono_literals;
using test::bekle;
using test::tamamla;

QByteArray resimBaytlari(QSize boyut, const char* tur) {
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(QColor(0x38, 0xBD, 0xF8));
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, tur);
    return veri;
}

quint32 crc32(const QByteArray& veri) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : veri) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

QByteArray pngParcasi(const QByteArray& tur, const QByteArray& icerik) {
    QByteArray parca;
    auto buyukSonlu = [&parca](quint32 n) {
        for (int kaydir = 24; kaydir >= 0; kaydir -= 8) {
            parca.append(char((n >> kaydir) & 0xFF));
        }
    };
    buyukSonlu(quint32(icerik.size()));
    parca.append(tur + icerik);
    buyukSonlu(crc32(tur + icerik));
    return parca;
}

// A few hundred bytes that claim 30000 x 30000 pixels: 3.6 GB once decoded.
QByteArray devPng() {
    QByteArray baslik;
    for (quint32 n : {30000u, 30000u}) {
        for (int kaydir = 24; kaydir >= 0; kaydir -= 8) {
            baslik.append(char((n >> kaydir) & 0xFF));
        }
    }
    baslik.append("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngParcasi("IHDR", baslik) +
           pngParcasi("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngParcasi("IEND", {});
}

// A 1 x 1 GIF.
constexpr char birGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00"
                          "\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";

class GorselSunucusu {
public:
    GorselSunucusu() {
        auto& s = _sunucu.sunucu();
        s.Get(R"(/(.*))", [this](const httplib::Request& istek, httplib::Response& cevap) {
            ++istekSayisi;
            {
                std::lock_guard kilit(_kilit);
                _sonKonak = istek.get_header_value("Host");
            }
            const std::string yol = istek.matches[1];
            if (yol == "resim.png" || yol == "yavas.png") {
                if (yol == "yavas.png") {
                    _sunucu.uyu(400ms);
                }
                const QByteArray png = resimBaytlari({400, 300}, "PNG");
                cevap.set_content(png.toStdString(), "image/png");
            } else if (yol == "resim.webp") {
                const QByteArray webp = resimBaytlari({64, 48}, "WEBP");
                cevap.set_content(webp.toStdString(), "image/webp");
            } else if (yol == "resim.jpg") {
                cevap.set_content(resimBaytlari({64, 48}, "JPEG").toStdString(), "image/jpeg");
            } else if (yol == "resim.gif") {
                cevap.set_content(std::string(birGif, sizeof birGif - 1), "image/gif");
            } else if (yol == "bmp.png" || yol == "tiff.png" || yol == "xpm.png") {
                // Formats no poster comes in, served as PNG: Qt would read each by its content.
                const char* tur = yol == "bmp.png" ? "BMP" : yol == "tiff.png" ? "TIFF" : "XPM";
                cevap.set_content(resimBaytlari({64, 48}, tur).toStdString(), "image/png");
            } else if (yol == "bozuk.png") {
                cevap.set_content("bu bir resim degil", "image/png");
            } else if (yol == "iri.png") {
                cevap.set_content(std::string(3 * 1024 * 1024, 'x'), "image/png");
            } else if (yol == "dev.png") {
                cevap.set_content(devPng().toStdString(), "image/png");
            } else if (yol == "bitmeyen.png") {
                _sunucu.uyu(5s);
                cevap.set_content("gec", "image/png");
            } else {
                cevap.status = 404;
            }
        });
        _sunucu.baslat();
    }
    QString adres(const QString& yol) const { return _sunucu.adres(QStringLiteral("/") + yol); }

    std::atomic<int> istekSayisi = 0;
    // The "Host" of the last request.
    std::string sonKonak() {
        std::lock_guard kilit(_kilit);
        return _sonKonak;
    }

private:
    std::mutex _kilit;
    std::string _sonKonak;
    test::TestSunucusu _sunucu;
};

GorselYukleyici::Sinirlar testSinirlari() {
    GorselYukleyici::Sinirlar sinirlar;
    sinirlar.enFazlaBayt = 1024 * 1024;
    sinirlar.tamamiIcin = 1500ms;
    return sinirlar;
}

class GorselYukleyiciTesti : public ::testing::Test {
protected:
    GorselSunucusu sunucu;
    QTemporaryDir disk;
    std::unique_ptr<GorselYukleyici> yukleyici = yeniYukleyici();

    // Over pictures of a playlist that is itself served on this machine.
    std::unique_ptr<GorselYukleyici> yeniYukleyici() {
        auto y =
            std::make_unique<GorselYukleyici>(std::make_shared<AgIstemcisi>(), disk.path(), testSinirlari());
        y->kaynakKonaklariniAta({QStringLiteral("127.0.0.1")});
        return y;
    }
};

// Every way a picture can fail gives a null image (the views' fallback); the good ones are
// decoded no larger than needed to cover the asked size.
TEST_F(GorselYukleyiciTesti, AdreslerVeSinirlar) {
    const struct {
        QString adres;
        QSize istenen;
        QSize beklenen; // empty: no picture
        int istek;
    } durumlar[] = {
        {sunucu.adres("resim.png"), {100, 100}, {133, 100}, 1},
        {sunucu.adres("resim.png"), {}, {400, 300}, 0},         // the disk copy, decoded at its own size
        {sunucu.adres("resim.png"), {800, 800}, {400, 300}, 0}, // never enlarged
        {sunucu.adres("resim.webp"), {32, 24}, {32, 24}, 1},
        {sunucu.adres("resim.jpg"), {32, 24}, {32, 24}, 1},
        {sunucu.adres("resim.gif"), {}, {1, 1}, 1},
        {sunucu.adres("bmp.png"), {50, 50}, {}, 1},
        {sunucu.adres("tiff.png"), {50, 50}, {}, 1},
        {sunucu.adres("xpm.png"), {50, 50}, {}, 1},
        {sunucu.adres("bozuk.png"), {50, 50}, {}, 1},
        {sunucu.adres("iri.png"), {50, 50}, {}, 1},      // beyond the byte bound
        {sunucu.adres("dev.png"), {50, 50}, {}, 1},      // beyond the allocation limit
        {sunucu.adres("bitmeyen.png"), {50, 50}, {}, 1}, // beyond the deadline
        {sunucu.adres("yok.png"), {50, 50}, {}, 1},      // 404
        {QStringLiteral("file:///usr/share/pixmaps/debian-logo.png"), {50, 50}, {}, 0},
        {QStringLiteral("data:image/png;base64,iVBORw0KGgo="), {50, 50}, {}, 0},
        {QStringLiteral("qrc:/varlik/marka/zarvo-isaret.png"), {50, 50}, {}, 0},
        {QString(), {50, 50}, {}, 0},
    };
    for (const auto& d : durumlar) {
        const int once = sunucu.istekSayisi;
        const QImage resim = tamamla(yukleyici->yukle(QUrl(d.adres), d.istenen));
        EXPECT_EQ(resim.isNull(), d.beklenen.isEmpty()) << d.adres.toStdString();
        if (!resim.isNull()) {
            EXPECT_EQ(resim.size(), d.beklenen) << d.adres.toStdString();
        }
        EXPECT_EQ(sunucu.istekSayisi - once, d.istek) << d.adres.toStdString();
    }
    // A failed address is asked again next time; nothing of it was kept on disk.
    const int once = sunucu.istekSayisi;
    EXPECT_TRUE(tamamla(yukleyici->yukle(QUrl(sunucu.adres("bozuk.png")), {50, 50})).isNull());
    EXPECT_EQ(sunucu.istekSayisi - once, 1);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files).size(), 4); // the PNG, WebP, JPEG and GIF
}

// What counts as the local network, whatever way its address is written.
TEST(YerelAgAdresi, AdresAraliklari) {
    const std::pair<const char*, bool> durumlar[] = {
        {"http://127.0.0.1/a.png", true},
        {"http://127.9.9.9/a.png", true},
        {"http://2130706433/a.png", true}, // 127.0.0.1 as one number
        {"http://0x7f.1/a.png", true},
        {"http://localhost:8080/a.png", true},
        {"http://LOCALHOST./a.png", true},
        {"http://a.localhost/a.png", true},
        {"http://0.0.0.0/a.png", true},
        {"http://10.1.2.3/a.png", true},
        {"http://172.16.0.1/a.png", true},
        {"http://172.31.255.255/a.png", true},
        {"http://192.168.1.1/a.png", true},
        {"http://169.254.169.254/latest/meta-data", true},
        {"http://100.64.0.1/a.png", true},
        {"http://[::1]/a.png", true},
        {"http://[::]/a.png", true},
        {"http://[fe80::1]/a.png", true},
        {"http://[fd00::5]/a.png", true},
        {"http://[::ffff:192.168.0.1]/a.png", true},
        {"http://[64:ff9b::7f00:1]/a.png", true}, // NAT64
        {"http://[64:ff9b::a00:1]/a.png", true},
        {"http://[::127.0.0.1]/a.png", true}, // IPv4-compatible
        {"http://[::ffff:7f00:1]/a.png", true},
        {"http://224.0.0.251/a.png", true}, // multicast
        {"http://[ff02::1]/a.png", true},
        {"http://[64:ff9b::808:808]/a.png", false},
        {"http://172.32.0.1/a.png", false},
        {"http://8.8.8.8/a.png", false},
        {"http://[2001:db8::1]/a.png", false},
        {"https://image.tmdb.org/t/p/w300/a.jpg", false},
        {"http://localhost.example/a.png", false},
    };
    for (const auto& [adres, yerel] : durumlar) {
        EXPECT_EQ(yerelAgKonagiMi(QUrl(QString::fromLatin1(adres)).host()), yerel) << adres;
    }
}

// A host name is judged by what it resolves to: a name of this machine or the local network,
// or one with any such address among others, is never asked; with a playlist served there, the
// name is fetched from the address it resolved to.
TEST(GorselYukleyici, KonakAdiCozulenAdresineGoreYargilanir) {
    GorselSunucusu sunucu;
    const QString port = QString::number(QUrl(sunucu.adres({})).port());
    auto ag = std::make_shared<AgIstemcisi>();
    ag->cozucuAta(test::sahteCozucu(QStringLiteral("127.0.0.1")));
    const QStringList konaklar = test::sahteYerelKonaklar();
    GorselYukleyici yukleyici(ag, QString(), testSinirlari());
    yukleyici.kaynakKonaklariniAta({QStringLiteral("liste.example")});
    for (const QString& konak : konaklar) {
        const QUrl adres(QStringLiteral("http://%1:%2/resim.png").arg(konak, port));
        EXPECT_TRUE(tamamla(yukleyici.yukle(adres, {50, 50})).isNull()) << konak.toStdString();
    }
    EXPECT_EQ(sunucu.istekSayisi, 0);

    yukleyici.kaynakKonaklariniAta({QStringLiteral("192.168.1.20")});
    const QUrl adres(QStringLiteral("http://yerel.test:%1/resim.png").arg(port));
    EXPECT_FALSE(tamamla(yukleyici.yukle(adres, {50, 50})).isNull());
    EXPECT_EQ(sunucu.istekSayisi, 1);
    EXPECT_EQ(sunucu.sonKonak(), "yerel.test:" + port.toStdString());
}

// Pictures on the local network load only for a playlist served there itself; refused ones are
// never asked for.
TEST(GorselYukleyici, YerelAgdakiResimYalnizYerelListeyle) {
    GorselSunucusu sunucu;
    const QUrl adres(sunucu.adres("resim.png"));
    const struct {
        QStringList konaklar;
        bool yuklenir;
    } durumlar[] = {
        {{}, false},
        {{QStringLiteral("liste.example"), QStringLiteral("8.8.8.8")}, false},
        {{QStringLiteral("liste.example"), QStringLiteral("192.168.1.20")}, true},
        {{QStringLiteral("localhost")}, true},
    };
    for (const auto& d : durumlar) {
        GorselYukleyici yukleyici(std::make_shared<AgIstemcisi>(), QString(), testSinirlari());
        yukleyici.kaynakKonaklariniAta(d.konaklar);
        const int once = sunucu.istekSayisi;
        const QImage resim = tamamla(yukleyici.yukle(adres, {50, 50}));
        EXPECT_EQ(!resim.isNull(), d.yuklenir) << d.konaklar.join(u' ').toStdString();
        EXPECT_EQ(sunucu.istekSayisi - once, d.yuklenir ? 1 : 0) << d.konaklar.join(u' ').toStdString();
    }
}

// The process's loader is the one the root gives; before it gives one, nothing is fetched.
TEST(GorselYukleyici, SurecinYukleyicisiKoktenGelir) {
    GorselSunucusu sunucu;
    const QUrl adres(sunucu.adres("resim.png"));
    EXPECT_TRUE(tamamla(GorselYukleyici::su().yukle(adres, {50, 50})).isNull());
    EXPECT_EQ(sunucu.istekSayisi, 0);
    GorselYukleyici verilen(std::make_shared<AgIstemcisi>(), QString(), testSinirlari());
    verilen.kaynakKonaklariniAta({QStringLiteral("127.0.0.1")});
    GorselYukleyici::ata(&verilen);
    EXPECT_EQ(&GorselYukleyici::su(), &verilen);
    EXPECT_FALSE(tamamla(GorselYukleyici::su().yukle(adres, {50, 50})).isNull());
    EXPECT_EQ(sunucu.istekSayisi, 1);
    GorselYukleyici::ata(nullptr);
    EXPECT_NE(&GorselYukleyici::su(), &verilen);
}

// Two views asking for one slow address at once share its one request; the event loop runs on
// meanwhile; later asks come from memory, and a new run from the disk.
TEST_F(GorselYukleyiciTesti, AyniAdresIkiKezVeOnbellekler) {
    const QUrl adres(sunucu.adres("yavas.png"));
    int tik = 0;
    QTimer saat;
    QObject::connect(&saat, &QTimer::timeout, [&] { ++tik; });
    saat.start(20);

    QImage birinci, ikinci;
    int biten = 0;
    auto bekleyen = [&](QImage& hedef, QSize boyut) -> QCoro::Task<> {
        hedef = co_await yukleyici->yukle(adres, boyut);
        ++biten;
    };
    auto g1 = bekleyen(birinci, {200, 150});
    auto g2 = bekleyen(ikinci, {40, 30});
    ASSERT_TRUE(bekle([&] { return biten == 2; }));
    EXPECT_EQ(birinci.size(), QSize(200, 150));
    EXPECT_EQ(ikinci.size(), QSize(40, 30));
    EXPECT_EQ(sunucu.istekSayisi, 1);
    EXPECT_EQ(yukleyici->indirmeSayisi(), 1);
    EXPECT_GT(tik, 5) << "the user-interface thread waited for the picture";

    EXPECT_EQ(yukleyici->bellekte(adres, {40, 30}).size(), QSize(40, 30));
    EXPECT_TRUE(yukleyici->bellekte(adres, {41, 30}).isNull());
    EXPECT_EQ(tamamla(yukleyici->yukle(adres, {200, 150})).size(), QSize(200, 150));

    auto sonraki = yeniYukleyici();
    EXPECT_EQ(tamamla(sonraki->yukle(adres, {80, 60})).size(), QSize(80, 60));
    EXPECT_EQ(sunucu.istekSayisi, 1);
    EXPECT_EQ(sonraki->indirmeSayisi(), 0);
}

// At start the disk cache is trimmed to its bound, the oldest pictures first.
TEST(GorselYukleyici, DiskSinirinaBudanir) {
    QTemporaryDir disk;
    const QDateTime simdi = QDateTime::currentDateTime();
    for (int i = 0; i < 4; ++i) {
        QFile dosya(QDir(disk.path()).filePath(QStringLiteral("resim%1").arg(i)));
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(QByteArray(1000, 'x'));
        dosya.flush();
        dosya.setFileTime(simdi.addSecs(-100 * (4 - i)), QFileDevice::FileModificationTime);
    }
    GorselYukleyici::Sinirlar sinirlar;
    sinirlar.diskBayti = 2500;
    GorselYukleyici yukleyici(std::make_shared<AgIstemcisi>(), disk.path(), sinirlar);
    ASSERT_TRUE(bekle([&] { return QDir(disk.path()).entryList(QDir::Files).size() == 2; }));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("resim2"), QStringLiteral("resim3")}));
}

// The view shows its fallback until the picture arrives, and a picture of an address it no
// longer shows never replaces the current one.
TEST_F(GorselYukleyiciTesti, GorunumYedekVeNesil) {
    AgGorseli gorsel(QSize(60, 40), AgGorseli::Sigdirma::kapla, nullptr, yukleyici.get());
    std::vector<bool> sonuclar;
    QObject::connect(&gorsel, &AgGorseli::yuklendi, [&](bool b) { sonuclar.push_back(b); });
    auto* yedek = new QWidget;
    gorsel.yedekGorunumAta(yedek);
    gorsel.show();

    gorsel.adresAta(sunucu.adres("yavas.png"));
    EXPECT_FALSE(gorsel.resimVar());
    EXPECT_TRUE(yedek->isVisible());
    gorsel.adresAta(sunucu.adres("bozuk.png"));
    ASSERT_TRUE(bekle([&] { return !sonuclar.empty(); }));
    EXPECT_EQ(sonuclar, std::vector<bool>{false});
    // The slow picture arrives after the broken one (the loader keeps it) and is dropped.
    ASSERT_TRUE(
        bekle([&] { return !yukleyici->bellekte(QUrl(sunucu.adres("yavas.png")), gorsel.size()).isNull(); }));
    EXPECT_EQ(sonuclar.size(), 1u);
    EXPECT_FALSE(gorsel.resimVar());
    EXPECT_TRUE(yedek->isVisible());

    gorsel.adresAta(sunucu.adres("resim.png"));
    ASSERT_TRUE(bekle([&] { return sonuclar.size() == 2; }));
    EXPECT_TRUE(sonuclar.back());
    EXPECT_TRUE(gorsel.resimVar());
    EXPECT_FALSE(yedek->isVisible());
}

} // namespace test_gorsel_yukleyici
} // namespace zarvo
