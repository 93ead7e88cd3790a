#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/tema.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/bolum_ekrani.h"
#include "app/ekran/icerik_paneli.h"
#include "app/ekran/indirme_dugmesi.h"
#include "app/ortak/ag_gorseli.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "app/veri/tercihler.h"
#include "platform/ag.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/app/icerik/katalog_yardim.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_sunucu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace test_bolum_ekrani {

using namespace zarvo;
using namespace std::chrono_literals;
using test::bitir;
using test::resimPng;

namespace {

// The bounds of the pixels of `resim` inside `alan` whose colour is within 40 of `renk` in each
// channel; an empty rectangle when there are none.
QRect renkliAlan(const QImage& resim, const QRect& alan, QColor renk) {
    QRect bulunan;
    for (int y = alan.top(); y <= alan.bottom(); ++y) {
        for (int x = alan.left(); x <= alan.right(); ++x) {
            const QColor c = resim.pixelColor(x, y);
            if (std::abs(c.red() - renk.red()) < 40 && std::abs(c.green() - renk.green()) < 40 &&
                std::abs(c.blue() - renk.blue()) < 40) {
                bulunan |= QRect(x, y, 1, 1);
            }
        }
    }
    return bulunan;
}

// A demo playlist in the catalog whose logos and posters a loopback server serves.
class BolumEkraniTesti : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    test::TestSunucusu sunucu;
    std::unique_ptr<KatalogServisi> katalog;
    Tercihler tercihler{std::make_shared<test::BellekGuvenliDepo>(), [this] {
                            return std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("t.ini")));
                        }};
    std::shared_ptr<AgIstemcisi> gorselAgi = std::make_shared<AgIstemcisi>();
    test::GelenCevaplar gorselCevaplari{*gorselAgi};
    std::unique_ptr<GorselYukleyici> yukleyici;
    std::shared_ptr<AgIstemcisi> icerikIstemcisi = std::make_shared<AgIstemcisi>();
    test::SahteSistemArayuzu sistem;
    CalmaListesi liste{.kimlik = QStringLiteral("demo"),
                       .adres = QStringLiteral("http://127.0.0.1:1/yok.m3u")};
    QWidget pencere;

    void SetUp() override {
        Sozluk::ata(lookupMetin(u"en"));
        // The app's theme, so that the screenshots show the screen as a person sees it.
        temayiKur(zarvoTemasi());
        const QColor renkler[] = {QColor(0xE11D48), QColor(0x2563EB), QColor(0x16A34A), QColor(0xD97706),
                                  QColor(0x7C3AED)};
        for (int i = 0; i < 5; ++i) {
            const std::string logo = resimPng(QSize(96, 96), renkler[i], QString(QChar('A' + i)));
            const std::string afis =
                resimPng(QSize(240, 360), renkler[i].darker(140), QString(QChar('A' + i)));
            sunucu.sunucu().Get(
                QStringLiteral("/logo%1.png").arg(i).toStdString(),
                [logo](const httplib::Request&, httplib::Response& y) { y.set_content(logo, "image/png"); });
            sunucu.sunucu().Get(
                QStringLiteral("/afis%1.png").arg(i).toStdString(),
                [afis](const httplib::Request&, httplib::Response& y) { y.set_content(afis, "image/png"); });
        }
        sunucu.baslat();
        katalog = std::make_unique<test::DenemeKatalogServisi>(klasor.filePath(QStringLiteral("db")));
        bitir(tercihler.yukle());
        yukleyici = std::make_unique<GorselYukleyici>(gorselAgi, klasor.filePath(QStringLiteral("gorsel")));
        // The playlist's pictures come from this machine's test server, as the playlist does.
        yukleyici->kaynakKonaklariniAta({QStringLiteral("127.0.0.1")});
        const QString kategoriler[] = {QStringLiteral("News"), QStringLiteral("Sports"),
                                       QStringLiteral("Music"), QStringLiteral("Documentary")};
        const QString adlar[] = {QStringLiteral("Anadolu Haber"), QStringLiteral("Sport Arena HD"),
                                 QStringLiteral("Melodi FM TV"), QStringLiteral("Belgesel Dünyası"),
                                 QStringLiteral("Çocuk Kanalı")};
        QList<Kanal> canli;
        QList<Kanal> filmler;
        for (int i = 0; i < 240; ++i) {
            KanalAlanlari a;
            a.kimlik = QStringLiteral("c%1").arg(i);
            a.ad = QStringLiteral("%1 %2").arg(adlar[i % 5]).arg(i + 1);
            a.kategori = kategoriler[i % 4];
            a.logo = i % 6 == 5 ? QString() : sunucu.adres(QStringLiteral("/logo%1.png").arg(i % 5));
            a.adres = QStringLiteral("http://yayin.example/c%1.ts").arg(i);
            a.arsivGun = i % 3 == 0 ? 3 : 0;
            canli.append(Kanal(a));
            KanalAlanlari f;
            f.kimlik = QStringLiteral("f%1").arg(i);
            f.ad = i % 4 == 1 ? QStringLiteral("A Very Long Film Title That Needs Two Lines %1").arg(i)
                              : QStringLiteral("Film %1").arg(i + 1);
            f.bolum = Bolum::film;
            f.kategori = kategoriler[i % 3];
            f.logo = sunucu.adres(QStringLiteral("/afis%1.png").arg(i % 5));
            f.adres = QStringLiteral("http://yayin.example/f%1.mp4").arg(i);
            filmler.append(Kanal(f));
        }
        bitir(katalog->yerelKatalog().bolumuYaz(liste.kimlik, Bolum::canli, canli));
        bitir(katalog->yerelKatalog().bolumuYaz(liste.kimlik, Bolum::film, filmler));
        bitir(katalog->yerelKatalog().favoriDegistir(liste.kimlik, canli[1]));
        pencere.setStyleSheet(QString());
    }

    std::unique_ptr<BolumEkrani> ekran(Bolum bolum, QSize boyut,
                                       const QString& baslik = QStringLiteral("Live TV"),
                                       OynaticiDuzeni duzen = {}) {
        auto e = std::make_unique<BolumEkrani>(
            BolumEkraniGirdileri{.bolum = bolum,
                                 .baslik = baslik,
                                 .ortam = {.liste = liste, .katalog = katalog.get(), .tercihler = &tercihler},
                                 .icerikIstemcisi = icerikIstemcisi},
            &sistem, nullptr, yukleyici.get(), std::move(duzen));
        e->resize(boyut);
        e->show();
        EXPECT_TRUE(test::bekle([&] {
            return (e->durum().kanallar().size() >= 100 || e->durum().bitti()) && !e->durum().yukleniyor() &&
                   !e->durum().kanallar().isEmpty();
        }));
        return e;
    }
    // Shows `e` as the active window, with the focus layer, so that keys take a keyboard's way.
    void etkinlestir(BolumEkrani* e) {
        OdakGezgini::kur();
        e->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    }
    void bas(int tus) { QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key(tus)); }
    // The favourites of the section as the catalog keeps them.
    QSet<QString> favoriler(Bolum bolum) {
        QSet<QString> adresler;
        for (const Kanal& k : bitir(katalog->yerelKatalog().favoriler(liste.kimlik, bolum, std::nullopt))) {
            adresler.insert(k.adres());
        }
        return adresler;
    }
    // Lets the pictures of the rows and cards in view arrive and be drawn.
    void resimleriBekle(BolumEkrani& e) {
        QStringList adresler;
        const QRect gorunen = e.girisler()->viewport()->rect();
        for (int i = 0; i < e.durum().model().rowCount(); ++i) {
            const Kanal& k = e.durum().kanallar()[i];
            if (!k.logo().isEmpty() &&
                e.girisler()->visualRect(e.durum().model().index(i)).intersects(gorunen)) {
                adresler.append(k.logo());
            }
        }
        test::resimlerGelince(e, adresler, gorselCevaplari);
    }
};

TEST_F(BolumEkraniTesti, CanliBolumGenisVeDar) {
    auto e = ekran(Bolum::canli, QSize(1280, 720));
    resimleriBekle(*e);
    EXPECT_TRUE(e->kategoriSutunu()->isVisible());
    EXPECT_TRUE(e->sagBolme()->isVisible());
    EXPECT_FALSE(e->kategoriDugmesi()->isVisible());
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_1280x720"));

    e->resize(540, 800);
    ASSERT_TRUE(test::bekle([&] { return e->kategoriDugmesi()->isVisible(); }));
    EXPECT_FALSE(e->kategoriSutunu()->isVisible());
    EXPECT_FALSE(e->sagBolme()->isVisible());
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_540x800"));

    e->resize(800, 1000);
    EXPECT_TRUE(test::bekle([&] { return e->yerlesim().dikey && e->sagBolme()->width() == 800; }));
    EXPECT_EQ(e->sagBolme()->height(), 9 * 800 / 16 + 170);
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_800x1000"));
}

TEST_F(BolumEkraniTesti, AfisIzgarasi) {
    auto e = ekran(Bolum::film, QSize(1280, 800), QStringLiteral("Movies"));
    resimleriBekle(*e);
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/film_1280x800"));
    // A tap selects; the poster gets its frame and the details panel shows it.
    ASSERT_TRUE(e->icerikPaneli());
    e->icerikPaneli()->girdiler().kunyeTabani = sunucu.adres();
    const QRect ilk = e->girisler()->visualRect(e->durum().model().index(0));
    QTest::mouseClick(e->girisler()->viewport(), Qt::LeftButton, {}, ilk.center());
    ASSERT_TRUE(e->durum().secili());
    EXPECT_EQ(e->durum().secili()->kimlik(), QStringLiteral("f0"));
    ASSERT_TRUE(test::bekle([&] { return e->icerikPaneli()->kanal() && !e->icerikPaneli()->yukleniyor(); }));
    EXPECT_EQ(e->icerikPaneli()->kanal()->kimlik(), QStringLiteral("f0"));
    resimleriBekle(*e);
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/film_secili_1280x800"));
    e->resize(800, 1100);
    EXPECT_TRUE(test::bekle([&] { return e->width() == 800 && e->yerlesim().dikey; }));
    EXPECT_EQ(e->yerlesim().icerikYuksekligi, int(0.46 * e->sagBolme()->parentWidget()->height()));
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/film_800x1100"));
}

// The keyboard walks the rows; Enter takes the focused one; search and full screen take back.
TEST_F(BolumEkraniTesti, KlavyeVeGeri) {
    auto e = ekran(Bolum::canli, QSize(1280, 720));
    e->girisler()->setFocus();
    e->girisler()->setCurrentIndex(e->durum().model().index(0));
    QTest::keyClick(e->girisler(), Qt::Key_Down);
    QTest::keyClick(e->girisler(), Qt::Key_Down);
    QTest::keyClick(e->girisler(), Qt::Key_Return);
    ASSERT_TRUE(e->durum().secili());
    EXPECT_EQ(e->durum().secili()->kimlik(), QStringLiteral("c2"));
    EXPECT_TRUE(test::bekle(
        [&] { return e->durum().favoriAdresleri().contains(QStringLiteral("http://yayin.example/c1.ts")); }));

    QTest::mouseClick(e->aramaDugmesi(), Qt::LeftButton);
    EXPECT_TRUE(e->durum().aramaAcik());
    EXPECT_TRUE(e->aramaAlani()->isVisible());
    QTest::keyClicks(e->aramaAlani(), QStringLiteral("Arena"));
    ASSERT_TRUE(test::bekle([&] { return e->durum().kanallar().size() == 48 && !e->durum().yukleniyor(); }))
        << e->aramaAlani()->text().toStdString() << " " << e->durum().kanallar().size();
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_arama"));
    EXPECT_FALSE(e->geriDonulebilir()); // closes the search
    EXPECT_FALSE(e->durum().aramaAcik());
    ASSERT_TRUE(test::bekle([&] { return e->durum().kanallar().size() == 100; }));

    e->_buyut();
    EXPECT_TRUE(e->tamEkranda());
    EXPECT_FALSE(e->girisler()->isVisible());
    EXPECT_EQ(e->sagBolme()->size(), e->size());
    EXPECT_FALSE(e->geriDonulebilir()); // leaves full screen
    EXPECT_FALSE(e->tamEkranda());
    EXPECT_TRUE(e->geriDonulebilir());
    e->_buyut();
    e.reset(); // disposed in full screen: the window leaves it
    test::bekle([&] { return sistem.tamEkranIstekleri.size() >= 4; });
    EXPECT_EQ(sistem.tamEkranIstekleri, (QList<bool>{true, false, true, false}));
}

// Return on a row plays it and marks it: the player is asked for the entry before the screen
// refreshes for the selection, so the refresh runs while the player opens; the next row's Return
// opens that one, and the mark moves with it.
TEST_F(BolumEkraniTesti, GirisTusuOnceOynaticiyaSorar) {
    test::SahteOynatici* oynatici = nullptr;
    OynaticiDuzeni duzen;
    duzen.oynaticiKur = [&oynatici](int) {
        auto o = std::make_unique<test::SahteOynatici>();
        oynatici = o.get();
        return o;
    };
    auto e = ekran(Bolum::canli, QSize(1280, 720), QStringLiteral("Live TV"), std::move(duzen));
    ASSERT_TRUE(e->oynaticiPaneli());
    ASSERT_TRUE(oynatici);
    // At each new selection, the entries the player had been asked to open by then.
    std::vector<std::string> secimdeAcilanlar;
    QString sonSecilen;
    QObject::connect(&e->durum(), &BolumEkraniDurumu::degisti, e.get(), [&] {
        const auto& secili = e->durum().secili();
        if (secili && secili->adres() != std::exchange(sonSecilen, secili->adres())) {
            secimdeAcilanlar.push_back(oynatici->acilanlar().join(' ').toStdString());
        }
    });
    // The row's own background, left of its logo and inside its focus frame.
    const auto satirZemini = [&](int satir) {
        const QRect yer = e->girisler()->visualRect(e->durum().model().index(satir));
        const QPoint nokta =
            e->girisler()->viewport()->mapTo(e.get(), QPoint(yer.left() + 8, yer.center().y()));
        return e->grab().toImage().pixelColor(nokta * e->devicePixelRatioF());
    };
    const QColor secilmemis = satirZemini(0);
    e->girisler()->setFocus();
    e->girisler()->setCurrentIndex(e->durum().model().index(2));
    QTest::keyClick(e->girisler(), Qt::Key_Return);
    QTest::keyClick(e->girisler(), Qt::Key_Down);
    const QColor ikinciSecili = satirZemini(2);
    QTest::keyClick(e->girisler(), Qt::Key_Return);

    const QString c2 = QStringLiteral("http://yayin.example/c2.ts"),
                  c3 = QStringLiteral("http://yayin.example/c3.ts");
    EXPECT_EQ(secimdeAcilanlar, (std::vector<std::string>{c2.toStdString(), (c2 + ' ' + c3).toStdString()}));
    EXPECT_EQ(oynatici->acilanlar(), (QStringList{c2, c3}));
    ASSERT_TRUE(e->oynaticiPaneli()->kanal());
    EXPECT_EQ(e->oynaticiPaneli()->kanal()->adres(), c3);
    EXPECT_EQ(e->durum().secili()->adres(), c3);
    EXPECT_NE(ikinciSecili, secilmemis);
    EXPECT_NE(satirZemini(3), secilmemis);
    EXPECT_EQ(satirZemini(2), secilmemis);
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_giris_tusu"));
}

// A section whose sync failed shows the error in place of the list, without the account that
// the playlist's address carries.
TEST_F(BolumEkraniTesti, EsitlemeHatasiHesapsizGosterilir) {
    test::TestSunucusu bozuk;
    bozuk.sunucu().Get("/get.php", [](const httplib::Request&, httplib::Response& y) { y.status = 503; });
    bozuk.baslat();
    liste = CalmaListesi{.kimlik = QStringLiteral("hesapli"),
                         .adres =
                             QStringLiteral("http://gizliad:gizlisifre@127.0.0.1:%1/get.php?username=gizliad&"
                                            "password=gizlisifre&type=m3u")
                                 .arg(bozuk.port())};
    auto e = std::make_unique<BolumEkrani>(
        BolumEkraniGirdileri{.bolum = Bolum::radyo,
                             .baslik = QStringLiteral("Radio"),
                             .ortam = {.liste = liste, .katalog = katalog.get(), .tercihler = &tercihler}},
        &sistem, nullptr, yukleyici.get());
    e->resize(1000, 700);
    e->show();
    ASSERT_TRUE(
        test::bekle([&] { return e->durumEtiketi()->isVisible() && !e->durumEtiketi()->text().isEmpty(); }));
    const QString metin = e->durumEtiketi()->text();
    EXPECT_FALSE(metin.contains(QStringLiteral("gizli"))) << metin.toStdString();
    EXPECT_FALSE(e->girisler()->isVisible());
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/esitleme_hatasi"));
}

// One panel for the screen's life while the layout has a place for it: a tap plays in it, full
// screen keeps it, a body narrower than 700 disposes it and a tap there only selects.
TEST_F(BolumEkraniTesti, OynaticiYerdenYereTasinir) {
    auto e = ekran(Bolum::canli, QSize(1280, 720));
    QPointer<OynaticiPaneli> panel = e->oynaticiPaneli();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->geometry(), e->sagBolme()->geometry());
    QTest::mouseClick(e->girisler()->viewport(), Qt::LeftButton, {},
                      e->girisler()->visualRect(e->durum().model().index(3)).center());
    ASSERT_TRUE(test::bekle([&] { return panel->kanal().has_value(); }));
    EXPECT_EQ(panel->kanal()->kimlik(), QStringLiteral("c3"));
    e->_buyut();
    EXPECT_EQ(e->oynaticiPaneli(), panel);
    EXPECT_EQ(panel->geometry(), QRect(QPoint(0, 0), e->size()));
    EXPECT_TRUE(panel->tamEkranda());
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_tam_ekran"));
    panel->kucultIste();
    EXPECT_FALSE(e->tamEkranda());
    EXPECT_EQ(e->oynaticiPaneli(), panel);
    EXPECT_EQ(panel->kanal()->kimlik(), QStringLiteral("c3"));

    e->resize(699, 720);
    EXPECT_TRUE(test::bekle([&] { return !e->oynaticiPaneli(); }));
    QTest::mouseClick(e->girisler()->viewport(), Qt::LeftButton, {},
                      e->girisler()->visualRect(e->durum().model().index(5)).center());
    EXPECT_EQ(e->durum().secili()->kimlik(), QStringLiteral("c5"));
    e->resize(700, 720);
    ASSERT_TRUE(test::bekle([&] { return e->oynaticiPaneli() != nullptr; }));
    EXPECT_FALSE(e->oynaticiPaneli()->kanal()); // a new, idle panel
}

// Poster sections keep a hidden panel until the first content play, which goes to full screen;
// back returns to the player above the content panel, still playing.
TEST_F(BolumEkraniTesti, IcerikOynatmaTamEkranaGecer) {
    auto e = ekran(Bolum::film, QSize(1280, 720), QStringLiteral("Movies"));
    QPointer<OynaticiPaneli> panel = e->oynaticiPaneli();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->size(), QSize(1, 1));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The details panel's play goes through the screen's content play.
    e->icerikPaneli()->girdiler().kunyeTabani = sunucu.adres();
    const Kanal film = e->durum().kanallar()[2];
    QTest::mouseClick(e->girisler()->viewport(), Qt::LeftButton, {},
                      e->girisler()->visualRect(e->durum().model().index(2)).center());
    ASSERT_TRUE(test::bekle([&] { return e->icerikPaneli()->oynatDugmesi() != nullptr; }));
    QTest::mouseClick(e->icerikPaneli()->oynatDugmesi(), Qt::LeftButton);
    EXPECT_TRUE(e->tamEkranda());
    EXPECT_EQ(sistem.tamEkranIstekleri, QList<bool>{true});
    ASSERT_TRUE(test::bekle([&] { return panel->kanal().has_value(); }));
    EXPECT_EQ(panel->kanal()->kimlik(), film.kimlik());
    EXPECT_EQ(panel->size(), e->size());
    EXPECT_FALSE(e->geriDonulebilir());
    EXPECT_EQ(e->oynaticiPaneli(), panel);
    const QRect sag = e->sagBolme()->geometry();
    EXPECT_EQ(panel->geometry().top(), sag.top());
    EXPECT_EQ(panel->width(), sag.width());
    EXPECT_FALSE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(e->durum().secili()->kimlik(), film.kimlik());
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/film_oynatici"));

    // Portrait: the player keeps to half of the content pane at the bottom.
    e->resize(800, 1100);
    ASSERT_TRUE(test::bekle([&] { return e->width() == 800 && e->yerlesim().dikey; }));
    ASSERT_EQ(e->oynaticiPaneli(), panel);
    EXPECT_LE(panel->height(), e->sagBolme()->height() / 2);
    EXPECT_EQ(panel->geometry().top(), e->sagBolme()->geometry().top());
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/film_oynatici_dikey"));
}

// The bookmark of a row and of a poster is a focus stop of its own: the arrow towards the
// trailing edge (Right, or Left right to left) reaches it, the frame goes around it, Return
// toggles the favourite and the other arrow goes back to the entry. A click on it toggles the
// favourite only: the row does not play, the poster is not selected.
TEST_F(BolumEkraniTesti, YerImiTuslarlaVeTiklamaylaYalnizFavoriyiDegistirir) {
    struct Durum {
        Bolum bolum;
        QSize boyut;
        Qt::LayoutDirection yon;
    };
    const auto geriAl = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    for (const Durum d : {Durum{Bolum::canli, QSize(1280, 720), Qt::LeftToRight},
                          Durum{Bolum::film, QSize(1280, 800), Qt::LeftToRight},
                          Durum{Bolum::canli, QSize(1280, 720), Qt::RightToLeft},
                          Durum{Bolum::film, QSize(1280, 800), Qt::RightToLeft}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(d.bolum)).arg(int(d.yon)).toStdString());
        QApplication::setLayoutDirection(d.yon);
        const int sonaDogru = d.yon == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
        const int basaDogru = d.yon == Qt::RightToLeft ? Qt::Key_Right : Qt::Key_Left;
        // A point of an item as it stands in the direction of the case.
        const auto aynala = [&](const QRect& oge, QPoint nokta) {
            return QStyle::visualRect(d.yon, oge, QRect(nokta, QSize(1, 1))).topLeft();
        };
        auto e = ekran(d.bolum, d.boyut);
        etkinlestir(e.get());
        auto* gorunum = e->girisler();
        const QModelIndex ilk = gorunum->model()->index(0, 0);
        odakla(gorunum);
        gorunum->setCurrentIndex(ilk);
        const Kanal k0 = e->durum().kanallar()[0];
        if (favoriler(d.bolum).contains(k0.adres())) {
            bitir(e->durum()._favoriDegistir(k0)); // made a favourite by the case before
        }
        ASSERT_FALSE(favoriler(d.bolum).contains(k0.adres()));

        // The frame: around the entry, then around its bookmark only.
        const auto cizili = [&] {
            return gorunum->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage satirda = cizili();
        bas(sonaDogru);
        EXPECT_EQ(odaktaki(), gorunum);
        EXPECT_EQ(gorunum->currentIndex(), ilk);
        const QImage yerImindeResim = cizili();
        const QRect oge = gorunum->visualRect(ilk);
        // The bookmark's place, as the rows and the posters draw it: at the trailing edge.
        const QRect yer = QStyle::visualRect(d.yon, oge,
                                             d.bolum == Bolum::canli
                                                 ? QRect(oge.right() - 40, oge.center().y() - 15, 30, 30)
                                                 : QRect(oge.right() - 40, oge.top() + 10, 30, 30));
        EXPECT_EQ(QColor(yerImindeResim.pixel(yer.center().x(), yer.top() + 1)), QColor(renk::yazi));
        const QPoint ogeBasi = aynala(oge, QPoint(oge.left() + 1, oge.center().y()));
        EXPECT_NE(QColor(yerImindeResim.pixel(ogeBasi)), QColor(renk::yazi));
        EXPECT_NE(QColor(satirda.pixel(yer.center().x(), yer.top() + 1)), QColor(renk::yazi));
        test::ekranGoruntusuKaydet(e.get(),
                                   QStringLiteral("bolum/yer_imi_odakta_%1%2")
                                       .arg(int(d.bolum))
                                       .arg(d.yon == Qt::RightToLeft ? QStringLiteral("_ar") : QString()));

        bas(Qt::Key_Return);
        ASSERT_TRUE(test::bekle([&] { return favoriler(d.bolum).contains(k0.adres()); }));
        EXPECT_FALSE(e->durum().secili()); // nothing played or selected
        // The filled bookmark in the accent colour.
        ASSERT_TRUE(test::bekle([&] {
            const QImage r = cizili();
            for (int y = yer.top() + 4; y < yer.bottom() - 4; ++y) {
                for (int x = yer.left() + 4; x < yer.right() - 4; ++x) {
                    if (QColor(r.pixel(x, y)) == QColor(renk::vurgu)) {
                        return true;
                    }
                }
            }
            return false;
        }));
        bas(basaDogru);
        EXPECT_EQ(odaktaki(), gorunum);
        const QImage geri = cizili();
        EXPECT_NE(QColor(geri.pixel(yer.center().x(), yer.top() + 1)), QColor(renk::yazi));
        bas(Qt::Key_Return);
        ASSERT_TRUE(e->durum().secili());
        EXPECT_EQ(e->durum().secili()->kimlik(), k0.kimlik());

        // A click on another entry's bookmark.
        const QModelIndex ucuncu = gorunum->model()->index(3, 0);
        const Kanal k3 = e->durum().kanallar()[3];
        const QRect oge3 = gorunum->visualRect(ucuncu);
        const QPoint tik = aynala(oge3, d.bolum == Bolum::canli ? QPoint(oge3.right() - 25, oge3.center().y())
                                                                : QPoint(oge3.right() - 25, oge3.top() + 25));
        const bool favoriydi = favoriler(d.bolum).contains(k3.adres());
        QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, tik);
        ASSERT_TRUE(test::bekle([&] { return favoriler(d.bolum).contains(k3.adres()) != favoriydi; }));
        EXPECT_EQ(e->durum().secili()->kimlik(), k0.kimlik());
        if (OynaticiPaneli* panel = e->oynaticiPaneli(); panel && d.bolum == Bolum::canli) {
            ASSERT_TRUE(test::bekle([&] { return panel->kanal().has_value(); }));
            QTest::qWait(50);
            EXPECT_EQ(panel->kanal()->kimlik(), k0.kimlik());
        }
    }
}

// Nothing hidden takes the focus: neither the arrows nor Tab reach the controls of a poster
// section's hidden player.
TEST_F(BolumEkraniTesti, GizliOynaticiOdakAlmaz) {
    auto e = ekran(Bolum::film, QSize(1280, 720), QStringLiteral("Movies"));
    etkinlestir(e.get());
    QPointer<OynaticiPaneli> panel = e->oynaticiPaneli();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->size(), QSize(1, 1));
    QList<QWidget*> ulasilan = test::oklarlaUlasilanlar(e->girisler(), [this](int tus) { bas(tus); });
    odakla(e->girisler());
    for (int i = 0; i < 60; ++i) {
        bas(Qt::Key_Tab);
        if (QWidget* w = odaktaki(); w && !ulasilan.contains(w)) {
            ulasilan.append(w);
        }
    }
    EXPECT_GT(ulasilan.size(), 5);
    for (QWidget* w : ulasilan) {
        EXPECT_FALSE(panel->isAncestorOf(w)) << w->metaObject()->className();
    }
}

// The app bar's back arrow: it closes the search first, as the back key does, and then leaves the
// page. Choosing a category and leaving full screen leave the focus where it can be seen: on the
// chosen row and on the player.
TEST_F(BolumEkraniTesti, GeriOkuVeOdaginDonusu) {
    SayfaYigini yigin;
    yigin.resize(1280, 720);
    yigin.ac(new Sayfa);
    auto* e = new BolumEkrani(
        BolumEkraniGirdileri{.bolum = Bolum::canli,
                             .baslik = QStringLiteral("Live TV"),
                             .ortam = {.liste = liste, .katalog = katalog.get(), .tercihler = &tercihler}},
        &sistem, nullptr, yukleyici.get());
    QPointer<BolumEkrani> sayfa(e);
    yigin.ac(e);
    yigin.show();
    OdakGezgini::kur();
    yigin.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&yigin));
    ASSERT_TRUE(test::bekle([&] { return !e->durum().kategoriler().isEmpty() && !e->durum().yukleniyor(); }));
    ASSERT_TRUE(e->geriDugmesi()->isVisible());
    EXPECT_LT(e->geriDugmesi()->geometry().left(), e->aramaDugmesi()->geometry().left());

    // A category chosen by keys: the focus stays on its row, which the column rebuilt.
    auto satirlar = e->kategoriSutunu()->widget()->findChildren<QAbstractButton*>();
    ASSERT_GE(satirlar.size(), 3);
    odakla(satirlar[2]);
    const QString ad = satirlar[2]->accessibleName();
    bas(Qt::Key_Return);
    ASSERT_TRUE(test::bekle([&] { return e->durum().kategori() == ad && !e->durum().yukleniyor(); }));
    QWidget* odak = odaktaki();
    ASSERT_TRUE(odak);
    EXPECT_TRUE(e->kategoriSutunu()->isAncestorOf(odak));
    EXPECT_EQ(odak->accessibleName(), ad);
    EXPECT_TRUE(odak->isVisible());
    const test::OdakIzi iz = test::odaktakininIzi();
    EXPECT_GT(iz.cerceve, 0.9);
    EXPECT_EQ(iz.baskaYerde, 0);

    // Full screen and back: the player's controls have the focus.
    e->_buyut();
    bas(Qt::Key_Escape);
    EXPECT_FALSE(e->tamEkranda());
    odak = odaktaki();
    ASSERT_TRUE(odak);
    EXPECT_TRUE(e->oynaticiPaneli()->isAncestorOf(odak)) << odak->metaObject()->className();
    EXPECT_TRUE(odak->isVisible());

    // The back arrow: first the search closes, then the page goes.
    e->_kategoriSecimiAc(); // any dialog: it gives the focus back to what had it
    ASSERT_TRUE(test::bekle([&] {
        return QApplication::activeModalWidget() &&
               QApplication::activeWindow() == QApplication::activeModalWidget();
    }));
    bas(Qt::Key_Escape);
    ASSERT_TRUE(test::bekle([&] { return QApplication::activeModalWidget() == nullptr; }));
    yigin.activateWindow(); // the platform gives the activation back only with a window manager
    ASSERT_TRUE(QTest::qWaitForWindowActive(&yigin));
    EXPECT_EQ(odaktaki(), odak);
    e->aramaDugmesi()->click();
    ASSERT_TRUE(e->durum().aramaAcik());
    QTest::mouseClick(e->geriDugmesi(), Qt::LeftButton);
    EXPECT_FALSE(e->durum().aramaAcik());
    EXPECT_EQ(yigin.ustSayfa(), e);
    QTest::mouseClick(e->geriDugmesi(), Qt::LeftButton);
    EXPECT_TRUE(test::bekle([&] { return yigin.ustSayfa() != sayfa; }));
}

// Every control of the section screen, and of the content panel beside the posters, shows one
// focus mark when it has the focus, drawn around itself.
TEST_F(BolumEkraniTesti, HerDenetimTekOdakIzi) {
    {
        auto e = ekran(Bolum::canli, QSize(1280, 720));
        etkinlestir(e.get());
        const auto yurunen = test::herOdakTekIzli(
            e->girisler(), [this](int tus) { bas(tus); }, QStringLiteral("bolum_canli"));
        EXPECT_TRUE(yurunen.contains(e->geriDugmesi()));
        EXPECT_TRUE(yurunen.contains(e->yenileDugmesi()));
    }
    auto e = ekran(Bolum::film, QSize(1280, 800), QStringLiteral("Movies"));
    etkinlestir(e.get());
    e->icerikPaneli()->girdiler().kunyeTabani = sunucu.adres();
    QTest::mouseClick(e->girisler()->viewport(), Qt::LeftButton, {},
                      e->girisler()->visualRect(e->durum().model().index(0)).center());
    ASSERT_TRUE(test::bekle([&] { return e->icerikPaneli()->oynatDugmesi() != nullptr; }));
    const auto yurunen = test::herOdakTekIzli(
        e->girisler(), [this](int tus) { bas(tus); }, QStringLiteral("bolum_film"));
    EXPECT_TRUE(yurunen.contains(e->icerikPaneli()->oynatDugmesi()));
}

// How a section of 1,200 entries is paged through: End, then the wheel to the bottom, till the
// last page came. The rows the list holds are the entries that pass, in order, each once: every
// page is read from the end of the one before (`id > ?`), and a short last page that lands while
// the list stands at its bottom moves the scroll range by less than the paging margin, so the
// view asks for the next page while that page's rows are still arriving.
struct Sayfalama {
    const char* ad;
    Bolum bolum;
    YetiskinKipi kip;
    std::optional<QString> kategori{};
    QString arama{};
    bool bellekte = false;
};

class SayfalamaTesti : public BolumEkraniTesti {
protected:
    // Entry i (from 0) is adult when i % 12 == 0 before 1,164 (97 entries), and in "Haber" when
    // i % 6 == 0 or among the last three (203 entries): every filter leaves a short last page.
    static bool yetiskin(int i) { return i % 12 == 0 && i < 1164; }
    static bool haberde(int i) { return i % 6 == 0 || i >= 1197; }

    void tekerlekleAlta(EsHucreliGorunum* gorunum) {
        QScrollBar* cubuk = gorunum->verticalScrollBar();
        const QPoint orta = gorunum->viewport()->rect().center();
        for (int adim = 0; adim < 400 && cubuk->value() < cubuk->maximum(); ++adim) {
            QWheelEvent teker(orta, gorunum->viewport()->mapToGlobal(orta), QPoint(), QPoint(0, -120 * 5),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(gorunum->viewport(), &teker);
            QApplication::processEvents();
        }
    }
};

TEST_F(SayfalamaTesti, SayfaIkiKezEklenmez) {
    const Sayfalama durumlar[] = {
        {"live, adult shown", Bolum::canli, YetiskinKipi::hepsi},
        {"live, adult hidden", Bolum::canli, YetiskinKipi::gizle},
        {"live, a category", Bolum::canli, YetiskinKipi::hepsi, QStringLiteral("Haber")},
        {"live, a category, adult hidden", Bolum::canli, YetiskinKipi::gizle, QStringLiteral("Haber")},
        {"live, a search", Bolum::canli, YetiskinKipi::hepsi, std::nullopt, QStringLiteral("haber")},
        {"live, held in memory", Bolum::canli, YetiskinKipi::gizle, std::nullopt, {}, true},
        {"posters, adult hidden", Bolum::film, YetiskinKipi::gizle},
        {"posters, a category", Bolum::film, YetiskinKipi::hepsi, QStringLiteral("Haber")},
    };
    for (const Sayfalama& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const CalmaListesi buyuk{.kimlik = QStringLiteral("buyuk%1").arg(&d - durumlar),
                                 .adres = QStringLiteral("http://127.0.0.1:1/b.m3u")};
        QList<Kanal> kanallar;
        QStringList beklenen;
        for (int i = 0; i < 1200; ++i) {
            KanalAlanlari a;
            a.kimlik = QStringLiteral("b%1").arg(i + 1);
            a.ad = QStringLiteral("Kanal %1%2")
                       .arg(i + 1)
                       .arg(haberde(i) ? QStringLiteral(" Haber") : QString());
            a.adres = QStringLiteral("http://yayin.example/b%1.ts").arg(i + 1);
            a.bolum = d.bolum;
            a.kategori = haberde(i) ? QStringLiteral("Haber") : QStringLiteral("Spor");
            a.yetiskin = yetiskin(i);
            kanallar.append(Kanal(a));
            if ((d.kip == YetiskinKipi::hepsi || !yetiskin(i)) &&
                ((!d.kategori && d.arama.isEmpty()) || haberde(i))) {
                beklenen << a.ad;
            }
        }
        bitir(katalog->yerelKatalog().bolumuYaz(buyuk.kimlik, d.bolum, kanallar, d.bellekte));
        katalog->yerelKatalog().kip = d.kip;
        liste = buyuk;
        auto e = ekran(d.bolum, QSize(1280, 720),
                       d.bolum == Bolum::film ? QStringLiteral("Movies") : QStringLiteral("Live TV"));
        etkinlestir(e.get());
        const int nesil = e->durum().nesil();
        if (d.kategori) {
            e->durum()._kategoriSec(d.kategori);
        }
        if (!d.arama.isEmpty()) {
            QTest::mouseClick(e->aramaDugmesi(), Qt::LeftButton);
            QTest::keyClicks(e->aramaAlani(), d.arama);
        }
        const bool suzgecli = d.kategori || !d.arama.isEmpty();
        ASSERT_TRUE(test::bekle([&] {
            return (!suzgecli || e->durum().nesil() > nesil) && !e->durum().yukleniyor() &&
                   !e->durum().kanallar().isEmpty();
        }));
        odakla(e->girisler());
        for (int tur = 0; tur < 40 && !e->durum().bitti(); ++tur) {
            bas(Qt::Key_End);
            test::bekle([&] { return !e->durum().yukleniyor(); });
            tekerlekleAlta(e->girisler());
            test::bekle([&] { return !e->durum().yukleniyor(); });
        }
        ASSERT_TRUE(e->durum().bitti());
        bas(Qt::Key_End);
        tekerlekleAlta(e->girisler());
        // A page asked for now would still be on its way; none is.
        EXPECT_TRUE(test::bekle([&] { return !e->durum().yukleniyor(); }));
        // What the list shows: its model's rows, then the first item of the row drawn at its bottom.
        const QAbstractItemModel* model = e->girisler()->model();
        QStringList satirlar;
        for (int satir = 0; satir < model->rowCount(); ++satir) {
            satirlar << model->index(satir, 0).data().toString();
        }
        EXPECT_EQ(satirlar.size(), beklenen.size());
        EXPECT_EQ(satirlar, beklenen);
        const QModelIndex son = e->girisler()->indexAt(QPoint(10, e->girisler()->viewport()->height() - 5));
        const int sutun = e->girisler()->sutunSayisi();
        EXPECT_EQ(son.data().toString(), beklenen[(beklenen.size() - 1) / sutun * sutun]);
        if (&d == durumlar) {
            test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_1200_son"));
        } else if (d.bolum == Bolum::film && !d.kategori) {
            test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/film_1103_son"));
        }
        katalog->yerelKatalog().kip = YetiskinKipi::gizle;
    }
}

// End goes to the last entry of the whole section and Home to the first, by keys, with the focus
// frame on the row: the pages between are read as needed, and no key stops on the place of the
// page still to come.
TEST_F(BolumEkraniTesti, EndSonaHomeBasaGider) {
    liste =
        CalmaListesi{.kimlik = QStringLiteral("uzun"), .adres = QStringLiteral("http://127.0.0.1:1/u.m3u")};
    QList<Kanal> kanallar;
    for (int i = 0; i < 1203; ++i) {
        kanallar.append(test::kanal({QStringLiteral("Kanal %1").arg(i + 1),
                                     QStringLiteral("http://yayin.example/u%1.ts").arg(i + 1)}));
    }
    bitir(katalog->yerelKatalog().bolumuYaz(liste.kimlik, Bolum::canli, kanallar));
    auto e = ekran(Bolum::canli, QSize(1280, 720));
    etkinlestir(e.get());
    auto* gorunum = e->girisler();
    odakla(gorunum);
    gorunum->setCurrentIndex(gorunum->model()->index(0, 0));
    // The frame around a row: its edges in the focus colour, in a grab of the window as shown.
    const auto cerceveli = [&](int satir) {
        const QImage resim = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect r = gorunum->visualRect(gorunum->model()->index(satir, 0))
                            .translated(gorunum->viewport()->mapTo(e.get(), QPoint(0, 0)));
        if (!QRect(gorunum->viewport()->mapTo(e.get(), QPoint(0, 0)), gorunum->viewport()->size())
                 .contains(r)) {
            return false; // not wholly on screen
        }
        for (const QPoint nokta :
             {QPoint(r.left() + 1, r.center().y()), QPoint(r.right() - 1, r.center().y()),
              QPoint(r.center().x(), r.top() + 1), QPoint(r.center().x(), r.bottom() - 1)}) {
            if (QColor(resim.pixel(nokta)) != QColor(renk::yazi)) {
                return false;
            }
        }
        return true;
    };
    struct Adim {
        int tus;
        int satir; // the focused row after the key
    };
    const Adim adimlar[] = {{Qt::Key_End, 1202}, {Qt::Key_Home, 0},   {Qt::Key_Down, 1}, {Qt::Key_End, 1202},
                            {Qt::Key_Up, 1201},  {Qt::Key_End, 1202}, {Qt::Key_Home, 0}};
    for (const Adim& adim : adimlar) {
        SCOPED_TRACE(QStringLiteral("%1 to row %2").arg(adim.tus, 0, 16).arg(adim.satir).toStdString());
        bas(adim.tus);
        EXPECT_TRUE(test::bekle([&] {
            return !e->durum().yukleniyor() && gorunum->currentIndex().row() == adim.satir;
        })) << gorunum->currentIndex().row();
        EXPECT_EQ(odaktaki(), gorunum);
        EXPECT_TRUE(test::bekle([&] { return cerceveli(adim.satir); }));
        if (adim.satir == 1202) {
            EXPECT_TRUE(e->durum().bitti());
            EXPECT_EQ(gorunum->currentIndex().data().toString(), QStringLiteral("Kanal 1203"));
        }
    }
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_1203_basta"));
    bas(Qt::Key_End);
    ASSERT_TRUE(test::bekle([&] { return cerceveli(1202); }));
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_1203_son"));
}

// The arrows through a series' episodes, left to right and mirrored: from the poster to its
// bookmark and on to the first episode; in a row to its download button and back; a row is left
// only for the row below or the posters beside, never for the app bar. Tab takes a row before its
// button.
TEST_F(BolumEkraniTesti, BolumSatirlariOklarla) {
    liste =
        CalmaListesi{.kimlik = QStringLiteral("dizi"), .adres = QStringLiteral("http://127.0.0.1:1/d.m3u")};
    QList<Kanal> bolumler;
    for (const auto& [sezon, no] :
         {std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 1}, std::pair{2, 2}}) {
        bolumler.append(
            test::kanal({.ad = QStringLiteral("Fener S%1E%2").arg(sezon).arg(no),
                         .adres = QStringLiteral("http://m.example/f%1_%2.mp4").arg(sezon).arg(no),
                         .kategori = QStringLiteral("Drama"),
                         .bolum = Bolum::dizi,
                         .seriAdi = QStringLiteral("Fener"),
                         .sezon = sezon,
                         .bolumNo = no}));
    }
    bitir(katalog->yerelKatalog().bolumuYaz(liste.kimlik, Bolum::dizi, bolumler));
    const auto geriAl = qScopeGuard([] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        Sozluk::ata(lookupMetin(u"en"));
    });
    for (const Qt::LayoutDirection yon : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(yon == Qt::RightToLeft ? "right to left" : "left to right");
        QApplication::setLayoutDirection(yon);
        Sozluk::ata(lookupMetin(yon == Qt::RightToLeft ? u"ar" : u"en"));
        const int sonaDogru = yon == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
        const int basaDogru = yon == Qt::RightToLeft ? Qt::Key_Right : Qt::Key_Left;
        auto e = ekran(Bolum::dizi, QSize(1280, 800), QStringLiteral("Series"));
        etkinlestir(e.get());
        auto* gorunum = e->girisler();
        const QModelIndex afis = gorunum->model()->index(0, 0);
        IcerikPaneli* panel = e->icerikPaneli();
        // The details service answers at once (with nothing): no late answer rebuilds the rows
        // while the keys walk them.
        panel->girdiler().kunyeTabani = sunucu.adres();
        QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, gorunum->visualRect(afis).center());
        ASSERT_TRUE(test::bekle([&] { return panel->bolumSatirlari().size() == 3 && !panel->yukleniyor(); }));
        const QList<QAbstractButton*> satirlar = panel->bolumSatirlari();
        const auto indirme = [&](int satir) -> QWidget* {
            return satirlar[satir]->findChild<IndirmeDugmesi*>();
        };
        ASSERT_TRUE(indirme(0) && indirme(0)->isVisible());
        odakla(gorunum);
        gorunum->setCurrentIndex(afis);

        struct Adim {
            const char* ad;
            int tus;
            std::function<bool(QWidget*)> beklenen;
        };
        const auto tam = [](QWidget* w) {
            return [w](QWidget* o) {
                return o == w;
            };
        };
        const auto satirda = [&](int satir) {
            return [w = satirlar[satir]](QWidget* o) {
                return o == w || w->isAncestorOf(o);
            };
        };
        const Adim adimlar[] = {
            {"poster to its bookmark", sonaDogru, tam(gorunum)},
            {"bookmark to the first episode", sonaDogru, tam(satirlar[0])},
            {"row to its download button", sonaDogru, tam(indirme(0))},
            {"past the row's end: stays", sonaDogru, tam(indirme(0))},
            {"button back to its row", basaDogru, tam(satirlar[0])},
            {"down to the second episode", Qt::Key_Down, tam(satirlar[1])},
            {"to its button", sonaDogru, tam(indirme(1))},
            {"down into the third episode", Qt::Key_Down, satirda(2)},
            {"up into the second", Qt::Key_Up, satirda(1)},
        };
        for (const Adim& adim : adimlar) {
            SCOPED_TRACE(adim.ad);
            bas(adim.tus);
            QWidget* odak = odaktaki();
            ASSERT_TRUE(odak);
            EXPECT_TRUE(adim.beklenen(odak))
                << odak->metaObject()->className() << " " << odak->objectName().toStdString();
            if (odak != gorunum) {
                const test::OdakIzi iz = test::odaktakininIzi();
                EXPECT_GT(iz.cerceve, 0.85);
                EXPECT_EQ(iz.baskaYerde, 0);
            }
        }
        // Towards the start the row is left for the posters beside it.
        for (int i = 0; i < 3 && odaktaki() != gorunum; ++i) {
            bas(basaDogru);
        }
        EXPECT_EQ(odaktaki(), gorunum);
        test::ekranGoruntusuKaydet(e.get(),
                                   QStringLiteral("bolum/dizi_bolumleri%1")
                                       .arg(yon == Qt::RightToLeft ? QStringLiteral("_ar") : QString()));

        // Tab: each row, then its button.
        odakla(satirlar[0]);
        bas(Qt::Key_Tab);
        EXPECT_EQ(odaktaki(), indirme(0));
        bas(Qt::Key_Tab);
        EXPECT_EQ(odaktaki(), satirlar[1]);
    }
}

// Right to left the screen is mirrored: the category column at the right edge, the player at the
// left, and in each row the logo at the right and the bookmark at the left; the posters carry
// their bookmark at the top left and the details pane puts the poster right of the title.
TEST_F(BolumEkraniTesti, SagdanSolaAynalanir) {
    Sozluk::ata(lookupMetin(u"ar"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto geriAl = qScopeGuard([] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        Sozluk::ata(lookupMetin(u"en"));
    });
    auto e = ekran(Bolum::canli, QSize(1280, 720), Sozluk::su()->bolumCanli());
    resimleriBekle(*e);
    test::ekranGoruntusuKaydet(e.get(), QStringLiteral("bolum/canli_1280x720_ar"));
    ASSERT_TRUE(e->kategoriSutunu()->isVisible());
    ASSERT_TRUE(e->oynaticiPaneli());
    const QRect kategori = e->kategoriSutunu()->geometry();
    const QRect girisler = e->girisler()->geometry();
    const QRect oynatici = e->oynaticiPaneli()->geometry();
    EXPECT_EQ(kategori.right(), e->width() - 1);
    EXPECT_GT(kategori.left(), girisler.right());
    EXPECT_LT(oynatici.right(), girisler.left());
    EXPECT_EQ(oynatici.left(), 0);

    // Row 2 is a favourite with a blue logo: the logo at the right, the filled bookmark (in the
    // accent colour, the only one in an unselected row) at the left.
    const QImage resim = e->girisler()->viewport()->grab().toImage();
    const QRect satir = e->girisler()->visualRect(e->durum().model().index(1));
    const QRect logo = renkliAlan(resim, satir, QColor(0x2563EB));
    const QRect yerImi = renkliAlan(resim, satir, QColor(renk::vurgu));
    ASSERT_FALSE(logo.isEmpty());
    ASSERT_FALSE(yerImi.isEmpty());
    EXPECT_GT(logo.left(), satir.center().x());
    EXPECT_GT(logo.right(), satir.right() - 50);
    EXPECT_LT(yerImi.right(), satir.left() + 50);
    // The name starts at the right, just after the logo.
    const QRect ad =
        renkliAlan(resim, QRect(satir.left(), satir.top(), logo.left() - satir.left(), satir.height() / 2),
                   QColor(renk::yazi));
    ASSERT_FALSE(ad.isEmpty());
    EXPECT_GT(ad.right(), logo.left() - 24);

    auto f = ekran(Bolum::film, QSize(1280, 720), Sozluk::su()->bolumFilmler());
    resimleriBekle(*f);
    f->icerikPaneli()->girdiler().kunyeTabani = sunucu.adres();
    const QRect hucre = f->girisler()->visualRect(f->durum().model().index(0));
    QTest::mouseClick(f->girisler()->viewport(), Qt::LeftButton, {}, hucre.center());
    ASSERT_TRUE(test::bekle([&] { return f->icerikPaneli()->oynatDugmesi() != nullptr; }));
    resimleriBekle(*f);
    test::ekranGoruntusuKaydet(f.get(), QStringLiteral("bolum/film_1280x720_ar"));
    EXPECT_GT(f->kategoriSutunu()->geometry().left(), f->girisler()->geometry().right());
    EXPECT_LT(f->sagBolme()->geometry().right(), f->girisler()->geometry().left());
    // The grid reads from the right: the first poster at the right end of its row.
    EXPECT_GT(hucre.left(), f->girisler()->visualRect(f->durum().model().index(1)).right());
    EXPECT_GT(hucre.right(), f->girisler()->viewport()->width() - 30);
    // The poster's bookmark (white outline on the dark disc) in the cell's top left quarter.
    const QImage afisler = f->girisler()->viewport()->grab().toImage();
    const QRect ust(hucre.left(), hucre.top(), hucre.width(), 44);
    const QRect afisYerImi = renkliAlan(afisler, ust, QColor(Qt::white));
    ASSERT_FALSE(afisYerImi.isEmpty());
    EXPECT_LT(afisYerImi.right(), hucre.left() + hucre.width() / 3);
    // The details: the poster right of the title, the play button at the leading (right) edge.
    IcerikPaneli* panel = f->icerikPaneli();
    QLabel* baslik = nullptr;
    for (QLabel* l : panel->findChildren<QLabel*>()) {
        if (l->isVisible() && l->text() == f->durum().kanallar()[0].ad()) {
            baslik = l;
        }
    }
    ASSERT_TRUE(baslik);
    const auto yerinde = [panel](const QWidget* w) {
        return QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
    };
    const auto* afis = panel->findChild<AgGorseli*>();
    ASSERT_TRUE(afis);
    EXPECT_GT(yerinde(afis).left(), yerinde(baslik).right());
    EXPECT_GT(yerinde(panel->oynatDugmesi()).left(), panel->width() / 2);
    // The title's text itself stands at the right of its label, as an Arabic one would.
    const QImage baslikResmi = baslik->grab().toImage();
    const QRect baslikYazisi = renkliAlan(baslikResmi, baslikResmi.rect(), QColor(renk::yazi));
    ASSERT_FALSE(baslikYazisi.isEmpty());
    EXPECT_GE(baslikYazisi.right(), baslik->width() - 4);
}

} // namespace

} // namespace test_bolum_ekrani
