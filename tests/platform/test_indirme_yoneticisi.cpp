/*
 * Drives IndirmeYoneticisi against a local HTTP server. The fixture serves a 200000-byte film
 * whose first responses can be cut halfway, and records each request's Range and Host headers
 * under a shared mutex. Every manager a test builds uses the same store folder and downloads
 * folder, so a second manager sees what the first persisted. Each status update is appended to
 * durumlar, from which sonDurum reads a task's latest status. The tests then check the file on
 * disk, the headers the server saw and the error reported.
 */
#include "platform/indirme_yoneticisi.h"
#include "tests/ortak/sahte_cozucu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_verisi.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test_indirme_yoneticisi {

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

// Serves `govde`, with Range requests answered by the server library itself; the first
// `kesilecek` requests drop the connection halfway through.
void aralikliSun(httplib::Server& s, const std::string& yol, std::shared_ptr<std::string> govde,
                 std::shared_ptr<std::atomic<int>> kesilecek,
                 std::shared_ptr<std::vector<std::string>> araliklar,
                 std::shared_ptr<std::vector<std::string>> konaklar, std::shared_ptr<std::mutex> kilit) {
    // The server runs this handler away from the test's thread, so the headers are pushed under
    // the same mutex the tests take before reading the vectors.
    s.Get(yol, [=](const httplib::Request& istek, httplib::Response& yanit) {
        {
            std::lock_guard k(*kilit);
            araliklar->push_back(istek.get_header_value("Range"));
            konaklar->push_back(istek.get_header_value("Host"));
        }
        // fetch_sub returns the count before the decrement, so with kesilecek at 1 only the first
        // request is cut; the count then drops below zero and never cuts again. At 100, the first
        // 100 requests are cut.
        const bool kes = kesilecek->fetch_sub(1) > 0;
        yanit.set_content_provider(
            govde->size(), "video/mp4", [=](size_t ofset, size_t uzunluk, httplib::DataSink& sink) {
                // A cut response ends at half the body, 100000 of the 200000 bytes, whatever range
                // was asked for; a full response goes to the requested end.
                const size_t son = kes ? std::min(ofset + uzunluk, govde->size() / 2) : ofset + uzunluk;
                // The announced length is still the whole body, so stopping here leaves the client
                // a truncated reply. A cut request whose range starts at or past 100000 sends
                // nothing at all.
                if (ofset >= son) {
                    return false; // drops the connection mid-body
                }
                sink.write(govde->data() + ofset, son - ofset);
                return true;
            });
    });
}

class IndirmeYoneticisiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        govde = std::make_shared<std::string>(test::ornekIcerik(200000));
        aralikliSun(sunucu.sunucu(), "/film.mp4", govde, kesilecek, araliklar, konaklar, kilit);
        // /yok answers 404, /bos answers 200 with an empty body, and /yonlendir redirects to its
        // hedef query parameter as decoded by the server library.
        sunucu.sunucu().Get("/yok", [](const httplib::Request&, httplib::Response& y) { y.status = 404; });
        sunucu.sunucu().Get(
            "/bos", [](const httplib::Request&, httplib::Response& y) { y.set_content("", "video/mp4"); });
        sunucu.sunucu().Get("/yonlendir", [](const httplib::Request& istek, httplib::Response& y) {
            y.set_redirect(istek.get_param_value("hedef"));
        });
        sunucu.sunucu().Get("/liste.m3u8", [](const httplib::Request&, httplib::Response& y) {
            y.set_content("#EXTM3U\n", "application/x-mpegURL");
        });
        sunucu.baslat();
    }

    // Both paths are the same for every manager a test makes, so a new manager loads the tasks an
    // earlier one stored under yonetici.
    std::unique_ptr<IndirmeYoneticisi> yeniYonetici() {
        auto y =
            std::make_unique<IndirmeYoneticisi>(klasor.filePath("yonetici"), klasor.filePath("indirilen"));
        y->yapilandir(1, 1);
        y->sureleriAyarla(10ms, 5000ms);
        // Updates are appended in arrival order. The MIME type is taken only from a completion,
        // and hata keeps the last error seen across tasks, which is why tests reset it before each
        // case.
        QObject::connect(y.get(), &IndirmeYoneticisi::durumGuncellendi, [this](const DurumGuncellemesi& g) {
            durumlar.push_back({g.gorev.gorevKimligi, g.durum});
            if (g.durum == GorevDurumu::tamamlandi) {
                mime = g.mimeTuru;
            }
            if (g.hata) {
                hata = *g.hata;
            }
        });
        // Only the latest count is kept; the slow-disk test compares it with the full size.
        QObject::connect(y.get(), &IndirmeYoneticisi::ilerlemeGuncellendi,
                         [this](const IlerlemeGuncellemesi& g) { sonAlinan = g.alinanBayt; });
        return y;
    }

    // The final file is <id>.mp4 in indirilen, the name that dosya() and the .part checks build
    // from the id.
    IndirmeGorevi gorev(const QString& kimlik, const QString& yol) {
        IndirmeGorevi g;
        g.gorevKimligi = kimlik;
        g.adres = sunucu.adres(yol);
        g.dosyaAdi = kimlik + ".mp4";
        g.klasor = klasor.filePath("indirilen");
        g.ustVeri = g.adres;
        return g;
    }

    // Scans from the newest record, so only the latest status of that id counts. For ("a",
    // calisiyor), ("a", tamamlandi) it meets tamamlandi first and succeeds; an older tamamlandi
    // followed by calisiyor gives false until a newer one arrives. It also gives false when
    // test::bekle runs out of time.
    bool sonDurum(const QString& kimlik, GorevDurumu d) {
        return test::bekle([&] {
            for (auto it = durumlar.rbegin(); it != durumlar.rend(); ++it) {
                if (it->first == kimlik) {
                    return it->second == d;
                }
            }
            return false;
        });
    }

    // A missing file and an empty one both give an empty array, so isEmpty() below means no bytes
    // were kept either way.
    QByteArray dosya(const QString& kimlik) {
        QFile f(klasor.filePath("indirilen/" + kimlik + ".mp4"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir klasor;
    test::TestSunucusu sunucu;
    std::shared_ptr<std::string> govde;
    // Shared pointers let the handler's by-value captures share the counters, vectors and mutex
    // with the fixture.
    std::shared_ptr<std::atomic<int>> kesilecek = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::vector<std::string>> araliklar = std::make_shared<std::vector<std::string>>();
    // The "Host" of every request for the file.
    std::shared_ptr<std::vector<std::string>> konaklar = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::mutex> kilit = std::make_shared<std::mutex>();
    std::vector<std::pair<QString, GorevDurumu>> durumlar;
    std::optional<GorevHatasi> hata;
    QString mime;
    qint64 sonAlinan = 0;
};

} // namespace

// The .part file must be gone once the final file exists, and the record stays queryable after
// completion.
TEST_F(IndirmeYoneticisiTest, DosyaTamIndirilirVeMimeBildirilir) {
    auto y = yeniYonetici();
    y->baslat();
    ASSERT_TRUE(y->kuyrugaEkle(gorev("a", "/film.mp4")));
    ASSERT_TRUE(sonDurum("a", GorevDurumu::tamamlandi));
    EXPECT_EQ(dosya("a").toStdString(), *govde);
    EXPECT_EQ(mime, "video/mp4");
    EXPECT_FALSE(QFile::exists(klasor.filePath("indirilen/a.mp4.part")));
    ASSERT_TRUE(y->kayit("a"));
    EXPECT_EQ(y->kayit("a")->durum, GorevDurumu::tamamlandi);
}

// The manager follows redirects by the network layer's rules: on to the file, never off the network.
TEST_F(IndirmeYoneticisiTest, YonlendirmeAgKatmanininKurallariylaIzlenir) {
    auto y = yeniYonetici();
    y->baslat();
    const auto yonlendiren = [&](const QString& kimlik, const QString& hedef) {
        IndirmeGorevi g = gorev(kimlik, QStringLiteral("/yonlendir?hedef=") +
                                            QString::fromLatin1(QUrl::toPercentEncoding(hedef)));
        // With no retries, the first refusal is the final status.
        g.yenidenDeneme = 0;
        return g;
    };
    // A playlist served on this machine may lead its downloads on within it.
    y->kaynakKonaklariniAta({QStringLiteral("127.0.0.1")});
    ASSERT_TRUE(y->kuyrugaEkle(yonlendiren("a", sunucu.adres("/film.mp4"))));
    ASSERT_TRUE(sonDurum("a", GorevDurumu::tamamlandi));
    EXPECT_EQ(dosya("a").toStdString(), *govde);

    ASSERT_TRUE(y->kuyrugaEkle(yonlendiren("b", QStringLiteral("file:///etc/passwd"))));
    ASSERT_TRUE(sonDurum("b", GorevDurumu::basarisiz));
    ASSERT_TRUE(hata);
    EXPECT_EQ(hata->aciklama, QStringLiteral("yonlendirme(127.0.0.1)"));
    EXPECT_TRUE(dosya("b").isEmpty());
}

// A redirect is judged by the addresses its host resolves to, not by its name: one that leads
// onto this machine or the local network is refused unless the playlist is served there itself,
// and a name that is let through is connected to at the address that was judged.
TEST_F(IndirmeYoneticisiTest, YonlendirmeCozulenAdresineGoreYargilanir) {
    // Targets are loopback written as plain IPv4, as IPv4-mapped IPv6, in the NAT64 form and as
    // IPv4-compatible IPv6, then the names from test::sahteYerelKonaklar.
    const QString port = QString::number(sunucu.port());
    const QStringList hedefler =
        QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("[::ffff:127.0.0.1]"),
                    QStringLiteral("[64:ff9b::7f00:1]"), QStringLiteral("[::127.0.0.1]")} +
        test::sahteYerelKonaklar();
    auto y = yeniYonetici();
    y->cozucuAta(test::sahteCozucu(QStringLiteral("10.0.0.7")));
    y->baslat();
    int no = 0;
    // No source host is allowed yet, so every target must be refused with the same reason.
    for (const QString& konak : hedefler) {
        const QString kimlik = QStringLiteral("r%1").arg(++no);
        IndirmeGorevi g = gorev(kimlik, QStringLiteral("/yonlendir?hedef=") +
                                            QString::fromLatin1(QUrl::toPercentEncoding(
                                                QStringLiteral("http://%1:%2/film.mp4").arg(konak, port))));
        g.yenidenDeneme = 0;
        ASSERT_TRUE(y->kuyrugaEkle(g));
        ASSERT_TRUE(sonDurum(kimlik, GorevDurumu::basarisiz)) << konak.toStdString();
        ASSERT_TRUE(hata);
        EXPECT_EQ(hata->aciklama, QStringLiteral("yonlendirme(127.0.0.1)")) << konak.toStdString();
        EXPECT_TRUE(dosya(kimlik).isEmpty()) << konak.toStdString();
        // The /film.mp4 handler records every request, so an empty list means none got there by
        // any form of the address.
        std::lock_guard k(*kilit);
        EXPECT_TRUE(araliklar->empty()) << "the file was asked for through " << konak.toStdString();
    }

    // Served on this machine itself: the name is followed, to the address it resolved to.
    y->kaynakKonaklariniAta({QStringLiteral("127.0.0.1")});
    IndirmeGorevi g =
        gorev(QStringLiteral("izinli"), QStringLiteral("/yonlendir?hedef=") +
                                            QString::fromLatin1(QUrl::toPercentEncoding(
                                                QStringLiteral("http://yerel.test:%1/film.mp4").arg(port))));
    g.yenidenDeneme = 0;
    ASSERT_TRUE(y->kuyrugaEkle(g));
    ASSERT_TRUE(sonDurum(QStringLiteral("izinli"), GorevDurumu::tamamlandi));
    EXPECT_EQ(dosya(QStringLiteral("izinli")).toStdString(), *govde);
    std::lock_guard k(*kilit);
    // konaklar holds every /film.mp4 request of the whole test, so a size of one shows the loop
    // sent none. The Host header keeps the name yerel.test, while the request reached this server.
    ASSERT_EQ(konaklar->size(), 1u);
    EXPECT_EQ(konaklar->front(), "yerel.test:" + port.toStdString());
}

// Only the first response is cut, at 100000 bytes. The resumed request must ask for bytes=100000-,
// and the joined file must equal the full body.
TEST_F(IndirmeYoneticisiTest, KesilenGovdeKaldigiYerdenDevamEder) {
    *kesilecek = 1;
    auto y = yeniYonetici();
    y->baslat();
    ASSERT_TRUE(y->kuyrugaEkle(gorev("a", "/film.mp4")));
    ASSERT_TRUE(sonDurum("a", GorevDurumu::tamamlandi));
    EXPECT_EQ(dosya("a").toStdString(), *govde);
    std::lock_guard k(*kilit);
    // The network layer may itself resend a request whose connection dropped; every resumed
    // request must start where the partial file ends.
    EXPECT_EQ(araliklar->at(0), "");
    for (const auto& aralik : *araliklar) {
        EXPECT_TRUE(aralik.empty() || aralik == "bytes=100000-") << aralik;
    }
}

// Every response is cut, so with the task's default retry count the manager waits for a retry
// twice, then fails and leaves no final file.
TEST_F(IndirmeYoneticisiTest, HepKesilenGovdeIkiDenemedenSonraBasarisizOlur) {
    *kesilecek = 100;
    auto y = yeniYonetici();
    y->baslat();
    ASSERT_TRUE(y->kuyrugaEkle(gorev("a", "/film.mp4")));
    ASSERT_TRUE(sonDurum("a", GorevDurumu::basarisiz));
    EXPECT_EQ(std::count_if(durumlar.begin(), durumlar.end(),
                            [](auto& d) { return d.second == GorevDurumu::denemeBekliyor; }),
              2);
    EXPECT_TRUE(dosya("a").isEmpty());
}

// /yok ends as bulunamadi with code 404. /bos answers 200 with no body and still counts as
// basarisiz, with no HTTP code. Neither may leave a final file.
TEST_F(IndirmeYoneticisiTest, HataliYanitlarTamamlanmisSayilmaz) {
    struct Durum {
        const char* yol;
        GorevDurumu beklenen;
        std::optional<int> kod;
    };
    const Durum durumlar_[] = {{"/yok", GorevDurumu::bulunamadi, 404},
                               {"/bos", GorevDurumu::basarisiz, std::nullopt}};
    auto y = yeniYonetici();
    y->baslat();
    for (const auto& d : durumlar_) {
        SCOPED_TRACE(d.yol);
        hata.reset();
        const QString kimlik = QString::fromLatin1(d.yol).mid(1);
        ASSERT_TRUE(y->kuyrugaEkle(gorev(kimlik, QString::fromLatin1(d.yol))));
        ASSERT_TRUE(sonDurum(kimlik, d.beklenen));
        ASSERT_TRUE(hata);
        EXPECT_EQ(hata->httpKodu, d.kod);
        EXPECT_FALSE(QFile::exists(klasor.filePath("indirilen/" + kimlik + ".mp4")));
    }
}

// No baslat here, so acceptance is decided at enqueue time. A file: address is refused, and a
// second task with id b is refused while the first b is still queued.
TEST_F(IndirmeYoneticisiTest, AgDisiAdresVeCalisanGorevTekrarKabulEdilmez) {
    auto y = yeniYonetici();
    auto g = gorev("a", "/film.mp4");
    g.adres = QStringLiteral("file:///etc/passwd");
    EXPECT_FALSE(y->kuyrugaEkle(g));
    ASSERT_TRUE(y->kuyrugaEkle(gorev("b", "/film.mp4")));
    EXPECT_FALSE(y->kuyrugaEkle(gorev("b", "/film.mp4")));
}

TEST_F(IndirmeYoneticisiTest, AyniAndaTekAktarimCalisir) {
    auto y = yeniYonetici();
    y->baslat();
    ASSERT_TRUE(y->kuyrugaEkle(gorev("a", "/film.mp4")));
    ASSERT_TRUE(y->kuyrugaEkle(gorev("b", "/film.mp4")));
    ASSERT_TRUE(sonDurum("b", GorevDurumu::tamamlandi));
    // calisan rises on each running status and falls on each completion. enFazla is its peak, so 1
    // means the two tasks never ran together.
    int calisan = 0;
    int enFazla = 0;
    for (const auto& [kimlik, d] : durumlar) {
        if (d == GorevDurumu::calisiyor) {
            enFazla = std::max(enFazla, ++calisan);
        } else if (d == GorevDurumu::tamamlandi) {
            --calisan;
        }
    }
    EXPECT_EQ(enFazla, 1);
}

// The first response stops at half and leaves a .part file, which the test waits for before
// cancelling. iptalEt sets iptal at once, but the .part file disappears later, so that check
// waits; kayitSil then drops the record.
TEST_F(IndirmeYoneticisiTest, IptalEdilenGorevDosyaBirakmaz) {
    auto y = yeniYonetici();
    y->baslat();
    *kesilecek = 1; // leaves a partial file behind before the retry
    ASSERT_TRUE(y->kuyrugaEkle(gorev("a", "/film.mp4")));
    ASSERT_TRUE(test::bekle([&] { return QFile::exists(klasor.filePath("indirilen/a.mp4.part")); }));
    ASSERT_TRUE(y->iptalEt("a"));
    EXPECT_EQ(y->kayit("a")->durum, GorevDurumu::iptal);
    ASSERT_TRUE(test::bekle([&] { return !QFile::exists(klasor.filePath("indirilen/a.mp4.part")); }));
    y->kayitSil("a");
    EXPECT_FALSE(y->kayit("a"));
}

// The first manager is never started, so the task stays queued in its store. The 5000 bytes
// written by hand are the partial download found on restart.
TEST_F(IndirmeYoneticisiTest, YenidenBaslayincaKayitliGorevDevamEder) {
    {
        auto y = yeniYonetici();
        // Not started: the task stays queued in the store, as after a crash.
        ASSERT_TRUE(y->kuyrugaEkle(gorev("a", "/film.mp4")));
        QFile parca(klasor.filePath("indirilen/a.mp4.part"));
        QDir().mkpath(klasor.filePath("indirilen"));
        ASSERT_TRUE(parca.open(QIODevice::WriteOnly));
        parca.write(govde->data(), 5000);
    }
    // Statuses recorded from the first manager must not satisfy sonDurum for the second.
    durumlar.clear();
    auto y = yeniYonetici();
    ASSERT_TRUE(y->kayit("a"));
    y->baslat();
    ASSERT_TRUE(sonDurum("a", GorevDurumu::tamamlandi));
    EXPECT_EQ(dosya("a").toStdString(), *govde);
    std::lock_guard k(*kilit);
    // The resumed request starts right after the 5000 bytes already on disk.
    EXPECT_EQ(araliklar->back(), "bytes=5000-");
}

TEST_F(IndirmeYoneticisiTest, BozukKayitDeposuBosBaslarBozukKayitAtlanir) {
    const QByteArray indirilen = klasor.filePath("indirilen").toUtf8();
    // Builds one record's text around the downloads folder, with ek appended inside the object;
    // every record carries durum "failed".
    const auto kayit = [&](const char* kimlik, const char* ek) {
        return QByteArray(R"({"gorevKimligi":")") + kimlik +
               R"(","adres":"http://h/f.mp4","dosyaAdi":"f.mp4","klasor":")" + indirilen +
               R"(","durum":"failed")" + ek + "}";
    };
    // Text that is not JSON gives no tasks. yenidenDeneme as the string "2" drops b but keeps a,
    // and duraklatilabilir given as 1 drops a while a yenidenDeneme of 3 keeps b. The values
    // 1e300, -1 and 18446744073709551615, the largest 64-bit unsigned value, each drop their
    // record.
    const struct {
        QByteArray depo;
        QStringList kalan;
    } durumlar_[] = {
        {"{not json", {}},
        {"[" + kayit("a", "") + "," + kayit("b", R"(,"yenidenDeneme":"2")") + "]", {"a"}},
        {"[" + kayit("a", R"(,"duraklatilabilir":1)") + "," + kayit("b", R"(,"yenidenDeneme":3)") + "]",
         {"b"}},
        {"[" + kayit("a", R"(,"yenidenDeneme":1e300)") + "," + kayit("b", R"(,"yenidenDeneme":-1)") + "]",
         {}},
        {"[" + kayit("a", R"(,"yenidenDeneme":18446744073709551615)") + "]", {}},
    };
    QDir().mkpath(klasor.filePath("yonetici"));
    for (const auto& d : durumlar_) {
        QFile f(klasor.filePath("yonetici/indirme_gorevleri.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(d.depo);
        f.close();
        // Each yeniYonetici() here is a temporary, destroyed at the end of the statement, before
        // the next store is written.
        EXPECT_EQ(yeniYonetici()->kayitliGorevler(), d.kalan) << d.depo.toStdString();
    }
    // A manager reading the last of the stores above still accepts and completes a new task.
    auto y = yeniYonetici();
    y->baslat();
    ASSERT_TRUE(y->kuyrugaEkle(gorev("a", "/film.mp4")));
    ASSERT_TRUE(sonDurum("a", GorevDurumu::tamamlandi));
}

// Bodies that never end, or are larger than the disk can take: a body of unannounced length
// stops where the free space less the margin ends, and its partial file goes; the body of an
// error page or a redirect is thrown away only up to a small bound, then the transfer ends with
// the answer's own status.
TEST_F(IndirmeYoneticisiTest, SinirsizGovdelerDurdurulur) {
    // Counts the bytes handed to the sink for the row being tried; the count is reset per row.
    auto gonderilen = std::make_shared<std::atomic<qint64>>(0);
    // At most 256 MiB, 64 KiB a piece, counted as they go; none announces a length.
    const auto sonsuz = [gonderilen](int kod, size_t enFazla) {
        return [gonderilen, kod, enFazla](const httplib::Request&, httplib::Response& y) {
            y.status = kod;
            if (kod == 302) {
                y.set_header("Location", "/film.mp4");
            }
            y.set_chunked_content_provider("video/mp4",
                                           [gonderilen, enFazla](size_t konum, httplib::DataSink& sink) {
                                               // Past enFazla the body ends cleanly; until then
                                               // each call sends one 64 KiB piece.
                                               if (konum >= enFazla) {
                                                   sink.done();
                                                   return true;
                                               }
                                               const std::string parca(64 * 1024, 'v');
                                               *gonderilen += qint64(parca.size());
                                               // A false return from write ends the provider, so
                                               // the count stops growing once the client has
                                               // stopped reading.
                                               return sink.write(parca.data(), parca.size());
                                           });
        };
    };
    constexpr size_t cokBuyuk = 256u * 1024 * 1024;
    // /uzunluksuz sends 4 MiB, more than the 1 MiB of room given below; the error routes could
    // send 256 MiB.
    sunucu.sunucu().Get("/uzunluksuz", sonsuz(200, 4u * 1024 * 1024));
    sunucu.sunucu().Get("/yok404", sonsuz(404, cokBuyuk));
    sunucu.sunucu().Get("/hata500", sonsuz(500, cokBuyuk));
    sunucu.sunucu().Get("/yonlendiren302", sonsuz(302, cokBuyuk));
    struct Satir {
        const char* yol;
        GorevDurumu durum;
        std::optional<int> kod;
        QString aciklama;
    };
    const Satir satirlar[] = {
        {"/uzunluksuz", GorevDurumu::basarisiz, std::nullopt, QStringLiteral("not enough space")},
        {"/yok404", GorevDurumu::bulunamadi, 404, QStringLiteral("HTTP 404")},
        {"/hata500", GorevDurumu::basarisiz, 500, QStringLiteral("HTTP 500")},
        {"/yonlendiren302", GorevDurumu::basarisiz, std::nullopt, QStringLiteral("buyuk(127.0.0.1)")},
    };
    auto y = yeniYonetici();
    // One MiB left above the margin.
    y->bosAlanOlcusuAta([](const QString&) { return IndirmeYoneticisi::bosAlanPayi + 1024 * 1024; });
    y->baslat();
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.yol);
        hata.reset();
        *gonderilen = 0;
        const QString kimlik = QString::fromLatin1(s.yol).mid(1);
        IndirmeGorevi g = gorev(kimlik, QString::fromLatin1(s.yol));
        // No retries, so each row ends on its first transfer.
        g.yenidenDeneme = 0;
        ASSERT_TRUE(y->kuyrugaEkle(g));
        ASSERT_TRUE(sonDurum(kimlik, s.durum));
        ASSERT_TRUE(hata);
        EXPECT_EQ(hata->httpKodu, s.kod);
        EXPECT_EQ(hata->aciklama, s.aciklama);
        EXPECT_FALSE(QFile::exists(klasor.filePath("indirilen/" + kimlik + ".mp4")));
        EXPECT_FALSE(QFile::exists(klasor.filePath("indirilen/" + kimlik + ".mp4.part")));
        // What the socket buffers hold besides the bound, far from the whole body.
        EXPECT_LT(gonderilen->load(), 32 * 1024 * 1024);
    }
}

// A store edited by hand: a task it holds is restored only when it would be accepted as a new
// one. The others are dropped before anything runs, so no address but the network's is fetched
// and nothing is written outside the downloads folder.
TEST_F(IndirmeYoneticisiTest, DuzenlenmisDeponunYalnizcaGecerliGorevleriGeriGelir) {
    // One valid task and seven that each differ from it in one field: a file: or data: address, a
    // folder outside indirilen, a relative folder, a folder climbing out with "..", a name
    // climbing out with "..", and an empty name.
    const QString indirilen = klasor.filePath("indirilen");
    const QString disari = klasor.filePath("disari");
    const auto satir = [](const QString& kimlik, const QString& adres, const QString& klasorYolu,
                          const QString& ad) {
        return nlohmann::ordered_json{
            {"gorevKimligi", kimlik.toStdString()}, {"adres", adres.toStdString()},
            {"dosyaAdi", ad.toStdString()},         {"klasor", klasorYolu.toStdString()},
            {"ustVeri", kimlik.toStdString()},      {"durum", "enqueued"}};
    };
    const QString film = sunucu.adres("/film.mp4");
    const nlohmann::ordered_json depo{
        satir("iyi", film, indirilen, "iyi.mp4"),
        satir("dosya", "file:///etc/passwd", indirilen, "dosya.mp4"),
        satir("veri", "data:video/mp4;base64,AAAA", indirilen, "veri.mp4"),
        satir("klasor", film, disari, "klasor.mp4"),
        satir("goreli", film, "indirilen", "goreli.mp4"),
        satir("yukari", film, indirilen + "/../disari", "yukari.mp4"),
        satir("ad", film, indirilen, "../disari/ad.mp4"),
        satir("bos", film, indirilen, ""),
    };
    QDir().mkpath(klasor.filePath("yonetici"));
    QFile f(klasor.filePath("yonetici/indirme_gorevleri.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(depo.dump()));
    f.close();

    auto y = yeniYonetici();
    EXPECT_EQ(y->kayitliGorevler(), QStringList{"iyi"});
    y->baslat();
    ASSERT_TRUE(sonDurum("iyi", GorevDurumu::tamamlandi));
    EXPECT_EQ(dosya("iyi").toStdString(), *govde);
    // Neither the outside folder nor a relative indirilen under the working directory may have
    // been created.
    EXPECT_FALSE(QFileInfo::exists(disari));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("indirilen")));
    EXPECT_EQ(QDir(indirilen).entryList(QDir::Files), QStringList{"iyi.mp4"});
    std::lock_guard k(*kilit);
    EXPECT_EQ(araliklar->size(), 1u);
}

// A server far faster than the disk: the bytes held between the socket and the file stay
// bounded, and the last progress is what reached the file. The partial file is a pipe whose
// reader takes about 128 MB a second, so the writer waits on it as on a slow disk; what is held
// in between is measured outside the manager, as the bytes the server has handed to its socket
// less the bytes the reader has taken.
TEST_F(IndirmeYoneticisiTest, YavasDiskteBellekSinirliKalirVeIlerlemeYazilaniIzler) {
    // 256 MiB announced as one length, sent in 1 MiB pieces of sample content.
    constexpr qint64 toplam = 256ll * 1024 * 1024;
    constexpr qint64 parca = 1024 * 1024;
    const auto ornek = std::make_shared<std::string>(test::ornekIcerik(parca));
    std::atomic<qint64> gonderilen{0};
    sunucu.sunucu().Get("/buyuk.mp4", [&, ornek](const httplib::Request&, httplib::Response& y) {
        y.set_content_provider(toplam, "video/mp4",
                               [&, ornek](size_t ofset, size_t, httplib::DataSink& sink) {
                                   // Each call sends a whole piece, or the remainder at the end,
                                   // whatever length was asked for; gonderilen grows only after
                                   // the sink has taken the piece.
                                   const qint64 uzunluk = std::min<qint64>(parca, toplam - qint64(ofset));
                                   const bool yazildi = sink.write(ornek->data(), size_t(uzunluk));
                                   gonderilen += uzunluk;
                                   return yazildi;
                               });
    });
    const QString yol = klasor.filePath("indirilen/b.mp4.part");
    QDir().mkpath(klasor.filePath("indirilen"));
    // The .part path the manager will write to is made a FIFO, so each write goes to the reader
    // thread and waits while the pipe is full.
    ASSERT_EQ(mkfifo(QFile::encodeName(yol).constData(), 0600), 0);
    // Opening the read end non-blocking returns at once with no writer yet, and gives the
    // manager's later open for writing a reader to meet.
    const int fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);

    std::atomic<bool> dur{false};
    std::atomic<qint64> okunan{0}, enFazlaArada{0};
    std::thread okuyucu([&] {
        std::vector<char> tampon(64 * 1024);
        qint64 dilimde = 0;
        // Before the manager opens the pipe, read returns 0 as at end of file; this flag keeps
        // that early 0 from ending the loop.
        bool yaziciGeldi = false;
        while (!dur) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 10);
            // The fd is non-blocking, so on an empty pipe read returns -1 and the loop polls
            // again.
            const ssize_t n = ::read(fd, tampon.data(), tampon.size());
            if (n > 0) {
                yaziciGeldi = true;
                okunan += n;
                // Bytes the server handed to its socket less the bytes taken from the pipe,
                // sampled at each read; the peak is what is checked.
                enFazlaArada = std::max<qint64>(enFazlaArada, gonderilen - okunan);
                // Sleeping 8 ms after each 1 MiB read caps the reader at about 128 MiB a second.
                if ((dilimde += n) >= parca) {
                    dilimde = 0;
                    std::this_thread::sleep_for(8ms);
                }
            } else if (n == 0 && yaziciGeldi) {
                break; // the writer closed the file
            }
        }
    });

    auto y = yeniYonetici();
    // The second time is raised from 5000 ms to 30000 ms for this long transfer.
    y->sureleriAyarla(10ms, 30000ms);
    y->baslat();
    ASSERT_TRUE(y->kuyrugaEkle(gorev("b", "/buyuk.mp4")));
    // Waits up to two minutes for the last status to be anything but running or queued; which
    // status it is gets checked after the reader stops.
    const bool bitti = test::bekle(
        [&] {
            return !durumlar.empty() && durumlar.back().second != GorevDurumu::calisiyor &&
                   durumlar.back().second != GorevDurumu::kuyrukta;
        },
        120s);
    // The reader is stopped and joined before any assertion. A failed ASSERT would otherwise
    // return with a joinable std::thread, and destroying that calls std::terminate.
    dur = true;
    okuyucu.join();
    ::close(fd);
    ASSERT_TRUE(bitti);
    EXPECT_EQ(durumlar.back().second, GorevDurumu::tamamlandi);
    EXPECT_EQ(okunan, toplam);
    EXPECT_EQ(sonAlinan, toplam);
    // The reply's buffer, the piece being written and the sockets' buffers of both ends: about
    // 20 to 30 MB here; unbounded, over 200 MB.
    EXPECT_LT(enFazlaArada, 64ll * 1024 * 1024);
}

} // namespace test_indirme_yoneticisi
