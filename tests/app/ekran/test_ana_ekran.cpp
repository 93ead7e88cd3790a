// The home screen: its body by the access state, the choice and size of the section cards, the
// summaries and their staleness, and the reads that a playlist switch must not mix up; the whole
// first start against the demo backend.

#include "app/arayuz/dil_degisimi.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/marka.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/ana_ekran.h"
#include "app/ekran/bos_durum_gorunumu.h"
#include "app/ekran/favori_ekrani.h"
#include "app/icerik/katalog_servisi.h"
#include "app/ortak/bolum_karti.h"
#include "app/veri/guncelleme_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/ag.h"
#include "platform/gorev.h"
#include "tests/app/ekran/deneme_gorsel_yukleyici.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/gelen_cevaplar.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"
#include "tools/demo_arka_uc.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace test_ana_ekran {

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

CalmaListesi liste(const QString& kimlik, const QString& tur, const QString& adres = {}) {
    CalmaListesi l;
    l.kimlik = kimlik;
    l.ad = kimlik;
    l.tur = listeTuruCozumle(tur);
    l.adres = adres;
    if (l.tur == ListeTuru::xtream) {
        l.kullanici = QStringLiteral("u");
        l.parola = QStringLiteral("p");
    }
    return l;
}

// A registered device with one M3U playlist: the home shows its three section cards.
Durum tekListeliDurum() {
    Durum durum;
    durum.kimlik = QStringLiteral("demo-1");
    durum.listeler = {liste(QStringLiteral("L1"), QStringLiteral("m3u_baglanti"),
                            QStringLiteral("http://127.0.0.1:9/y.m3u"))};
    return durum;
}

QDateTime simdi() {
    return QDateTime::currentDateTime();
}

bool gorunenMetin(const QWidget* kok, const QString& metin) {
    for (const QLabel* l : kok->findChildren<QLabel*>()) {
        if (l->isVisibleTo(kok) && l->text() == metin) {
            return true;
        }
    }
    return false;
}

// The services of the home screen over a status service of the test's own.
struct EvOrtami {
    QTemporaryDir klasor;
    test::DenemeKatalogServisi katalog{klasor.filePath(QStringLiteral("katalog"))};
    std::shared_ptr<test::BellekGuvenliDepo> guvenli = std::make_shared<test::BellekGuvenliDepo>();
    Tercihler tercihler{guvenli, [this] {
                            return std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("t.ini")));
                        }};
    AgIstemcisi guncellemeIstemcisi;
    GuncellemeServisi guncelleme{guncellemeIstemcisi, [] {
                                     GuncellemeOrtami o = GuncellemeOrtami::varsayilan();
                                     o.tabanAdres = QStringLiteral("http://127.0.0.1:9/api/zarvo/v1");
                                     return o;
                                 }()};
    test::SahteSistemArayuzu sistem;
    std::shared_ptr<AgIstemcisi> icerikIstemcisi = std::make_shared<AgIstemcisi>();
    SayfaYigini yigin;

    AnaEkran* ac(DurumServisi& durum, const QString& koken = QStringLiteral("http://127.0.0.1:9")) {
        auto* ekran =
            new AnaEkran(durum, katalog, tercihler, guncelleme, sistem, icerikIstemcisi, ListeSayfasi{koken});
        yigin.resize(1280, 720);
        yigin.ac(ekran);
        yigin.show();
        return ekran;
    }
    // The screens go before the services they hold.
    void kapat() {
        while (yigin.count()) {
            delete yigin.widget(0);
        }
    }
    ~EvOrtami() {
        kapat();
        katalog.dispose();
    }
};

} // namespace

TEST(AnaEkranDuzeni, BolumKartlari) {
    const BolumOzeti bos{0, simdi()};
    const BolumOzeti dolu{5, simdi()};
    const BolumOzeti inmemis{0, std::nullopt};
    Durum tekrarli;
    tekrarli.ayarlar.bolumler = {"dizi", "radyo", "bilinmez", "canli", "dizi", "Film"};
    struct Durum_ {
        const char* ad;
        std::optional<Durum> durum;
        CalmaListesi liste;
        BolumOzetleri ozetler;
        std::vector<Bolum> beklenen;
    } durumlar[] = {
        {"no record: the default list without radio",
         std::nullopt,
         liste("m", "m3u_baglanti"),
         {},
         {Bolum::canli, Bolum::film, Bolum::dizi}},
        {"M3U synchronised with no movies and series: only live",
         std::nullopt,
         liste("m", "m3u_baglanti"),
         {{Bolum::canli, bos}, {Bolum::film, bos}, {Bolum::dizi, bos}},
         {Bolum::canli}},
        {"M3U never synchronised: all three",
         std::nullopt,
         liste("m", "m3u_baglanti"),
         {{Bolum::canli, inmemis}, {Bolum::film, inmemis}, {Bolum::dizi, inmemis}},
         {Bolum::canli, Bolum::film, Bolum::dizi}},
        {"Xtream keeps empty sections",
         std::nullopt,
         liste("x", "xtream"),
         {{Bolum::film, bos}, {Bolum::dizi, bos}},
         {Bolum::canli, Bolum::film, Bolum::dizi}},
        {"the record's order, repeats kept, unknown names and radio dropped",
         tekrarli,
         liste("m", "m3u_baglanti"),
         {{Bolum::dizi, dolu}},
         {Bolum::dizi, Bolum::canli, Bolum::dizi}},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(bolumKartlari(d.durum, d.liste, d.ozetler), d.beklenen) << d.ad;
    }
}

TEST(AnaEkranDuzeni, EskimeVeKartOlcusu) {
    const QDateTime su = simdi();
    struct Durum_ {
        const char* ad;
        BolumOzetleri ozetler;
        bool eskimis;
    } durumlar[] = {
        {"nothing synchronised", {{Bolum::canli, {4, std::nullopt}}}, false},
        {"exactly 48 h", {{Bolum::canli, {4, su.addSecs(-172800)}}}, false},
        {"48 h and a second", {{Bolum::canli, {4, su.addSecs(-172801)}}}, true},
        {"a recent empty section does not count",
         {{Bolum::canli, {4, su.addSecs(-172801)}}, {Bolum::film, {0, su.addSecs(-60)}}},
         true},
        {"the newest counted section decides",
         {{Bolum::canli, {4, su.addSecs(-172801)}}, {Bolum::film, {2, su.addSecs(-60)}}},
         false},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(icerikEskimis(d.ozetler, su), d.eskimis) << d.ad;
    }
    const KartOlcusu genis = kartOlcusu({1200, 800}, 3);
    EXPECT_DOUBLE_EQ(genis.genislik, 300);
    EXPECT_DOUBLE_EQ(genis.yukseklik, 210);
    EXPECT_DOUBLE_EQ(genis.olcek, 1.75);
    const KartOlcusu dar = kartOlcusu({600, 400}, 3);
    EXPECT_NEAR(dar.genislik, (600.0 - 32 - 24) / 3, 0.01);
    EXPECT_DOUBLE_EQ(dar.yukseklik, 108);
    EXPECT_DOUBLE_EQ(dar.olcek, 1);
}

TEST(AnaEkran, GovdeErisimeGore) {
    temayiKur(zarvoTemasi());
    const auto metin = Sozluk::su();
    {
        // Before any status: the spinner and no app bar; without playlists the empty state with
        // the fallback texts.
        Durum durum;
        durum.kimlik = QStringLiteral("demo-1");
        test::DenemeCihazi cihaz(durum);
        EvOrtami ev;
        AnaEkran* ekran = ev.ac(*cihaz.servis);
        EXPECT_EQ(ekran->govde(), AnaEkran::Govde::bekleniyor);
        cihaz.baslat();
        ASSERT_TRUE(test::bekle([&] { return ekran->govde() == AnaEkran::Govde::bosDurum; }));
        EXPECT_TRUE(gorunenMetin(ekran, metin->listeYokBaslik()));
        EXPECT_TRUE(gorunenMetin(ekran, metin->listeYokAciklama()));
        test::ekranGoruntusuKaydet(&ev.yigin, QStringLiteral("ana/bos_durum"));
    }
    {
        // A first registration that fails: the cannot-connect view with "—" for the id.
        test::DenemeCihazi cihaz(Durum{});
        cihaz.guvenli->degerler.clear();
        cihaz.arkaUc.cevapla("POST", "/kayit", test::HazirCevap{500, "{}"});
        EvOrtami ev;
        AnaEkran* ekran = ev.ac(*cihaz.servis);
        cihaz.baslat();
        ASSERT_TRUE(test::bekle([&] { return ekran->govde() == AnaEkran::Govde::mesaj; }));
        EXPECT_TRUE(gorunenMetin(ekran, metin->baglantiKurulamadiBaslik()));
        EXPECT_TRUE(gorunenMetin(ekran, QStringLiteral("—")));
        // The id card's two buttons share its row equally.
        QList<int> genislikler;
        for (const QPushButton* d : ekran->findChild<KimlikKarti*>()->findChildren<QPushButton*>()) {
            if (d->isVisible()) {
                genislikler.append(d->width());
            }
        }
        ASSERT_EQ(genislikler.size(), 2);
        EXPECT_LE(std::abs(genislikler[0] - genislikler[1]), 1); // an odd width left over
        test::ekranGoruntusuKaydet(&ev.yigin, QStringLiteral("ana/baglanti_kurulamadi"));
    }
}

// The first start against the demo backend: the empty state with the device's QR card, the
// playlists arriving by polling, the content with its counts once the start-up refresh ends.
TEST(AnaEkran, DemoArkaUcIleIlkAcilis) {
    test::DenemeGorselYukleyici gorseller;
    QTemporaryDir medya;
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), medya.path(), 60, false);
    sunucu.baslat();
    EvOrtami ev;
    auto durum =
        test::denemeDurumServisi(sunucu.adres(QStringLiteral("/api/zarvo/v1")), 10s, ev.guvenli,
                                 std::make_shared<TercihDeposu>(ev.klasor.filePath(QStringLiteral("d.ini"))));
    AnaEkran* ekran = ev.ac(*durum, sunucu.adres());
    test::tamamla(durum->baslat());
    ASSERT_TRUE(test::bekle([&] { return ekran->govde() == AnaEkran::Govde::bosDurum; }));
    auto* bos = ekran->findChild<BosDurumGorunumu*>();
    ASSERT_TRUE(bos);
    ASSERT_TRUE(test::bekle([&] { return bos->qrResmiVar(); }));
    const QString qr = test::ekranGoruntusuKaydet(&ev.yigin, QStringLiteral("ana/ilk_acilis_qr"));
    EXPECT_EQ(test::qrCoz(qr), sunucu.adres(QStringLiteral("/playlist?cihaz=demo-1")));
    // Every control of the empty state, the corner buttons among them, shows one focus mark.
    OdakGezgini::kur();
    ev.yigin.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ev.yigin));
    const auto bas = [&](int tus) {
        QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key(tus));
    };
    EXPECT_GE(test::herOdakTekIzli(ilkOdaklanabilir(ekran), bas, QStringLiteral("bos_durum")).size(), 5);

    httplib::Client istemci("127.0.0.1", sunucu.port());
    ASSERT_EQ(istemci.Post("/playlist", "cihaz=demo-1", "application/x-www-form-urlencoded")->status, 200);
    test::tamamla(durum->yokla());
    ASSERT_TRUE(test::bekle([&] { return ekran->govde() == AnaEkran::Govde::icerik; }));
    // The live section was never synchronised: the start-up refresh downloads the list.
    ASSERT_TRUE(test::bekle(
        [&] { return ekran->ozetler().size() == 4 && ekran->ozetler().at(Bolum::canli).adet == 3; }, 20s));
    EXPECT_EQ(ekran->ozetler().at(Bolum::film).adet, 2);
    EXPECT_EQ(ekran->ozetler().at(Bolum::dizi).adet, 1); // one series of two episodes
    EXPECT_EQ(ekran->kartlar(), (std::vector<Bolum>{Bolum::canli, Bolum::film, Bolum::dizi}));
    EXPECT_FALSE(ekran->icerikEskimis());
    ASSERT_TRUE(test::bekle([&] { return !ev.katalog.mesgul(); }, 20s));
    QCoreApplication::processEvents();
    test::ekranGoruntusuKaydet(&ev.yigin, QStringLiteral("ana/icerik"));
    // Every control of the home screen shows one focus mark.
    test::herOdakTekIzli(ekran->yenileDugmesi(), bas, QStringLiteral("ana"));
    // OK on Refresh: the button rests while busy, but the focus does not go on to the playlist
    // button (where a second OK would open the choice); it comes back to Refresh.
    // What the keys reach while busy, as the screen has taken the busy state.
    QList<QWidget*> mesgulkenOdaklar;
    bool mesgulkenKapali = false;
    const auto izle = QObject::connect(&ev.katalog, &KatalogServisi::degisti, [&] {
        QTimer::singleShot(0, ekran, [&] {
            if (ev.katalog.mesgul()) {
                mesgulkenOdaklar << odaktaki();
                mesgulkenKapali = mesgulkenKapali || !ekran->yenileDugmesi()->isEnabled();
            }
        });
    });
    odakla(ekran->yenileDugmesi());
    bas(Qt::Key_Return);
    ASSERT_TRUE(test::bekle([&] { return !mesgulkenOdaklar.isEmpty(); }, 20s));
    ASSERT_TRUE(test::bekle([&] { return !ev.katalog.mesgul(); }, 20s));
    QObject::disconnect(izle);
    EXPECT_TRUE(mesgulkenKapali);
    EXPECT_FALSE(mesgulkenOdaklar.contains(ekran->listeDugmesi()));
    EXPECT_EQ(odaktaki(), ekran->yenileDugmesi());
    // My list opens over the home screen with the selected playlist, and back returns to it.
    auto listem = ekran->favorileriAc(*durum->seciliListe());
    ASSERT_TRUE(qobject_cast<FavoriEkrani*>(ev.yigin.ustSayfa()));
    EXPECT_TRUE(ev.yigin.geri());
    test::tamamla(std::move(listem));
    EXPECT_EQ(ev.yigin.ustSayfa(), ekran);
    ASSERT_TRUE(test::bekle([&] { return !arkaUc->alinanlar("/olcum").empty(); }));
    // Three channels, two films and one series.
    EXPECT_EQ(arkaUc->alinanlar("/olcum").back()["listeKayit"], 6);
    ev.kapat();
    durum->dispose();
}

// The sizes the home screen draws in: its section cards, their icons and the logos.
struct AnaOlculer {
    QList<QSize> kartlar;
    QList<QSize> simgeler;
    QList<QSize> logolar;
    bool operator==(const AnaOlculer&) const = default;
};

void PrintTo(const AnaOlculer& o, std::ostream* akis) {
    const auto yaz = [&](const char* ad, const QList<QSize>& boyutlar) {
        *akis << ad << ":";
        for (const QSize& b : boyutlar) {
            *akis << " " << b.width() << "x" << b.height();
        }
        *akis << "; ";
    };
    yaz("cards", o.kartlar);
    yaz("icons", o.simgeler);
    yaz("logos", o.logolar);
}

// What is visible of the home screen now, in the window's order.
AnaOlculer anaOlculeri(const AnaEkran* ekran) {
    AnaOlculer o;
    for (const BolumKarti* kart : ekran->findChildren<BolumKarti*>()) {
        if (kart->isVisible()) {
            o.kartlar.append(kart->size());
            for (const SimgeGorunumu* s : kart->findChildren<SimgeGorunumu*>()) {
                if (s->isVisible()) {
                    o.simgeler.append(s->size());
                }
            }
        }
    }
    for (const ZarvoLogosu* logo : ekran->findChildren<ZarvoLogosu*>()) {
        if (logo->isVisible()) {
            o.logolar.append(logo->size());
        }
    }
    return o;
}

// The home screen lays itself out for the size it is shown at: after the window changed size
// while another page covered it, and when it is first shown, it draws what a home built at that
// size draws.
TEST(AnaEkran, YerlesimPencereBoyutunuIzler) {
    temayiKur(zarvoTemasi());
    const Durum durum = tekListeliDurum();
    const auto acilmis = [&](test::DenemeCihazi& cihaz, EvOrtami& ev, QSize boyut) {
        AnaEkran* ekran = ev.ac(*cihaz.servis);
        ev.yigin.resize(boyut);
        cihaz.baslat();
        EXPECT_TRUE(test::bekle([&] { return ekran->govde() == AnaEkran::Govde::icerik; }));
        EXPECT_TRUE(test::bekle([&] { return !ev.katalog.mesgul() && !ekran->ozetler().empty(); }));
        test::durunca(ev.yigin);
        return ekran;
    };
    struct Durum_ {
        QSize kurulan;
        std::optional<QSize> ortuluyken; // none: the size is changed while the home is shown
        QSize sonra;
    } durumlar[] = {
        {{1280, 720}, QSize(800, 520), {800, 520}},     {{800, 520}, QSize(1280, 720), {1280, 720}},
        {{1280, 720}, QSize(1920, 1080), {1920, 1080}}, {{1280, 720}, QSize(800, 480), {800, 480}},
        {{800, 480}, std::nullopt, {1280, 720}},        {{1280, 720}, std::nullopt, {800, 480}},
    };
    for (const auto& d : durumlar) {
        const QString ad = QStringLiteral("%1x%2 -> %3 -> %4x%5")
                               .arg(d.kurulan.width())
                               .arg(d.kurulan.height())
                               .arg(d.ortuluyken ? QStringLiteral("%1x%2 covered")
                                                       .arg(d.ortuluyken->width())
                                                       .arg(d.ortuluyken->height())
                                                 : QStringLiteral("shown"))
                               .arg(d.sonra.width())
                               .arg(d.sonra.height());
        SCOPED_TRACE(ad.toStdString());
        AnaOlculer beklenen;
        {
            test::DenemeCihazi cihaz(durum);
            EvOrtami ev;
            AnaEkran* taze = acilmis(cihaz, ev, d.sonra);
            beklenen = anaOlculeri(taze);
            test::ekranGoruntusuKaydet(
                &ev.yigin, QStringLiteral("ana/boyut_%1x%2").arg(d.sonra.width()).arg(d.sonra.height()));
        }
        ASSERT_FALSE(beklenen.kartlar.isEmpty());
        test::DenemeCihazi cihaz(durum);
        EvOrtami ev;
        AnaEkran* ekran = acilmis(cihaz, ev, d.kurulan);
        if (d.ortuluyken) {
            auto* ustteki = new Sayfa;
            ev.yigin.ac(ustteki);
            ev.yigin.resize(*d.ortuluyken);
            test::durunca(ev.yigin);
            ev.yigin.resize(d.sonra);
            test::durunca(ev.yigin);
            ASSERT_TRUE(ev.yigin.geri());
        } else {
            ev.yigin.resize(d.sonra);
        }
        ASSERT_TRUE(test::bekle([&] { return anaOlculeri(ekran) == beklenen; }, 1s))
            << testing::PrintToString(anaOlculeri(ekran)) << " against " << testing::PrintToString(beklenen);
    }
}

// What a section card shows when it is first drawn: where it stands in the window and the title
// it draws.
struct KartKaresi {
    QRect yer;
    QString baslik;
    bool operator==(const KartKaresi&) const = default;
};

KartKaresi kartKaresi(const BolumKarti* kart) {
    const TekSatirEtiket* baslik = kart->findChildren<TekSatirEtiket*>().value(0);
    return {QRect(kart->mapTo(kart->window(), QPoint(0, 0)), kart->size()),
            baslik ? baslik->gorunenMetin() : QString()};
}

// Notes each section card as it is drawn for the first time.
class IlkKareler : public QObject {
public:
    IlkKareler() { qApp->installEventFilter(this); }
    ~IlkKareler() override { qApp->removeEventFilter(this); }
    QHash<const QObject*, KartKaresi> kareler;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Paint && !kareler.contains(nesne)) {
            if (const auto* kart = qobject_cast<BolumKarti*>(nesne)) {
                kareler.insert(kart, kartKaresi(kart));
            }
        }
        return false;
    }
};

// The section cards as they stand now: visible, in the window's order.
QList<BolumKarti*> gorunenKartlar(const AnaEkran* ekran) {
    QList<BolumKarti*> kartlar;
    for (BolumKarti* k : ekran->findChildren<BolumKarti*>()) {
        if (k->isVisible()) {
            kartlar << k;
        }
    }
    return kartlar;
}

// The three cards lie in one row, wholly inside the window and inside what their scroll area
// shows, with no scroll bar, and each draws its whole title.
void ucKartYanYana(const AnaEkran* ekran) {
    const QList<BolumKarti*> kartlar = gorunenKartlar(ekran);
    ASSERT_EQ(kartlar.size(), 3);
    const auto* alan = qobject_cast<QScrollArea*>(kartlar[0]->parentWidget()->parentWidget()->parentWidget());
    ASSERT_TRUE(alan);
    const QRect gorunen(alan->viewport()->mapTo(ekran->window(), QPoint(0, 0)), alan->viewport()->size());
    for (int i = 0; i < kartlar.size(); ++i) {
        const KartKaresi son = kartKaresi(kartlar[i]);
        EXPECT_EQ(son.yer.top(), kartKaresi(kartlar[0]).yer.top()) << i;
        EXPECT_TRUE(ekran->window()->rect().contains(son.yer)) << i;
        EXPECT_TRUE(gorunen.contains(son.yer)) << i;
        EXPECT_EQ(son.baslik, kartlar[i]->girdiler().baslik) << i;
    }
    EXPECT_FALSE(alan->verticalScrollBar()->isVisible());
}

// Runs what the event loop has queued until nothing more is: layouts settle and scroll bars show
// or hide as they are going to.
void yerlesimOturur() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The three section cards stand side by side, wholly inside the window and their scroll area, at
// every window size, whether the home starts in a window of that size or a shown window is
// resized to it; the first frame that shows a card already shows it where and as it stays.
TEST(AnaEkran, UcKartHerBoyuttaYanYana) {
    temayiKur(zarvoTemasi());
    const Durum durum = tekListeliDurum();
    const auto geriAl = qScopeGuard([] { diliUygula(QStringLiteral("en")); });
    const QSize boyutlar[] = {QSize(800, 520), QSize(1024, 600), QSize(1280, 720), QSize(1920, 1080),
                              QSize(1080, 1920)};
    for (const char* dil : {"en", "ar", "ja", "tr", "de"})
        for (const QSize boyut : boyutlar) {
            diliUygula(QString::fromLatin1(dil));
            const QString ad = QStringLiteral("%1_%2x%3")
                                   .arg(QString::fromLatin1(dil))
                                   .arg(boyut.width())
                                   .arg(boyut.height());
            SCOPED_TRACE(ad.toStdString());
            IlkKareler ilk;
            test::DenemeCihazi cihaz(durum);
            // As at a start: the status is known when the home is built in a window of that size.
            cihaz.baslat();
            EvOrtami ev;
            auto* ekran =
                new AnaEkran(*cihaz.servis, ev.katalog, ev.tercihler, ev.guncelleme, ev.sistem,
                             ev.icerikIstemcisi, ListeSayfasi{QStringLiteral("http://127.0.0.1:9")});
            ev.yigin.resize(boyut);
            ev.yigin.ac(ekran);
            ev.yigin.show();
            ASSERT_TRUE(test::bekle([&] { return !ev.katalog.mesgul() && !ekran->ozetler().empty(); }));
            ASSERT_TRUE(test::bekle([&] {
                const QList<BolumKarti*> kartlar = gorunenKartlar(ekran);
                return kartlar.size() == 3 && std::all_of(kartlar.begin(), kartlar.end(), [&](BolumKarti* k) {
                           return ilk.kareler.contains(k);
                       });
            }));
            yerlesimOturur();
            ucKartYanYana(ekran);
            for (BolumKarti* kart : gorunenKartlar(ekran)) {
                const KartKaresi son = kartKaresi(kart);
                EXPECT_EQ(ilk.kareler.value(kart).yer.size(), son.yer.size());
                EXPECT_EQ(ilk.kareler.value(kart).yer.left(), son.yer.left());
                EXPECT_EQ(ilk.kareler.value(kart).baslik.toStdString(), son.baslik.toStdString());
            }
            test::ekranGoruntusuKaydet(&ev.yigin, QStringLiteral("ana/kartlar_%1").arg(ad));

            // The shown window resized to each other size, one step at a time, and back.
            for (const QSize sonraki : boyutlar) {
                for (const QSize ara : {sonraki + QSize(1, 0), sonraki}) {
                    SCOPED_TRACE(
                        QStringLiteral("resized to %1x%2").arg(ara.width()).arg(ara.height()).toStdString());
                    ev.yigin.resize(ara);
                    yerlesimOturur();
                    ucKartYanYana(ekran);
                }
            }
        }
}

// The device-id chip's tooltip follows a language switch like every text of the screen.
TEST(AnaEkran, KimlikIpucuDilleDegisir) {
    temayiKur(zarvoTemasi());
    diliUygula(QStringLiteral("en"));
    const Durum durum = tekListeliDurum();
    test::DenemeCihazi cihaz(durum);
    EvOrtami ev;
    AnaEkran* ekran = ev.ac(*cihaz.servis);
    cihaz.baslat();
    ASSERT_TRUE(test::bekle([&] { return ekran->govde() == AnaEkran::Govde::icerik; }));
    const auto cip = [&]() -> QWidget* {
        for (QWidget* w : ekran->findChildren<QWidget*>()) {
            if (w->isVisible() && w->findChild<QLabel*>() &&
                w->findChild<QLabel*>()->text() == QStringLiteral("demo-1") && !w->toolTip().isEmpty()) {
                return w;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(cip());
    EXPECT_EQ(cip()->toolTip(), lookupMetin(u"en")->kimlikIpucu());
    const auto geriAl = qScopeGuard([] { diliUygula(QStringLiteral("en")); });
    diliUygula(QStringLiteral("tr"));
    ASSERT_TRUE(test::bekle([&] { return cip() && cip()->toolTip() == lookupMetin(u"tr")->kimlikIpucu(); }));
    ev.kapat();
}

// A slow provider: the expiry and the start-up refresh of the first playlist end after the user
// chose the second; neither its date nor its counts may show for the second.
TEST(AnaEkran, ListeDegisinceEskiOkumalarGosterilmez) {
    test::TestSunucusu saglayici;
    std::atomic<int> sorulan{0};
    saglayici.sunucu().Get("/player_api.php", [&](const httplib::Request&, httplib::Response& cevap) {
        ++sorulan;
        saglayici.uyu(1500ms);
        cevap.set_content(R"({"user_info":{"auth":1,"status":"Active","exp_date":"1900000000"}})",
                          "application/json");
    });
    saglayici.sunucu().Get("/yavas.m3u", [&](const httplib::Request&, httplib::Response& cevap) {
        ++sorulan;
        saglayici.uyu(1500ms);
        cevap.set_content("#EXTM3U\n#EXTINF:-1 tvg-id=\"a\",Kanal A\nhttp://127.0.0.1/a.ts\n"
                          "#EXTINF:-1 tvg-id=\"b\",Kanal B\nhttp://127.0.0.1/b.ts\n",
                          "audio/x-mpegurl");
    });
    saglayici.baslat();

    struct Durum_ {
        const char* ad;
        CalmaListesi ilk;
    } durumlar[] = {
        {"expiry", liste(QStringLiteral("panel"), QStringLiteral("xtream"), saglayici.adres())},
        {"start-up refresh", liste(QStringLiteral("yavas"), QStringLiteral("m3u_baglanti"),
                                   saglayici.adres(QStringLiteral("/yavas.m3u")))},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const CalmaListesi ikinci = liste(QStringLiteral("ikinci"), QStringLiteral("m3u_baglanti"),
                                          QStringLiteral("http://127.0.0.1:9/y.m3u"));
        Durum durum;
        durum.kimlik = QStringLiteral("demo-1");
        durum.listeler = {d.ilk, ikinci};
        test::DenemeCihazi cihaz(durum);
        sorulan = 0;
        EvOrtami ev;
        const test::GelenCevaplar cevaplar(ev.katalog.istemci());
        const auto cevaplanan = [&] {
            return cevaplar.adet(QStringLiteral("/player_api.php")) +
                   cevaplar.adet(QStringLiteral("/yavas.m3u"));
        };
        AnaEkran* ekran = ev.ac(*cihaz.servis);
        cihaz.baslat();
        ASSERT_TRUE(test::bekle([&] { return ekran->govde() == AnaEkran::Govde::icerik; }));
        // The first playlist's reads are under way; the user takes the second.
        test::tamamla(cihaz.servis->listeSec(ikinci));
        ASSERT_TRUE(test::bekle([&] { return !ekran->ozetler().empty(); }));
        // Until every slow answer has reached the app and been dropped.
        ASSERT_TRUE(test::bekle(
            [&] { return cevaplanan() > 0 && cevaplanan() >= sorulan && !ev.katalog.mesgul(); }, 30s));
        EXPECT_FALSE(ekran->saglayiciBitis());
        EXPECT_EQ(ekran->ozetler().at(Bolum::canli).adet, 0);
        EXPECT_FALSE(ekran->ozetler().at(Bolum::canli).sonEsitleme);
        // Not even for a moment: no report ever carried the first playlist's two entries.
        for (const test::GelenIstek& istek : cihaz.arkaUc.istekler()) {
            EXPECT_EQ(istek.govde.find("\"listeKayit\":2"), std::string::npos) << istek.govde;
        }
    }
}

// Counts follow the adult lock: after a change in the settings, the cards on the way back count
// what the sections list, adult entries included only while the lock is off.
TEST(AnaEkran, YetiskinKilidiDegisinceSayilarTazelenir) {
    struct Durum_ {
        bool once;
        bool sonra;
        QStringList sayilar; // the counts on the cards of live, films and series after returning
    } durumlar[] = {
        {false, true, {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}},
        {true, false, {QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.sonra ? "lock switched on" : "lock switched off");
        const CalmaListesi l1 = liste(QStringLiteral("L1"), QStringLiteral("m3u_baglanti"),
                                      QStringLiteral("http://127.0.0.1:9/l.m3u"));
        Durum durum;
        durum.kimlik = QStringLiteral("demo-1");
        durum.listeler = {l1};
        test::DenemeCihazi cihaz(durum);
        EvOrtami ev;
        YerelKatalog& katalog = ev.katalog.yerelKatalog();
        const auto girdi = [](Bolum bolum, int i, bool yetiskin) {
            return Kanal(
                KanalAlanlari{.kimlik = QStringLiteral("%1%2").arg(bolumAdi(bolum)).arg(i),
                              .ad = QStringLiteral("Ad %1").arg(i),
                              .bolum = bolum,
                              .adres = QStringLiteral("http://h/%1/%2.mp4").arg(bolumAdi(bolum)).arg(i),
                              .seriAdi = bolum == Bolum::dizi ? QStringLiteral("Dizi %1").arg(i) : QString(),
                              .sezon = bolum == Bolum::dizi ? 1 : 0,
                              .bolumNo = bolum == Bolum::dizi ? 1 : 0,
                              .yetiskin = yetiskin});
        };
        // One adult entry in each section beside 3 live channels, 2 films and 1 series.
        for (const auto& [bolum, adet] :
             {std::pair{Bolum::canli, 3}, std::pair{Bolum::film, 2}, std::pair{Bolum::dizi, 1}}) {
            QList<Kanal> girdiler;
            for (int i = 0; i <= adet; ++i) {
                girdiler.append(girdi(bolum, i, i == adet));
            }
            test::tamamla(katalog.bolumuYaz(l1.kimlik, bolum, girdiler));
        }
        test::tamamla(ev.tercihler.yukle());
        test::tamamla(ev.tercihler.yetiskinKilidiYaz(d.once));
        // As the app's root does: the catalog's mode follows the preference.
        const auto kipiUygula = [&] {
            katalog.kip = ev.tercihler.yetiskinKilidi() ? YetiskinKipi::gizle : YetiskinKipi::hepsi;
        };
        kipiUygula();
        QObject::connect(&ev.tercihler, &Tercihler::degisti, &ev.yigin, kipiUygula);
        AnaEkran* ekran = ev.ac(*cihaz.servis);
        cihaz.baslat();
        // The count at the start of each card's subtitle, in the order of the cards.
        const auto sayilar = [&] {
            QStringList sonuc;
            for (const BolumKarti* kart : ekran->findChildren<BolumKarti*>()) {
                if (kart->isVisibleTo(ekran)) {
                    sonuc << BolumKarti::altyazi(kart->girdiler()).section(QStringLiteral(" · "), 0, 0);
                }
            }
            return sonuc.mid(0, 3);
        };
        const QStringList once =
            d.once ? QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}
                   : QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")};
        ASSERT_TRUE(test::bekle([&] { return sayilar() == once; })) << sayilar().join(" / ").toStdString();

        arkaPlandaCalistir(ekran->ayarlariAc());
        ASSERT_TRUE(test::bekle([&] { return ev.yigin.ustSayfa() != ekran; }));
        test::tamamla(ev.tercihler.yetiskinKilidiYaz(d.sonra));
        ev.yigin.geri();
        ASSERT_TRUE(test::bekle([&] { return ev.yigin.ustSayfa() == ekran; }));
        EXPECT_TRUE(test::bekle([&] { return sayilar() == d.sayilar; }))
            << sayilar().join(" / ").toStdString();
    }
}

} // namespace test_ana_ekran
