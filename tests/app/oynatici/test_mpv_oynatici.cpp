// The player over the real library, under a virtual display with no sound output, against
// loopback servers of our own serving clips that ffmpeg makes at the start.
#include "app/arayuz/tema.h"
#include "app/oynatici/mpv_oynatici.h"
#include "app/oynatici/oynatici_gorunumu.h"
#include "app/oynatici/oynatici_paneli.h"
#include "platform/gorev.h"
#include "tests/app/oynatici/medya_yardim.h"
#include "tests/app/oynatici/panel_ortami.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_mpv_oynatici {

using namespace std::chrono_literals;

constexpr int canliSegmenti = 30; // one-second segments of the live channel

// The wall clock run faster, so that the watchdog's seconds pass in a fraction of them, with the
// real player's real waits.
class HizliSaat : public Saat {
public:
    explicit HizliSaat(const int& hiz) : _hiz(hiz), _baslangic(QDateTime::currentDateTime()) {
        _gecen.start();
    }
    QDateTime simdi() const override { return _baslangic.addMSecs(_gecen.elapsed() * _hiz); }
    std::unique_ptr<Zamanlayici> zamanlayici(std::function<void()> is) override {
        class Hizli : public Zamanlayici {
        public:
            Hizli(const int& hiz, std::function<void()> is) : _hiz(hiz) {
                QObject::connect(&_zaman, &QTimer::timeout, &_zaman, std::move(is));
            }
            void baslat(std::chrono::milliseconds sure, bool tekrarli) override {
                _zaman.setSingleShot(!tekrarli);
                _zaman.start(std::max<std::chrono::milliseconds::rep>(1, sure.count() / _hiz));
            }
            void durdur() override { _zaman.stop(); }
            bool calisiyor() const override { return _zaman.isActive(); }

        private:
            const int& _hiz;
            QTimer _zaman;
        };
        return std::make_unique<Hizli>(_hiz, std::move(is));
    }

private:
    const int& _hiz;
    QDateTime _baslangic;
    QElapsedTimer _gecen;
};

// Clips made once for the whole run: small pictures at a low rate keep them quick to make.
class Medya {
public:
    static Medya& su() {
        static Medya medya;
        return medya;
    }
    bool hazir = false;
    QString klasor() const { return _klasor.path(); }

private:
    Medya() {
        const QDir d(_klasor.path());
        const QStringList video{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        hazir =
            // A film of 184 s at 4 frames a second.
            ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=4:duration=184"} + video +
                   QStringList{"-movflags", "+faststart", d.filePath("film.mp4")}) &&
            ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=20", "-c:a", "aac",
                    d.filePath("ses.m4a")}) &&
            // A film of 3 s with sound.
            ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=4:duration=3", "-f", "lavfi",
                               "-i", "sine=frequency=440:duration=3"} +
                   video + QStringList{"-c:a", "aac", "-shortest", d.filePath("sesli.mp4")}) &&
            // A film of 20 s with two sound tracks.
            ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=4:duration=20", "-f", "lavfi",
                               "-i", "sine=frequency=440:duration=20", "-f", "lavfi", "-i",
                               "sine=frequency=880:duration=20", "-map", "0:v", "-map", "1:a", "-map",
                               "2:a"} +
                   video + QStringList{"-c:a", "aac", d.filePath("iki_ses.mp4")}) &&
            ffmpeg(
                QStringList{"-f", "lavfi", "-i",
                            QStringLiteral("testsrc2=size=160x90:rate=10:duration=%1").arg(canliSegmenti)} +
                video + hlsBolumleri(d, "canli", 10));
    }
    QTemporaryDir _klasor;
};

// Serves the clips; "/canli.m3u8" is a live channel whose window moves one segment a second,
// and whose segments hang while `takil` is set; "/yok.ts" answers 404.
class MedyaSunucusu {
public:
    MedyaSunucusu() {
        auto& s = _sunucu.sunucu();
        s.set_mount_point("/medya", Medya::su().klasor().toStdString());
        s.Get("/canli.m3u8", [this](const httplib::Request&, httplib::Response& cevap) {
            const qint64 sira = std::min<qint64>(_saat.elapsed() / 1000, canliSegmenti - 3);
            cevap.set_content(canliListe(sira, 3, canliSegmenti, "medya/canli-"),
                              "application/vnd.apple.mpegurl");
        });
        s.set_pre_routing_handler([this](const httplib::Request& istek, httplib::Response&) {
            {
                std::lock_guard kilit(_kilit);
                _yollar.push_back(istek.path +
                                  (istek.params.empty() ? "" : "?" + istek.get_param_value("utc")));
            }
            while (takil && istek.path.rfind("/medya/canli-", 0) == 0 && _sunucu.uyu(50ms)) {
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        s.Get("/arsiv.mp4", [](const httplib::Request&, httplib::Response& cevap) {
            cevap.set_redirect("/medya/film.mp4");
        });
        _saat.start();
        _sunucu.baslat();
    }
    // The requests still coming (a closed player goes down on a worker and may fetch on for a
    // while) end before the list and the lock their handlers write to go.
    ~MedyaSunucusu() { _sunucu.durdur(); }
    QString adres(const QString& yol) const { return _sunucu.adres(yol); }
    std::vector<std::string> yollar() const {
        std::lock_guard kilit(_kilit);
        return _yollar;
    }
    std::atomic<bool> takil{false};

private:
    TestSunucusu _sunucu;
    QElapsedTimer _saat;
    mutable std::mutex _kilit;
    std::vector<std::string> _yollar;
};

class GercekOynatici : public ::testing::Test, protected PanelOrtami {
protected:
    MedyaSunucusu medya;
    QWidget pencere;
    int hizlandirma = 1;

    void SetUp() override {
        if (!Medya::su().hazir) {
            GTEST_SKIP() << "ffmpeg could not make the clips";
        }
        // The player library hands the decoders' log only to the oldest living player: the last
        // test's player, still going down on a worker, would take the 404 line of this one.
        arkaPlanHavuzu().waitForDone();
        // The app's theme, so that the screenshots show the strips as a person sees them.
        temayiKur(zarvoTemasi());
        pencere.resize(480, 270);
        pencere.show();
    }

    std::unique_ptr<OynaticiPaneli> panel(std::chrono::milliseconds ornek = 5s,
                                          SiraliMetinHaritasi sesCikisi = {{"ao", "null"}}) {
        const OynaticiGirdileri g = girdiler();
        OynaticiDuzeni d;
        d.oynaticiKur = [sesCikisi](int arabellekMiB) {
            return std::make_unique<MpvOynatici>(arabellekMiB, sesCikisi);
        };
        d.saat = std::make_shared<HizliSaat>(hizlandirma);
        d.ornekAraligi = ornek;
        // The first frame is awaited for the watchdog's time as the wall clock runs.
        d.ilkKareSiniri = d.ilkKareSiniri * hizlandirma;
        std::unique_ptr<OynaticiPaneli> p(oynaticiPaneliKur(g, &pencere, d));
        p->setGeometry(0, 0, 480, 270);
        p->show();
        return p;
    }

    // Every measurement sent, what was still queued included.
    std::vector<Json> olaylar() {
        EXPECT_TRUE(bekleyenOlcumleriGonder()) << "queued measurements not sent";
        std::vector<Json> hepsi;
        for (const auto& istek : olcumPaketleri()) {
            const Json paket = Json::parse(istek.govde);
            for (const auto& o : paket["olcumler"]) {
                hepsi.push_back(o);
            }
        }
        return hepsi;
    }
    std::optional<Json> olay(const std::string& tur) {
        for (const auto& o : olaylar()) {
            if (o["tur"] == tur) {
                return o;
            }
        }
        return std::nullopt;
    }
    void ekranGoruntusu(QWidget& w, const QString& ad) {
        const QString yol = QCoreApplication::applicationDirPath() + "/../../../ekran_goruntuleri";
        QDir().mkpath(yol);
        w.grab().save(yol + "/" + ad + ".png");
    }
};

TEST_F(GercekOynatici, LiveChannelPlaysAndItsFirstFrameIsReported) {
    auto p = panel();
    tamamla(p->kanaliAc(kanal("1", Bolum::canli, medya.adres("/canli.m3u8"))));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    EXPECT_EQ(p->oynatici().videoGenisligi(), 160);
    EXPECT_TRUE(OynaticiPaneli::agdanOynuyor());
    // A picture past the first frame.
    const double ilk = p->oynatici().konum().value_or(0);
    bekle([&] { return p->oynatici().konum().value_or(0) >= ilk + 0.5; }, 10s);
    ekranGoruntusu(*p, "oynatici_canli");
    // The start-up report follows the decoder reads.
    ASSERT_TRUE(bekle([&] { return olay("acilis").has_value(); }));
    const auto acilis = olay("acilis");
    EXPECT_TRUE(QString::fromStdString((*acilis)["ek"]).startsWith("s=ok;sv=127.0.0.1:"));
    EXPECT_TRUE(olay("oynatma_ms"));
    p.reset();
    EXPECT_FALSE(OynaticiPaneli::agdanOynuyor());
}

TEST_F(GercekOynatici, FixedSafeSettingsWinOverEveryOtherOption) {
    MpvOynatici o(16, {{"ytdl", "yes"}, {"tls-verify", "no"}, {"load-scripts", "yes"}, {"ao", "null"}});
    ASSERT_TRUE(o.hazir());
    EXPECT_EQ(tamamla(o.oku("ytdl")), "no");
    EXPECT_EQ(tamamla(o.oku("tls-verify")), "yes");
    EXPECT_EQ(tamamla(o.oku("load-scripts")), "no");
    EXPECT_EQ(tamamla(o.oku("demuxer-max-bytes")), "16777216");
}

TEST_F(GercekOynatici, StalledLiveChannelIsReopenedAndTheStallReported) {
    hizlandirma = 20; // 10 s of the watchdog in half a second
    auto p = panel();
    tamamla(p->kanaliAc(kanal("1", Bolum::canli, medya.adres("/canli.m3u8"))));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    medya.takil = true;
    // The reopen shows the reconnecting mark.
    ASSERT_TRUE(bekle([&] { return !p->isaret().isEmpty(); }, 30s));
    medya.takil = false;
    ASSERT_TRUE(bekle([&] { return !p->yenidenAciliyor(); }, 20s));
    p.reset(); // the session ends and its report goes at once
    ASSERT_TRUE(bekle([&] { return olay("oturum").has_value(); }, 30s));
    EXPECT_TRUE(olay("takilma"));
    EXPECT_NE(QString::fromStdString((*olay("oturum"))["ek"]).indexOf(";bk="), -1);
    EXPECT_EQ(QString::fromStdString((*olay("oturum"))["ek"]).contains(";bk=0;"), false);
}

TEST_F(GercekOynatici, FilmResumesFiveSecondsEarlyAndItsEndForgetsTheRecord) {
    const QString adres = medya.adres("/medya/film.mp4");
    Izleme kayit;
    kayit.adres = adres;
    kayit.ad = "Film";
    kayit.konum = 186s;
    kayit.guncelleme = QDateTime::currentDateTime();
    tamamla(katalog->yerelKatalog().izlemeYaz("liste-1", kayit));
    auto p = panel();
    tamamla(p->kanaliAc(kanal("f", Bolum::film, adres)));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    ASSERT_TRUE(p->oynatici().konum());
    EXPECT_GE(*p->oynatici().konum(), 180.5);
    // The film runs out 3 s later: its record goes.
    ASSERT_TRUE(bekle([&] { return !tamamla(katalog->yerelKatalog().izlemeOku("liste-1", adres)); }, 20s));
}

// A sound track chosen for one film is not the next film's: it starts from the player's automatic
// choice, which the bar shows.
TEST_F(GercekOynatici, ATrackChosenForOneFilmIsNotTheNextOnes) {
    auto p = panel();
    auto& o = p->oynatici();
    tamamla(p->kanaliAc(kanal("a", Bolum::film, medya.adres("/medya/iki_ses.mp4?film=a"))));
    ASSERT_TRUE(bekle([&] { return p->basladi() && o.sesIzi() == "1"; }, 20s));
    tamamla(o.sesIziSec("2"));
    ASSERT_TRUE(bekle([&] { return o.sesIzi() == "2"; }, 20s));
    tamamla(p->kanaliAc(kanal("b", Bolum::film, medya.adres("/medya/iki_ses.mp4?film=b"))));
    ASSERT_TRUE(bekle([&] { return p->basladi() && o.yeniDosyada(); }, 20s));
    EXPECT_EQ(o.sesSecimi(), "auto");
    // The track the player plays, as it says.
    EXPECT_TRUE(bekle([&] { return tamamla(o.oku("current-tracks/audio/id")) == "1"; }, 20s))
        << tamamla(o.oku("current-tracks/audio/id")).value_or("none").toStdString();
    EXPECT_EQ(tamamla(o.oku("aid")), "1");
}

// The fit and the subtitle size stored in the preferences are what the player has from the first
// open of a new panel on.
TEST_F(GercekOynatici, StoredFitAndSubtitleSizeAreThePlayersAtTheFirstOpen) {
    tamamla(tercihler->goruntuOraniYaz("ger"));
    tamamla(tercihler->altyaziBoyutuYaz("buyuk"));
    auto p = panel();
    tamamla(p->kanaliAc(kanal("f", Bolum::film, medya.adres("/medya/film.mp4"))));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    EXPECT_EQ(tamamla(p->oynatici().oku("keepaspect")), "no");
    EXPECT_EQ(tamamla(p->oynatici().sayiOku("panscan")), 0.0);
    const double yukseklik = qobject_cast<OynaticiGorunumu*>(p->gorunum())->videoAlani()->height();
    ASSERT_GT(yukseklik, 0);
    const auto punto = tamamla(p->oynatici().sayiOku("sub-font-size"));
    ASSERT_TRUE(punto);
    // The size on the whole screen, which the player scales with the picture.
    EXPECT_NEAR(*punto, 40.0 * 720 / p->screen()->geometry().height(), 0.06);
    EXPECT_EQ(p->enBoy(), EnBoyKipi::ger);
}

// A sound output that cannot open (a file nobody may write) leaves the picture playing without
// sound to its end: no warning, and the end is the film's.
TEST_F(GercekOynatici, FilmPlaysToItsEndWithoutASoundDevice) {
    QTemporaryDir klasor;
    auto p = panel(5s, {{"ao", "pcm"}, {"ao-pcm-file", klasor.filePath("yok/ses.wav")}});
    tamamla(p->kanaliAc(kanal("s", Bolum::film, medya.adres("/medya/sesli.mp4"))));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    ASSERT_TRUE(bekle([&] { return p->durum() == OynatmaDurumu::bitti || p->uyari(); }, 20s));
    EXPECT_FALSE(p->uyari()) << p->uyari()->metin.toStdString();
    EXPECT_EQ(p->durum(), OynatmaDurumu::bitti);
    const auto acilis = olay("acilis");
    ASSERT_TRUE(acilis);
    EXPECT_TRUE(QString::fromStdString((*acilis)["ek"]).startsWith("s=ok;"));
}

TEST_F(GercekOynatici, AudioOnlyStreamStarts) {
    auto p = panel();
    tamamla(p->kanaliAc(kanal("r", Bolum::radyo, medya.adres("/medya/ses.m4a"))));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    EXPECT_EQ(p->oynatici().videoVar(), false);
    const auto acilis = olay("acilis");
    ASSERT_TRUE(acilis);
    EXPECT_TRUE(QString::fromStdString((*acilis)["ek"]).startsWith("s=ok;"));
}

TEST_F(GercekOynatici, MissingStreamWarnsAndReportsTheFailure) {
    auto p = panel();
    tamamla(p->kanaliAc(kanal("x", Bolum::canli, medya.adres("/yok.ts"))));
    ASSERT_TRUE(bekle([&] { return p->uyari().has_value(); }, 20s));
    ekranGoruntusu(*p, "oynatici_acilmadi");
    ASSERT_TRUE(bekle([&] { return olay("acilis").has_value(); }, 30s));
    const QString ek = QString::fromStdString((*olay("acilis"))["ek"]);
    EXPECT_TRUE(ek.startsWith("s=hata;n=http;hk=404;")) << ek.toStdString();
}

TEST_F(GercekOynatici, CatchUpPlaysTheAddressOfTheTemplate) {
    auto alanlar = kanal("1", Bolum::canli, medya.adres("/canli.m3u8")).alanlar();
    alanlar.arsivGun = 2;
    alanlar.catchupKaynagi = medya.adres("/arsiv.mp4?utc={utc}");
    auto p = panel();
    tamamla(p->kanaliAc(Kanal(alanlar)));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    const QDateTime bas = QDateTime::currentDateTime().addSecs(-7200);
    tamamla(p->tekrarIzle(Program{"1", bas, bas.addSecs(1800), "Eski"}));
    ASSERT_TRUE(bekle([&] { return p->basladi(); }, 20s));
    const auto yollar = medya.yollar();
    EXPECT_NE(std::find(yollar.begin(), yollar.end(), "/arsiv.mp4?" + std::to_string(bas.toSecsSinceEpoch())),
              yollar.end());
}

} // namespace test_mpv_oynatici
} // namespace zarvo::test
