/*
 * Drives `GuncellemeServisi` end to end against a local HTTP test server and a fake process
 * starter, so nothing outside the machine is fetched and no real process is launched. `SetUp`
 * registers routes that serve the fixture package whole, in 100-byte chunks with no length, only
 * once `paketHazir` is set, or endlessly while counting the bytes sent. `surumKaydiVer` then sets
 * the JSON record that `/surum` returns, with a manifest signed by the fixture's key pair. Each
 * test builds a service from `ortam()`, calls `denetle` and often waits for the download to end.
 * It then checks the work folder's files, `hata()`, what `SahteSurecler` recorded and how many
 * times `/surum` was asked. The server's handlers run on its own threads, so the body and status
 * they use are guarded by `_kilit`, and the counters are atomic.
 */
#include "app/veri/guncelleme_komutu.h"
#include "app/veri/guncelleme_paketi.h"
#include "app/veri/guncelleme_servisi.h"
#include "platform/ag.h"
#include "tests/app/veri/guncelleme_yardim.h"
#include "tests/ortak/kotu_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

namespace test_guncelleme_servisi {

namespace {

using namespace zarvo;
using namespace std::chrono_literals;

// Records what would have been started instead of starting it, and survives "end at once".
class SahteSurecler : public SurecBaslatici {
public:
    // Stores the program and arguments it was handed and counts the call. It then returns whatever
    // `sonuc` holds at that moment, so a test can set `sonuc` beforehand to act out a start that
    // fails or is refused.
    QCoro::Task<SurecSonucu> calistir(QString program, QStringList argumanlar) override {
        program_ = program;
        argumanlar_ = argumanlar;
        ++calistirma;
        co_return sonuc;
    }
    // Only records the code; an empty `bitisKodu` afterwards means the service never asked to end.
    void hemenBitir(int kod) override { bitisKodu = kod; }

    // The default result lets a start go through; rows that expect a failed start replace it
    // before the service runs.
    SurecSonucu sonuc{true, 0, {}};
    int calistirma = 0;
    std::optional<int> bitisKodu;
    QString program_;
    QStringList argumanlar_;

    // The PowerShell command passed with -EncodedCommand, decoded again.
    QString komut() const {
        // Index 5 is where the Base64 payload is read from; `value` yields an empty string when
        // there are fewer arguments, which decodes to an empty command. The payload is UTF-16
        // text, so the byte count is halved and an odd trailing byte is dropped.
        const QByteArray bayt = QByteArray::fromBase64(argumanlar_.value(5).toLatin1());
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bayt.constData()), bayt.size() / 2);
    }
};

class GuncellemeServisiTesti : public testing::Test {
protected:
    void SetUp() override {
        paket = test::dosyaOku(test::fixtureYolu(QStringLiteral("guncelleme/paket.zip")));
        auto& s = sunucu.sunucu();
        // Counts the request before taking the lock and records the `platform` query value for the
        // first test. It answers with whatever status and body the test set last.
        s.Get("/surum", [this](const httplib::Request& istek, httplib::Response& yanit) {
            ++surumIstekleri;
            std::lock_guard kilit(_kilit);
            platform = istek.get_param_value("platform");
            yanit.status = surumDurumu;
            yanit.set_content(surumGovdesi, "application/json");
        });
        s.Get("/paket.zip", [this](const httplib::Request&, httplib::Response& yanit) {
            yanit.set_content(paket.toStdString(), "application/zip");
        });
        s.Get("/parcali.zip", [this](const httplib::Request&, httplib::Response& yanit) {
            // The content provider sends no length, so the service can only learn the total from
            // the size in the signed record.
            yanit.set_chunked_content_provider(
                "application/zip", [this](size_t konum, httplib::DataSink& alici) {
                    // `konum` is how many bytes have gone out so far. With the 488-byte fixture
                    // this sends four chunks of 100 and one of 88, then closes the sink.
                    if (konum >= static_cast<size_t>(paket.size())) {
                        alici.done();
                        return true;
                    }
                    const size_t parca = std::min<size_t>(100, paket.size() - konum);
                    return alici.write(paket.constData() + konum, parca);
                });
        });
        // Answers 404 until the test sets `paketHazir`, so a first download can fail and a later
        // one succeed.
        s.Get("/sonra.zip", [this](const httplib::Request&, httplib::Response& yanit) {
            if (paketHazir) {
                yanit.set_content(paket.toStdString(), "application/zip");
            } else {
                yanit.status = 404;
            }
        });
        // Counts the bytes it sends of an endless package.
        s.Get("/sayilan.zip", [this](const httplib::Request&, httplib::Response& yanit) {
            // The offset is ignored and a 64 KiB block goes out on every call, so the body never
            // ends. `sayilanGonderilen` lets a test prove that not even one block was asked for.
            yanit.set_chunked_content_provider("application/zip", [this](size_t, httplib::DataSink& alici) {
                const std::string parca(64 * 1024, 'z');
                sayilanGonderilen += qint64(parca.size());
                return alici.write(parca.data(), parca.size());
            });
        });
        test::kotuYollariEkle(sunucu);
        sunucu.baslat();
        // A fatal failure here skips the test body.
        ASSERT_TRUE(gecici.isValid());
    }

    // The package's manifest for a build and size, signed with `imzalayan` (the update key unless
    // given).
    PaketManifestosu manifesto(int yapi, qint64 boyut, const test::AnahtarCifti* imzalayan = nullptr) const {
        // The hash is always of the fixture package, whatever build or size is named, so only the
        // build, size and signer differ between manifests. `imza` starts empty.
        PaketManifestosu m{
            yapi,
            boyut,
            QString::fromLatin1(QCryptographicHash::hash(paket, QCryptographicHash::Sha256).toHex()),
            {}};
        // The signature covers `metin()` of the manifest as filled so far; a field changed after
        // this line would no longer match it.
        m.imza = (imzalayan ? *imzalayan : anahtar).imzala(m.metin());
        return m;
    }

    // A package left by an earlier run, with the manifest kept beside it.
    void bekleyenPaketYaz(int yapi, const QByteArray& manifestoMetni) {
        // The package goes under the service's own name for that build, with its manifest beside
        // it under the same name plus `.imza`.
        const QString yol = calisma(GuncellemeServisi::paketAdi(yapi));
        dosyaYaz(yol, paket);
        dosyaYaz(yol + QStringLiteral(".imza"), manifestoMetni);
    }

    // `yol` is a path on the test server, or a whole address. The record's signature is the
    // update key's over the manifest of build `yapi` and size `boyut` unless `imza` is given.
    void surumKaydiVer(const std::string& yol, int yapi = 52, qint64 boyut = 0,
                       std::optional<QString> imza = {}) {
        // The manifest is built even when `imza` replaces its signature, because the record's
        // `sha256` still comes from it.
        const PaketManifestosu m = manifesto(yapi, boyut);
        // A bare path becomes an address on the test server, while anything containing `://`
        // passes through unchanged, so a non-HTTP scheme reaches the service as written.
        Json kayit{{"surum", "1.5.0"},
                   {"yapi", yapi},
                   {"adres", yol.find("://") != std::string::npos
                                 ? yol
                                 : sunucu.adres(QString::fromStdString(yol)).toStdString()},
                   {"sha256", m.sha256.toStdString()},
                   {"imza", imza.value_or(m.imza).toStdString()}};
        // A size of 0 leaves `boyut` out of the record, while the manifest is still signed with
        // size 0.
        if (boyut > 0) {
            kayit["boyut"] = boyut;
        }
        // The `/surum` handler reads `surumGovdesi` on the server thread under the same lock.
        std::lock_guard kilit(_kilit);
        surumGovdesi = kayit.dump();
    }

    // Process id 4242 and the install path are what the first test expects in the launched command
    // and in the `deneniyor` file. A running build of 50 makes 52 newer and 49 older.
    GuncellemeOrtami ortam() {
        GuncellemeOrtami o;
        o.tabanAdres = sunucu.adres();
        o.acikAnahtar = anahtar.acik;
        o.geciciKlasor = gecici.path();
        o.exeYolu = QStringLiteral(R"(C:\Program Files\Zarvo\zarvo.exe)");
        o.windowsta = true;
        o.calisanYapi = 50;
        o.surecKimligi = 4242;
        // Limits this short let the routes that stall for 5000 ms time out well within a test.
        o.basliklarSuresi = 300ms;
        o.parcaArasiSure = 300ms;
        // The fixture keeps its own reference, so a test can still read what was launched after
        // the service is gone.
        o.surecler = surecler;
        return o;
    }

    // With no name this gives the work folder inside the temporary folder; otherwise a path inside
    // that folder. Nothing is created here.
    QString calisma(const QString& ad = {}) const {
        const QString klasor = QDir(gecici.path()).filePath(QStringLiteral("ZarvoGuncelleme"));
        return ad.isEmpty() ? klasor : QDir(klasor).filePath(ad);
    }

    void dosyaYaz(const QString& yol, const QByteArray& veri) {
        // Parent folders are made first, so a test can place files in the work folder before the
        // service has ever created it.
        QDir().mkpath(QFileInfo(yol).path());
        QFile dosya(yol);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(veri);
    }

    // Runs the check and waits until the download it started (if any) has ended.
    void denetleVeBekle(GuncellemeServisi& servis) {
        // `tamamla` only finishes `denetle` itself. A download it started goes on afterwards and
        // has ended once `ilerleme()` is empty again.
        test::tamamla(servis.denetle());
        ASSERT_TRUE(test::bekle([&] { return !servis.ilerleme().has_value(); }));
    }

    // Every progress value that a notification carries, in order.
    void ilerlemeyiIzle(GuncellemeServisi& servis) {
        // Only notifications that carry a value are kept, so the first and last entries are the
        // values seen when a download starts and ends.
        QObject::connect(&servis, &GuncellemeServisi::degisti, [this, &servis] {
            if (servis.ilerleme()) {
                ilerlemeler.push_back(*servis.ilerleme());
            }
        });
    }

    std::vector<double> ilerlemeler;
    test::AnahtarCifti anahtar = test::AnahtarCifti::uret();
    QByteArray paket;
    test::TestSunucusu sunucu;
    // Closed before the server, whose shutdown would otherwise wait out kept-alive connections.
    AgIstemcisi istemci;
    QTemporaryDir gecici;
    std::shared_ptr<SahteSurecler> surecler = std::make_shared<SahteSurecler>();
    // These are written by server threads and read by the test thread.
    std::atomic<int> surumIstekleri{0};
    std::atomic<bool> paketHazir{false};
    std::atomic<qint64> sayilanGonderilen{0};
    // Guards `surumGovdesi`, `platform` and `surumDurumu`, which the `/surum` handler and the
    // tests both touch.
    std::mutex _kilit;
    std::string surumGovdesi = "{}";
    std::string platform;
    // A test sets this to a non-200 status to check that a failing answer yields no new version.
    int surumDurumu = 200;
};

TEST_F(GuncellemeServisiTesti, YeniSurumIndirilirDogrulanirVeKurucuWmiIleBaslar) {
    // The signed size equals the real one, so neither size check fires.
    surumKaydiVer("/paket.zip", 52, paket.size());
    GuncellemeServisi servis(istemci, ortam());
    ilerlemeyiIzle(servis);
    denetleVeBekle(servis);
    EXPECT_EQ(platform, "windows");
    ASSERT_TRUE(servis.yeniSurum());
    EXPECT_EQ(servis.yeniSurum()->yapi, 52);
    EXPECT_FALSE(servis.hata()) << servis.hata()->toStdString();
    // Only the final name may remain after a finished download; the `.indiriliyor` name belongs to
    // a file still being written.
    const QString paketYolu = calisma(QStringLiteral("Zarvo-Windows-52.zip"));
    EXPECT_EQ(test::dosyaOku(paketYolu), paket);
    EXPECT_FALSE(QFile::exists(paketYolu + QStringLiteral(".indiriliyor")));
    ASSERT_FALSE(ilerlemeler.empty());
    EXPECT_EQ(ilerlemeler.front(), 0.0);
    EXPECT_EQ(ilerlemeler.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(ilerlemeler.begin(), ilerlemeler.end()));
    EXPECT_EQ(surecler->calistirma, 0) << "a download alone installs nothing";

    // `guncelle` launches through the fake. The encoded command must equal the WMI wrapper around
    // the installer command line built from these native-separator paths, and the script must be
    // written beside the package.
    test::tamamla(servis.guncelle());
    EXPECT_EQ(surecler->program_, QStringLiteral("powershell.exe"));
    // The install folder is the parent of `exeYolu`, and the work folder is the last path.
    const KurulumYollari yollar{QDir::toNativeSeparators(calisma(QStringLiteral("guncelle.ps1"))),
                                4242,
                                QDir::toNativeSeparators(paketYolu),
                                QStringLiteral(R"(C:\Program Files\Zarvo)"),
                                QStringLiteral(R"(C:\Program Files\Zarvo\zarvo.exe)"),
                                QDir::toNativeSeparators(calisma())};
    EXPECT_EQ(surecler->komut(), wmiKomutu(kurucuKomutSatiri(yollar)));
    EXPECT_EQ(test::dosyaOku(calisma(QStringLiteral("guncelle.ps1"))), kurucuBetigi().toUtf8());
    // The process id from `ortam()` is written to the `deneniyor` marker before the launch.
    EXPECT_EQ(test::dosyaOku(calisma(QStringLiteral("deneniyor"))), QByteArray("4242"));
    // Exit code 0 is requested only after the fake reports a successful start.
    EXPECT_EQ(surecler->bitisKodu, 0);
}

TEST_F(GuncellemeServisiTesti, UzunlukVermeyenIndirmeninIlerlemesiImzaliBoyutaGore) {
    // The chunked route sends no length, so progress can only reach 1.0 because the signed size,
    // here the package's real size, serves as the total.
    surumKaydiVer("/parcali.zip", 52, paket.size());
    GuncellemeServisi servis(istemci, ortam());
    ilerlemeyiIzle(servis);
    denetleVeBekle(servis);
    EXPECT_FALSE(servis.hata()) << servis.hata()->toStdString();
    ASSERT_FALSE(ilerlemeler.empty());
    EXPECT_EQ(ilerlemeler.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(ilerlemeler.begin(), ilerlemeler.end()));
}

// A manifest that fails is refused on the record alone: not one byte of its package is asked for,
// however large the record says it is.
TEST_F(GuncellemeServisiTesti, ImzasiTutmayanKayittaPaketIstenmez) {
    // 3 GiB, large enough that nothing but the endless route could even claim to serve it.
    const qint64 buyuk = qint64(3) << 30;
    // The first signature is a real one over the package bytes, made by an unrelated key; the
    // second is not a signature at all. Both must fail before any download.
    const struct {
        std::optional<QString> imza;
        QString hata;
    } durumlar[] = {
        {test::AnahtarCifti::uret().imzala(paket),
         QStringLiteral("Exception: imza dogrulanamadi: manifesto imzayla eslesmiyor")},
        {QStringLiteral("imza-degil"), QStringLiteral("Exception: imza dogrulanamadi: imza yok ya da bozuk")},
    };
    for (const auto& d : durumlar) {
        surumKaydiVer("/sayilan.zip", 52, buyuk, d.imza);
        GuncellemeServisi servis(istemci, ortam());
        denetleVeBekle(servis);
        EXPECT_EQ(servis.hata(), d.hata);
        // No file of any kind may be left in the work folder.
        EXPECT_EQ(QDir(calisma()).entryList(QDir::Files), QStringList());
    }
    // A manifest signed with no size names no package that could pass.
    surumKaydiVer("/sayilan.zip", 52, 0);
    GuncellemeServisi servis(istemci, ortam());
    denetleVeBekle(servis);
    EXPECT_EQ(servis.hata(), QStringLiteral("Exception: paket reddedildi: boyut yok"));
    // The endless route counts every block across all three services above, so zero means none of
    // them asked for the package.
    EXPECT_EQ(sayilanGonderilen, 0);
}

TEST_F(GuncellemeServisiTesti, BasarisizIndirmeKullaniciSecinceYinelenirVeKurulur) {
    surumKaydiVer("/sonra.zip", 52, paket.size());
    GuncellemeServisi servis(istemci, ortam());
    denetleVeBekle(servis);
    // The first download meets the 404 from `/sonra.zip`.
    ASSERT_EQ(servis.hata(), QStringLiteral("Exception: HTTP 404"));
    // With the route open, `guncelle` downloads again instead of keeping the earlier error, then
    // launches exactly once.
    paketHazir = true;
    test::tamamla(servis.guncelle());
    EXPECT_FALSE(servis.hata());
    EXPECT_EQ(surecler->calistirma, 1);
    EXPECT_EQ(surecler->bitisKodu, 0);
}

// One refused download: the route or address, the signed size (-1 meaning one byte more than the
// package), whether an unrelated key signs the record, and the expected error text.
struct IndirmeHatasi {
    std::string yol;
    qint64 boyut;
    bool imzaBaska;
    QString hata;
};

class IndirmeHatalari : public GuncellemeServisiTesti, public testing::WithParamInterface<IndirmeHatasi> {};

TEST_P(IndirmeHatalari, HataGosterilirYarimDosyaKalmaz) {
    const auto& d = GetParam();
    // With the 488-byte fixture, -1 becomes a signed size of 489, which yields the `488 / 489`
    // message.
    surumKaydiVer(d.yol, 52, d.boyut == -1 ? paket.size() + 1 : d.boyut,
                  d.imzaBaska ? std::optional(test::AnahtarCifti::uret().imzala(paket)) : std::nullopt);
    GuncellemeServisi servis(istemci, ortam());
    denetleVeBekle(servis);
    // The record itself was accepted, so the new version stays known even though its package
    // failed.
    EXPECT_TRUE(servis.yeniSurum());
    EXPECT_EQ(servis.hata(), d.hata);
    EXPECT_EQ(QDir(calisma()).entryList(QDir::Files), QStringList());
    // Trying again through `guncelle` must still not ask the process to end.
    test::tamamla(servis.guncelle());
    EXPECT_FALSE(surecler->bitisKodu);
}

// In the `eksik indi` rows the received byte count is compared with the total: the announced
// length when there is one, otherwise the signed size, as the 2000 in the `/duran-govde?ms=1` row
// shows.
INSTANTIATE_TEST_SUITE_P(
    Indirme, IndirmeHatalari,
    testing::Values(
        IndirmeHatasi{"/durum/404", 488, false, QStringLiteral("Exception: HTTP 404")},
        IndirmeHatasi{"file:///etc/passwd", 488, false, QStringLiteral("GecersizAdres(file)")},
        IndirmeHatasi{"/yavas-baslik?ms=5000", 488, false, QStringLiteral("zamanAsimi(127.0.0.1)")},
        IndirmeHatasi{"/duran-govde?ms=5000", 488, false, QStringLiteral("zamanAsimi(127.0.0.1)")},
        IndirmeHatasi{"/kesik-govde", 2000, false, QStringLiteral("Exception: eksik indi: 10 / 1000")},
        // No length in the answer: the signed size is the total.
        IndirmeHatasi{"/duran-govde?ms=1", 2000, false, QStringLiteral("Exception: eksik indi: 7 / 2000")},
        IndirmeHatasi{"/paket.zip", 488, true,
                      QStringLiteral("Exception: imza dogrulanamadi: manifesto imzayla eslesmiyor")},
        IndirmeHatasi{"/paket.zip", -1, false, QStringLiteral("Exception: paket boyutu tutmuyor: 488 / 489")},
        // Larger than its record says: refused on the announced length, or stopped while it flows.
        IndirmeHatasi{"/paket.zip", 100, false, QStringLiteral("Exception: paket sinirdan buyuk: 100")},
        IndirmeHatasi{"/sonsuz", 300000, false, QStringLiteral("Exception: paket sinirdan buyuk: 300000")}));

} // namespace

namespace {

// Each answer must leave no new version and no download: build 50 equals the running build, one
// record has no address, one gives the build as a float, one body is not JSON and one comes with
// status 500.
TEST_F(GuncellemeServisiTesti, YeniOlmayanYaDaOkunamayanKayittaGuncellemeYok) {
    const struct {
        int durum;
        std::string govde;
    } durumlar[] = {
        {200, R"({"yapi":50,"adres":"http://127.0.0.1:1/p.zip"})"},   {200, R"({"yapi":51})"},
        {200, R"({"yapi":51.0,"adres":"http://127.0.0.1:1/p.zip"})"}, {200, "yapi 51"},
        {500, R"({"yapi":51,"adres":"http://127.0.0.1:1/p.zip"})"},
    };
    for (const auto& d : durumlar) {
        {
            std::lock_guard kilit(_kilit);
            surumDurumu = d.durum;
            surumGovdesi = d.govde;
        }
        GuncellemeServisi servis(istemci, ortam());
        test::tamamla(servis.denetle());
        EXPECT_FALSE(servis.yeniSurum()) << d.govde;
        EXPECT_FALSE(servis.ilerleme()) << d.govde;
    }
}

TEST_F(GuncellemeServisiTesti, DenetimBirKezYapilirArsivIcindeHicYapilmaz) {
    // Build 50 equals the running build, so there is nothing to fetch.
    surumKaydiVer("/paket.zip", 50);
    GuncellemeServisi servis(istemci, ortam());
    test::tamamla(servis.denetle());
    // A second `denetle` on the same service sends no second request.
    test::tamamla(servis.denetle());
    EXPECT_EQ(surumIstekleri, 1);

    // An exe inside a folder named like an extracted archive in the temporary folder makes the
    // service do nothing. No request is sent and nothing is launched, and even a package already
    // waiting in the work folder is left where it is.
    auto arsivde = ortam();
    arsivde.exeYolu =
        QDir::toNativeSeparators(gecici.filePath(QStringLiteral("Temp1_Zarvo.zip/Zarvo/zarvo.exe")));
    GuncellemeServisi arsivdeki(istemci, arsivde);
    dosyaYaz(calisma(QStringLiteral("Zarvo-Windows-52.zip")), paket);
    test::tamamla(arsivdeki.denetle());
    EXPECT_EQ(surumIstekleri, 1);
    EXPECT_EQ(surecler->calistirma, 0);
    EXPECT_TRUE(QFile::exists(calisma(QStringLiteral("Zarvo-Windows-52.zip"))));
}

TEST(WindowsArsivIcinde, YalnizWindowstaGeciciKlasorunIcindeVeGuncelleyiciKlasoruDisinda) {
    const QString windowsGecici = QStringLiteral(R"(C:\Users\Ali\AppData\Local\Temp)");
    // The rows cover a case-insensitive match and the service's own work folder, which counts as
    // outside even though it lies under the temporary folder. They also cover a sibling folder
    // whose name only begins with the temporary folder's name, and other systems, where each row
    // shown expects false.
    const struct {
        QString exe;
        QString gecici;
        bool windowsta;
        bool beklenen;
    } durumlar[] = {
        {QStringLiteral(R"(C:\Users\Ali\AppData\Local\Temp\Temp1_Zarvo.zip\Zarvo\zarvo.exe)"), windowsGecici,
         true, true},
        {QStringLiteral(R"(c:\users\ali\appdata\local\TEMP\Temp1_Zarvo.zip\zarvo.exe)"), windowsGecici, true,
         true},
        {QStringLiteral(R"(C:\Users\Ali\AppData\Local\Temp\ZarvoGuncelleme\acilan\Zarvo\zarvo.exe)"),
         windowsGecici, true, false},
        {QStringLiteral(R"(C:\Program Files\Zarvo\zarvo.exe)"), windowsGecici, true, false},
        {QStringLiteral(R"(C:\Users\Ali\AppData\Local\Temporary Apps\Zarvo\zarvo.exe)"), windowsGecici, true,
         false},
        // A build or a checkout under the temporary folder of another system is no archive.
        {QStringLiteral("/tmp/zarvo/build/zarvo"), QStringLiteral("/tmp"), false, false},
        {QStringLiteral("/tmp/tmp.x1/zarvo/build/demo/zarvo"), QStringLiteral("/tmp/"), false, false},
        {QStringLiteral("/home/ali/zarvo/build/zarvo"), QStringLiteral("/tmp"), false, false},
        // The same paths on Windows would be inside it.
        {QStringLiteral("/tmp/zarvo/build/zarvo"), QStringLiteral("/tmp"), true, true},
    };
    // Each row is checked with and without a trailing backslash on the temporary folder, and both
    // spellings must give the same answer.
    for (const auto& d : durumlar) {
        const QString ad = d.exe + (d.windowsta ? QStringLiteral(" (Windows)") : QString());
        EXPECT_EQ(GuncellemeServisi::windowsArsivIcinde(d.exe, d.gecici, d.windowsta), d.beklenen)
            << ad.toStdString();
        EXPECT_EQ(GuncellemeServisi::windowsArsivIcinde(d.exe, d.gecici + QLatin1Char('\\'), d.windowsta),
                  d.beklenen)
            << ad.toStdString();
    }
}

TEST_F(GuncellemeServisiTesti, BekleyenPaketlerdenEnYenisiKurulur) {
    // Written out of order, so the choice cannot follow creation order; build 52's package must be
    // the one named in the command.
    for (const int yapi : {49, 52, 51}) {
        bekleyenPaketYaz(yapi, manifesto(yapi, paket.size()).jsona());
    }
    auto kokte = ortam();
    // With the exe at the root of a drive the install folder is `C:\`, which the command carries
    // with its backslash doubled.
    kokte.exeYolu = QStringLiteral(R"(C:\zarvo.exe)");
    GuncellemeServisi servis(istemci, kokte);
    test::tamamla(servis.denetle());
    EXPECT_EQ(surecler->bitisKodu, 0);
    const QString komut = surecler->komut();
    EXPECT_TRUE(komut.contains(QDir::toNativeSeparators(calisma(GuncellemeServisi::paketAdi(52)))));
    EXPECT_TRUE(komut.contains(QStringLiteral(R"(-Hedef "C:\\" -Exe "C:\zarvo.exe")")))
        << komut.toStdString();
    // A pending package is installed without asking the server anything.
    EXPECT_EQ(surumIstekleri, 0);
}

TEST_F(GuncellemeServisiTesti, EskiPaketYaDaIsaretVarsaKlasorSilinirSunucuyaSorulur) {
    // In the first round the old package is overwritten with four bytes; in the second the
    // `deneniyor` marker sits beside it. Both rounds also leave a partial download for build 52.
    for (const QString& ad : {GuncellemeServisi::paketAdi(49), QStringLiteral("deneniyor")}) {
        dosyaYaz(calisma(GuncellemeServisi::paketAdi(49)), paket);
        dosyaYaz(calisma(ad), "4242");
        dosyaYaz(calisma(GuncellemeServisi::paketAdi(52) + QStringLiteral(".indiriliyor")), "yarim");
        GuncellemeServisi servis(istemci, ortam());
        test::tamamla(servis.denetle());
        EXPECT_FALSE(QDir(calisma()).exists()) << ad.toStdString();
        EXPECT_EQ(surecler->calistirma, 0);
    }
    // One request per round: cleaning the folder does not stop the check.
    EXPECT_EQ(surumIstekleri, 2);
}

// The work folder in the temporary folder, which every user of the machine shares: elsewhere
// than on Windows it is never touched; on Windows the service's own folder with an old package
// is cleaned, and a link put in its place is removed as a link, what it leads to kept whole.
TEST_F(GuncellemeServisiTesti, CalismaKlasoruYalnizWindowstaVeBaglantiIzlenmedenTemizlenir) {
    enum class Klasor { yok, eskiPaketli, baglanti };
    struct Satir {
        bool windowsta;
        Klasor klasor;
        bool kalir;      // the work folder, or the link, is still there
        int surumIstegi; // the version record was asked for
    };
    // A missing folder is never there afterwards, whatever the system; on Windows the version
    // record is asked for in every row.
    const Satir satirlar[] = {
        {false, Klasor::yok, false, 0},        {false, Klasor::eskiPaketli, true, 0},
        {false, Klasor::baglanti, true, 0},    {true, Klasor::yok, false, 1},
        {true, Klasor::eskiPaketli, false, 1}, {true, Klasor::baglanti, false, 1},
    };
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(testing::Message() << "windowsta " << s.windowsta << ", klasor " << int(s.klasor));
        // Both calls reset the work-folder path between rows, one for a folder and one for a link.
        QDir(calisma()).removeRecursively();
        QFile::remove(calisma());
        // The other user's data that the link points at; it must come through unchanged in every
        // row.
        QTemporaryDir baskasinin;
        dosyaYaz(QDir(baskasinin.path()).filePath("tez.odt"), "tez");
        dosyaYaz(QDir(baskasinin.path()).filePath("fotograflar/p1.jpg"), "jpg");
        if (s.klasor == Klasor::eskiPaketli) {
            dosyaYaz(calisma(GuncellemeServisi::paketAdi(49)), paket);
        } else if (s.klasor == Klasor::baglanti) {
            ASSERT_TRUE(QFile::link(baskasinin.path(), calisma()));
        }
        surumIstekleri = 0;
        auto o = ortam();
        o.windowsta = s.windowsta;
        GuncellemeServisi servis(istemci, o);
        test::tamamla(servis.denetle());
        // `exists` follows a link, so `isSymLink` is checked too in order to catch a link that is
        // still there.
        EXPECT_EQ(QFileInfo(calisma()).exists() || QFileInfo(calisma()).isSymLink(), s.kalir);
        if (s.klasor == Klasor::eskiPaketli && s.kalir) {
            EXPECT_TRUE(QFile::exists(calisma(GuncellemeServisi::paketAdi(49))));
        }
        EXPECT_EQ(QDir(baskasinin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{"fotograflar", "tez.odt"}));
        EXPECT_TRUE(QFile::exists(QDir(baskasinin.path()).filePath("fotograflar/p1.jpg")));
        EXPECT_EQ(surumIstekleri, s.surumIstegi);
        EXPECT_EQ(surecler->calistirma, 0);
    }
}

TEST_F(GuncellemeServisiTesti, KurulamayanBekleyenPaketKurulmusSayilmaz) {
    const QString yol = calisma(GuncellemeServisi::paketAdi(52));
    const auto baska = test::AnahtarCifti::uret();
    const struct {
        QByteArray manifesto;
        SurecSonucu baslatma;
        QString hata;
        bool paketKalir;
    } durumlar[] = {
        {manifesto(52, paket.size(), &baska).jsona(),
         {true, 0, {}},
         QStringLiteral("Exception: imza dogrulanamadi: manifesto imzayla eslesmiyor"),
         false},
        // A signed package of an older build under a newer build's name: a rollback.
        {manifesto(49, paket.size()).jsona(),
         {true, 0, {}},
         QStringLiteral("Exception: paket reddedildi: yapi 49, calisan 50"),
         false},
        // The signature alone, as kept beside a package before manifests.
        {anahtar.imzala(paket).toLatin1(),
         {true, 0, {}},
         QStringLiteral("Exception: imza dogrulanamadi: imza yok"),
         false},
        // WMI answered, but the process it was asked to create does not exist.
        {manifesto(52, paket.size()).jsona(),
         {true, 1, QStringLiteral("Win32_Process.Create: 9")},
         QStringLiteral("Exception: guncelleyici baslatilamadi: Win32_Process.Create: 9"),
         true},
        {manifesto(52, paket.size()).jsona(),
         {false, -1, {}},
         QStringLiteral("Exception: guncelleyici baslatilamadi: "),
         true},
    };
    // Each row starts from an empty work folder holding build 52's package with that row's
    // manifest, and the fake's start result is set to the row's value.
    for (const auto& d : durumlar) {
        QDir(calisma()).removeRecursively();
        bekleyenPaketYaz(52, d.manifesto);
        surecler->sonuc = d.baslatma;
        const int oncekiIstekler = surumIstekleri;
        GuncellemeServisi servis(istemci, ortam());
        test::tamamla(servis.denetle());
        EXPECT_EQ(servis.hata(), d.hata);
        // No row may end the process, because either the package was refused or its start failed.
        EXPECT_FALSE(surecler->bitisKodu);
        EXPECT_EQ(surumIstekleri, oncekiIstekler + 1) << "the start goes on and asks the backend";
        // A refused package is deleted, while one whose start failed stays for a later try.
        EXPECT_EQ(QFile::exists(yol), d.paketKalir);
        EXPECT_FALSE(QFile::exists(calisma(QStringLiteral("deneniyor"))));
    }
}

TEST_F(GuncellemeServisiTesti, GuncellemeAnahtariYoksaHicbirSeyIndirilmez) {
    surumKaydiVer("/paket.zip", 52, paket.size());
    auto anahtarsiz = ortam();
    // With an empty public key the service sends no request, reports no version and does not even
    // create the work folder.
    anahtarsiz.acikAnahtar.clear();
    GuncellemeServisi servis(istemci, anahtarsiz);
    test::tamamla(servis.denetle());
    EXPECT_EQ(surumIstekleri, 0);
    EXPECT_FALSE(servis.yeniSurum());
    EXPECT_FALSE(QDir(calisma()).exists());
}

TEST_F(GuncellemeServisiTesti, DahaYuksekYapiDiyeEtiketlenenEskiPaketReddedilir) {
    // The backend's record claims build 52 for a package whose manifest was signed as build 49.
    surumKaydiVer("/paket.zip", 52, paket.size(), manifesto(49, paket.size()).imza);
    GuncellemeServisi servis(istemci, ortam());
    denetleVeBekle(servis);
    // The signature over build 49 cannot match the manifest built from the record's build 52.
    EXPECT_EQ(servis.hata(), QStringLiteral("Exception: imza dogrulanamadi: manifesto imzayla eslesmiyor"));
    EXPECT_EQ(QDir(calisma()).entryList(QDir::Files), QStringList());
}

} // namespace

namespace {

TEST_F(GuncellemeServisiTesti, DisposeSurenIndirmeyiKeserVeArtikBildirmez) {
    surumKaydiVer("/duran-govde?ms=5000", 52, 1000);
    auto uzun = ortam();
    // A minute between chunks, so the stalled body stays open until `dispose` ends it, not the
    // timeout.
    uzun.parcaArasiSure = 60s;
    GuncellemeServisi servis(istemci, uzun);
    int bildirimler = 0;
    QObject::connect(&servis, &GuncellemeServisi::degisti, [&] { ++bildirimler; });
    test::tamamla(servis.denetle());
    // Some bytes have arrived, so the download is known to be running.
    ASSERT_TRUE(test::bekle([&] { return servis.ilerleme().value_or(0) > 0; }));
    servis.dispose();
    // Counted right after `dispose`: no notification may follow, even when progress later goes
    // back to empty.
    const int disposeOncesi = bildirimler;
    ASSERT_TRUE(test::bekle([&] { return !servis.ilerleme(); }));
    EXPECT_EQ(bildirimler, disposeOncesi);
    // The partial file of the cut download is removed as well.
    EXPECT_FALSE(QFile::exists(calisma(GuncellemeServisi::paketAdi(52) + QStringLiteral(".indiriliyor"))));
}

} // namespace

namespace {

TEST_F(GuncellemeServisiTesti, YonlendirilenPaketIndirilir) {
    // The target is percent-encoded so that it arrives as a single query value.
    const QString hedef =
        QString::fromLatin1(QUrl::toPercentEncoding(sunucu.adres(QStringLiteral("/paket.zip"))));
    surumKaydiVer("/yonlendir?hedef=" + hedef.toStdString(), 52, paket.size());
    GuncellemeServisi servis(istemci, ortam());
    denetleVeBekle(servis);
    EXPECT_FALSE(servis.hata()) << servis.hata()->toStdString();
    EXPECT_EQ(test::dosyaOku(calisma(GuncellemeServisi::paketAdi(52))), paket);
}

} // namespace

} // namespace test_guncelleme_servisi
