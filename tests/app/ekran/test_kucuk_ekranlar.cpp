// The information screen, the playlist choice and the archive warning.

#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/ekran/arsiv_uyarisi.h"
#include "app/ekran/bilgi_ekrani.h"
#include "app/ekran/liste_secim_ekrani.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_yardim.h"

#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace test_kucuk_ekranlar {

using namespace zarvo;

namespace {

// The kind comes from listeTuruCozumle, so the "baska" case below uses a kind name it does not
// recognise.
CalmaListesi liste(const QString& kimlik, const QString& ad, const QString& tur) {
    CalmaListesi l;
    l.kimlik = kimlik;
    l.ad = ad;
    l.tur = listeTuruCozumle(tur);
    l.adres = QStringLiteral("http://127.0.0.1/liste.m3u");
    return l;
}

// The texts of the shown labels, also those of views placed in a graphics scene.
QStringList gorunenMetinler(const QWidget* kok) {
    // isVisibleTo(kok) counts a label that would be visible with kok shown. Widgets embedded
    // through a QGraphicsProxyWidget are top-level, outside kok's child tree, so findChildren
    // misses them; the second loop reaches them through each view's scene and recurses.
    QStringList metinler;
    for (const QLabel* l : kok->findChildren<QLabel*>()) {
        if (l->isVisibleTo(kok)) {
            metinler << l->text();
        }
    }
    for (const QGraphicsView* g : kok->findChildren<QGraphicsView*>()) {
        for (QGraphicsItem* oge : g->scene()->items()) {
            if (auto* vekil = dynamic_cast<QGraphicsProxyWidget*>(oge)) {
                metinler << gorunenMetinler(vekil->widget());
            }
        }
    }
    return metinler;
}

} // namespace

// In these cases the support address shows only when the BosEkran flag is true, with the general
// support explanation in its place otherwise. Without playlists, and for an unrecognised kind, a
// dash is shown; the expiry date reads day.month.year.
TEST(BilgiEkrani, ListeTuruTarihVeDestek) {
    temayiKur(zarvoTemasi());
    const auto metin = Sozluk::su();
    struct Durum_ {
        const char* ad;
        std::vector<CalmaListesi> listeler;
        std::optional<QDateTime> bitis;
        std::optional<BosEkran> bosEkran;
        QStringList gorunen;
        QStringList gorunmeyen;
    } durumlar[] = {
        {"listesiz",
         {},
         std::nullopt,
         std::nullopt,
         {"—", metin->destekAciklama()},
         {metin->bilgiSaglayiciAboneligi()}},
        {"xtream",
         {liste("x", "Panelim", "xtream")},
         QDateTime(QDate(2027, 3, 5), QTime(12, 0)),
         BosEkran{"b", "a", true, "destek@ornek.test"},
         {"Panelim", "Xtream", metin->bilgiSaglayiciAboneligi(), "05.03.2027", "destek@ornek.test"},
         {metin->destekAciklama()}},
        {"m3u",
         {liste("m", "Listem", "m3u_baglanti")},
         std::nullopt,
         BosEkran{"b", "a", false, "destek@ornek.test"},
         {metin->listeTuruM3uBaglanti(), metin->destekAciklama()},
         {"destek@ornek.test"}},
        {"baska", {liste("o", "Öteki", "baska")}, std::nullopt, std::nullopt, {"Öteki", "—"}, {}},
    };
    test::DenemeCihazi cihaz(Durum{});
    cihaz.baslat();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Durum durum;
        durum.kimlik = QStringLiteral("demo-1");
        durum.listeler = d.listeler;
        durum.bosEkran = d.bosEkran;
        // The state is set and a poll completed before the screen is built, so the screen reads
        // this case's playlists and empty-screen data.
        cihaz.durumAta(durum);
        test::tamamla(cihaz.servis->yokla());
        BilgiEkrani ekran(*cihaz.servis, d.bitis);
        ekran.resize(1280, 720);
        ekran.show();
        QCoreApplication::processEvents();
        const QStringList metinler = gorunenMetinler(&ekran);
        // The device identity and version are expected in every case, whatever the playlists.
        EXPECT_TRUE(metinler.contains(QStringLiteral("demo-1")));
        EXPECT_TRUE(metinler.contains(QStringLiteral("1.4.13 (50)")));
        for (const QString& m : d.gorunen) {
            EXPECT_TRUE(metinler.contains(m)) << m.toStdString();
        }
        for (const QString& m : d.gorunmeyen) {
            EXPECT_FALSE(metinler.contains(m)) << m.toStdString();
        }
        test::ekranGoruntusuKaydet(&ekran, QStringLiteral("bilgi/%1").arg(d.ad));
    }
}

// At 600 pixels the column view is scaled by (600 - 32) / 820, about 0.693; at 1280 it stays at
// scale 1.
TEST(BilgiEkrani, DarPencerededeKuculur) {
    Durum durum;
    durum.listeler = {liste("x", "Panelim", "xtream")};
    test::DenemeCihazi cihaz(durum);
    cihaz.baslat();
    // Empty device info gives a dash as the version text.
    EXPECT_EQ(BilgiEkrani::surumMetni(CihazBilgisi{}), QStringLiteral("—"));
    for (int genislik : {600, 1280}) {
        BilgiEkrani ekran(*cihaz.servis, std::nullopt);
        ekran.resize(genislik, 720);
        ekran.show();
        QCoreApplication::processEvents();
        auto* sutun = ekran.findChild<QGraphicsView*>();
        ASSERT_TRUE(sutun);
        EXPECT_NEAR(sutun->transform().m11(), genislik == 600 ? (600.0 - 32) / 820 : 1.0, 0.01);
        test::ekranGoruntusuKaydet(&ekran, QStringLiteral("bilgi/genislik_%1").arg(genislik));
    }
}

// A matching id marks its card; no id, or an id matching no playlist, marks none. Return on the
// second card ends the page with that playlist in every case.
TEST(ListeSecim, KartlarSeciliIsaretVeSonuc) {
    OdakGezgini::kur();
    const std::vector<CalmaListesi> listeler{
        liste("m", "Ev listesi", "m3u_baglanti"),
        liste("x", "Çok uzun adlı bir sağlayıcı paneli listesi", "xtream")};
    struct Durum_ {
        std::optional<QString> secili;
        int seciliKart;
    } durumlar[] = {{QStringLiteral("x"), 1}, {std::nullopt, -1}, {QStringLiteral("yok"), -1}};
    for (const auto& d : durumlar) {
        SayfaYigini yigin;
        yigin.resize(900, 600);
        auto* taban = new Sayfa;
        yigin.ac(taban);
        yigin.show();
        auto* ekran = new ListeSecimEkrani(listeler, d.secili);
        std::optional<QVariant> sonuc;
        QObject::connect(ekran, &Sayfa::tamamlandi, [&](const QVariant& v) { sonuc = v; });
        yigin.ac(ekran);
        QCoreApplication::processEvents();
        QList<QAbstractButton*> kartlar;
        for (QAbstractButton* b : ekran->findChildren<QAbstractButton*>()) {
            // A card is any button that has the secili property at all, true or false; indexes
            // follow findChildren's order, which the expectations take as the list order.
            if (b->property("secili").isValid()) {
                kartlar << b;
            }
        }
        ASSERT_EQ(kartlar.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(kartlar[i]->property("secili").toBool(), i == d.seciliKart);
        }
        EXPECT_TRUE(gorunenMetinler(ekran).contains(QStringLiteral("M3U")));
        if (d.seciliKart == 1) {
            test::ekranGoruntusuKaydet(&yigin, QStringLiteral("liste_secimi"));
            // As drawn: the selected card's name in the accent colour and its kind muted, the
            // other card's name in the text colour.
            const auto etiketi = [&](QAbstractButton* kart, bool tur) {
                for (QLabel* l : kart->findChildren<QLabel*>()) {
                    if ((l->text() == QStringLiteral("M3U") || l->text() == QStringLiteral("Xtream")) ==
                        tur) {
                        return l;
                    }
                }
                return static_cast<QLabel*>(nullptr);
            };
            const struct {
                QLabel* etiket;
                QRgb renk;
            } yazilar[] = {{etiketi(kartlar[1], false), renk::vurgu},
                           {etiketi(kartlar[1], true), renk::soluk},
                           {etiketi(kartlar[0], false), renk::yazi},
                           {etiketi(kartlar[0], true), renk::soluk}};
            // Each label must be drawn in its colour; ASSERT stops on a missing label before it is
            // used.
            for (const auto& y : yazilar) {
                ASSERT_TRUE(y.etiket);
                EXPECT_TRUE(test::yaziRengindeCizilir(y.etiket, y.renk)) << y.etiket->text().toStdString();
            }
        }
        // Activating the focused card with the keyboard ends the page with that playlist.
        kartlar[1]->setFocus();
        QTest::keyClick(kartlar[1], Qt::Key_Return);
        ASSERT_TRUE(test::bekle([&] { return sonuc.has_value(); }));
        ASSERT_TRUE(ListeSecimEkrani::secilen(*sonuc));
        EXPECT_EQ(ListeSecimEkrani::secilen(*sonuc)->kimlik, QStringLiteral("x"));
    }
    // An empty QVariant yields no playlist.
    EXPECT_FALSE(ListeSecimEkrani::secilen(QVariant()));
}

// Focus starts on the close button. Given a close callback, Space on that button calls it and the
// process goes on, unlike the one-argument form in the death test.
TEST(ArsivUyarisi, KapatOdaktaDevamDugmesiCalisir) {
    int devam = 0;
    int kapat = 0;
    SayfaYigini yigin;
    yigin.resize(1000, 640);
    auto* uyari = new ArsivUyarisi([&] { ++devam; }, [&] { ++kapat; });
    yigin.ac(uyari);
    yigin.show();
    yigin.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(test::bekle([&] { return uyari->kapatDugmesi()->hasFocus(); }));
    test::ekranGoruntusuKaydet(&yigin, QStringLiteral("arsiv_uyarisi"));
    uyari->devamDugmesi()->click();
    EXPECT_EQ(devam, 1);
    QTest::keyClick(uyari->kapatDugmesi(), Qt::Key_Space);
    EXPECT_EQ(kapat, 1);
}

// The information screen, the playlist choice and the archive warning: every control shows one
// focus mark when it has the focus, drawn around itself.
TEST(KucukEkranlar, HerDenetimTekOdakIzi) {
    temayiKur(zarvoTemasi());
    OdakGezgini::kur();
    Durum durum;
    durum.listeler = {liste("m", "Ev listesi", "m3u_baglanti"), liste("x", "Panelim", "xtream")};
    test::DenemeCihazi cihaz(durum);
    cihaz.baslat();
    const std::function<Sayfa*()> sayfalar[] = {
        [&]() -> Sayfa* { return new BilgiEkrani(*cihaz.servis, std::nullopt); },
        [&]() -> Sayfa* { return new ListeSecimEkrani(durum.listeler, QStringLiteral("x")); },
        [&]() -> Sayfa* { return new ArsivUyarisi([] {}, [] {}); },
    };
    int sira = 0;
    for (const auto& kur : sayfalar) {
        SayfaYigini yigin;
        yigin.resize(1000, 640);
        // Each tested page opens over a plain base page in a fresh stack.
        yigin.ac(new Sayfa);
        Sayfa* sayfa = kur();
        yigin.ac(sayfa);
        yigin.show();
        yigin.activateWindow();
        // Keys go to the window handle, so the window must be active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&yigin));
        QCoreApplication::processEvents();
        QWidget* ilk = ilkOdaklanabilir(sayfa);
        ASSERT_TRUE(ilk) << sira;
        const auto bas = [&](int tus) {
            QTest::keyClick(yigin.windowHandle(), Qt::Key(tus));
        };
        // The walk starts at the page's first focusable control and moves with bas; it must reach
        // at least one widget.
        const auto yurunen = test::herOdakTekIzli(ilk, bas, QStringLiteral("kucuk_%1").arg(sira));
        EXPECT_FALSE(yurunen.isEmpty()) << sira;
        ++sira;
    }
}

// "Close" ends the process at once with exit code 0, whatever else is running.
TEST(ArsivUyarisiDeathTest, KapatSureciBitirir) {
    // The threadsafe style re-runs the test binary for the child process instead of forking one
    // that already has Qt threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any stderr output; only exit code 0 is checked.
    EXPECT_EXIT(
        {
            ArsivUyarisi uyari([] {});
            uyari.kapatDugmesi()->click();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace test_kucuk_ekranlar
