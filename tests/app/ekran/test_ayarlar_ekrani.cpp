// The settings page and its PIN cards against the demo backend, with real key events.

#include "app/arayuz/denetimler.h"
#include "app/arayuz/dil_degisimi.h"
#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/arayuz/olcekli_kap.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/ayarlar_ekrani.h"
#include "app/ekran/pin_ayarlari.h"
#include "app/ekran/pin_diyalogu.h"
#include "app/ekran/yetiskin_pin.h"
#include "app/ortak/cihaz_uyari.h"
#include "app/ortak/dil_secimi.h"
#include "app/veri/tercihler.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/qt_yazdir.h"
#include "tests/ortak/sahte_arka_uc.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_yardim.h"
#include "tools/demo_arka_uc.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace zarvo::test {
namespace test_ayarlar_ekrani {

const auto& metin() {
    return *Sozluk::su();
}

TEST(AyarlarDuzeni, GovdeyeGoreSutunlarVeTasarimGenisligi) {
    struct Durum {
        QSizeF govde;
        int satir;
        AyarlarDuzeni beklenen;
    };
    const Durum durumlar[] = {
        {{1280, 660}, 6, {true, 1260, 3}},  {{700, 520}, 7, {true, 680, 4}},
        {{800, 460}, 6, {false, 1100, 3}}, // lower than 520
        {{600, 900}, 7, {false, 1100, 4}}, // narrower than 700
        {{699, 2000}, 6, {false, 1100, 3}}, {{1400, 500}, 6, {false, 1380, 3}},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(ayarlarDuzeni(d.govde, d.satir), d.beklenen) << d.govde.width() << "x" << d.govde.height();
    }
}

TEST(DevirSuresi, BitisSaatiVeKalanDakika) {
    const QDateTime simdi(QDate(2026, 3, 1), QTime(10, 0, 0));
    EXPECT_EQ(devirSuresiMetni(metin(), simdi.addSecs(25 * 60 + 30), simdi),
              metin().devirGecerli("10:25", 25));
    EXPECT_EQ(devirSuresiMetni(metin(), QDateTime(QDate(2026, 3, 1), QTime(9, 5)).addDays(1), simdi),
              metin().devirGecerli("09:05", 23 * 60 + 5));
    EXPECT_EQ(devirSuresiMetni(metin(), std::nullopt, simdi), metin().devirKisaSure());
    // Already past: no negative minutes.
    EXPECT_EQ(devirSuresiMetni(metin(), simdi.addSecs(-90), simdi), metin().devirKisaSure());
}

class AyarlarEkraniTesti : public PencereTesti {
protected:
    void SetUp() override {
        PencereTesti::SetUp();
        yetiskinPinGirildi = false;
        arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), klasor.path(), 1);
        sunucu.baslat();
        durum = denemeDurumServisi(sunucu.adres(QStringLiteral("/api/zarvo/v1")), 10s, guvenli,
                                   std::make_shared<TercihDeposu>(klasor.filePath("durum.ini")));
        tamamla(durum->baslat());
        ASSERT_TRUE(durum->durum());
        tamamla(tercihler.yukle());
        pencere->resize(1280, 720);
        auto* dikey = new QVBoxLayout(pencere);
        dikey->setContentsMargins(0, 0, 0, 0);
        yigin = new SayfaYigini(pencere);
        dikey->addWidget(yigin);
        ekran = new AyarlarEkrani(tercihler, *durum, sistem);
        yigin->ac(ekran);
        goster();
    }
    void TearDown() override {
        delete pencere;
        pencere = nullptr;
        durum->dispose();
    }

    // A closed dialog leaves no window active on this platform; the keys need one.
    void etkinlestir() {
        pencere->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pencere));
    }

    // The rows and cards, which the page shows scaled to fit.
    QWidget* blok() { return ekran->findChild<OlcekliKap*>()->icerik(); }
    QAbstractButton* anahtar(int satir) {
        return blok()->findChildren<QAbstractButton*>("anahtar").at(satir);
    }
    QComboBox* liste(int satir) { return blok()->findChildren<QComboBox*>("liste").at(satir); }
    QPushButton* dugme(const char* ad) { return blok()->findChild<QPushButton*>(ad); }
    template <typename T> T* kart() { return blok()->findChild<T*>(); }

    // Opens a PIN dialog with `dugmesi`, types one text per field (Enter after each) and gives the
    // notice that follows.
    QString pinGir(QPushButton* dugmesi, const QStringList& metinler) {
        etkinlestir();
        if (auto* onceki = pencere->findChild<Bildirim*>()) {
            onceki->hide();
        }
        odakla(dugmesi);
        bas(Qt::Key_Return);
        auto* d = acikDiyalog<PinDiyalogu>();
        if (!d) {
            return QStringLiteral("<no dialog>");
        }
        QPointer<PinDiyalogu> diyalog(d);
        for (const QString& m : metinler) {
            QTest::keyClicks(odaktaki(), m);
            bas(Qt::Key_Return);
        }
        bekle([&] { return !diyalog && !bildirimMetni(pencere).value_or(QString()).isEmpty(); });
        return bildirimMetni(pencere).value_or(QString());
    }

    QTemporaryDir klasor;
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    TestSunucusu sunucu;
    std::shared_ptr<BellekGuvenliDepo> guvenli = std::make_shared<BellekGuvenliDepo>();
    std::shared_ptr<TercihDeposu> depo = std::make_shared<TercihDeposu>(klasor.filePath("tercihler.ini"));
    Tercihler tercihler{guvenli, [this] {
                            return depo;
                        }};
    std::unique_ptr<DurumServisi> durum;
    SahteSistemArayuzu sistem;
    SayfaYigini* yigin = nullptr;
    AyarlarEkrani* ekran = nullptr;
};

TEST_F(AyarlarEkraniTesti, AnahtarlarVeSecimlerYazilirVeSaklananiGosterir) {
    ekranGoruntusuKaydet(pencere, "ayarlar_1280x720");
    anahtar(0)->click();
    anahtar(1)->click();
    ASSERT_TRUE(bekle([&] { return tercihler.acilistaSonKanal() && tercihler.kategoriIcindeArama(); }));
    EXPECT_EQ(depo->mantik("ayar_son_kanali_oynat"), true);
    EXPECT_TRUE(anahtar(0)->isChecked());

    // A choice writes the value's name, and the drop-down shows what is stored.
    odakla(liste(1));
    bas(Qt::Key_Down); // closed drop-downs take no arrows: the focus moves on
    EXPECT_NE(odaktaki(), liste(1));
    emit liste(1)->activated(2);
    ASSERT_TRUE(bekle([&] { return tercihler.altyaziBoyutu() == "buyuk"; }));
    EXPECT_EQ(liste(1)->currentText(), metin().altyaziBuyuk());
    emit liste(2)->activated(1);
    ASSERT_TRUE(bekle([&] { return tercihler.goruntuOrani() == "kapla"; }));

    // Values outside the lists show the default entries and stay stored until a choice.
    tamamla(tercihler.izlenenSilGunYaz(5));
    tamamla(tercihler.altyaziBoyutuYaz("dev"));
    ekran->yenile();
    EXPECT_EQ(liste(0)->currentText(), metin().ayarIzlenenSilKapali());
    EXPECT_EQ(liste(0)->count(), 4);
    EXPECT_EQ(liste(0)->itemText(2), metin().ayarIzlenenSilGun(7));
    EXPECT_EQ(liste(1)->currentText(), metin().altyaziOrta());
    EXPECT_EQ(tercihler.izlenenSilGun(), 5);
    emit liste(0)->activated(3);
    ASSERT_TRUE(bekle([&] { return tercihler.izlenenSilGun() == 30; }));
}

TEST_F(AyarlarEkraniTesti, YazilamayanTercihBildirilirVeSayfaKullanilirKalir) {
    // A folder where the file should be: every write of the preferences fails.
    QFile::remove(klasor.filePath("tercihler.ini"));
    ASSERT_TRUE(QDir().mkpath(klasor.filePath("tercihler.ini/engel")));
    anahtar(1)->click();
    ASSERT_TRUE(
        bekle([&] { return bildirimMetni(pencere).value_or(QString()) == metin().islemTamamlanamadi(); }));
    EXPECT_TRUE(anahtar(1)->isChecked()); // kept in memory, as the preferences do
    emit liste(0)->activated(2);
    EXPECT_TRUE(bekle([&] { return tercihler.izlenenSilGun() == 7; }));

    // The secure store refuses a new parental PIN: the old one stays.
    guvenli->kilitli = true;
    EXPECT_EQ(pinGir(dugme("pinDegistir"), {varsayilanYetiskinPini(), "5555"}), metin().islemTamamlanamadi());
    EXPECT_EQ(tercihler.pin(), varsayilanYetiskinPini());
}

TEST_F(AyarlarEkraniTesti, KilitAcmakPinIsterHerCalismadaBirKez) {
    tamamla(tercihler.yetiskinKilidiYaz(true));
    ekran->yenile();
    struct Deneme {
        const char* ad;
        std::optional<QString> pin; // none: cancelled
        bool acik;
        QString bildirim;
    };
    const Deneme denemeler[] = {
        {"vazgecildi", std::nullopt, true, QString()},
        {"yanlis", QStringLiteral("0000"), true, metin().pinYanlis()},
        {"harfler", QStringLiteral("ab12"), true, metin().pinYanlis()},
        {"dogru", varsayilanYetiskinPini(), false, QString()},
    };
    for (const Deneme& d : denemeler) {
        SCOPED_TRACE(d.ad);
        etkinlestir();
        odakla(anahtar(2));
        bas(Qt::Key_Return);
        auto* diyalog = acikDiyalog<PinDiyalogu>();
        ASSERT_NE(diyalog, nullptr);
        ekranGoruntusuKaydet(diyalog, "yetiskin_pin_sorusu");
        if (d.pin) {
            QTest::keyClicks(odaktaki(), *d.pin);
            bas(Qt::Key_Return);
        } else {
            bas(Qt::Key_Escape);
        }
        ASSERT_TRUE(
            bekle([&] { return tercihler.yetiskinKilidi() == d.acik && anahtar(2)->isChecked() == d.acik; }));
        if (!d.bildirim.isEmpty()) {
            EXPECT_TRUE(bekle([&] { return bildirimMetni(pencere).value_or(QString()) == d.bildirim; }));
        }
    }
    EXPECT_TRUE(yetiskinPinGirildi);
    // On and off again in the same run: no question.
    anahtar(2)->click();
    ASSERT_TRUE(bekle([&] { return tercihler.yetiskinKilidi(); }));
    anahtar(2)->click();
    ASSERT_TRUE(bekle([&] { return !tercihler.yetiskinKilidi(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AyarlarEkraniTesti, YetiskinPiniDegisirVeKartAciklamasiIzler) {
    auto* aciklama = kart<PinBolumu>()->findChild<QLabel*>("aciklama");
    const QString varsayilan = varsayilanYetiskinPini();
    EXPECT_EQ(aciklama->text(), metin().yetiskinPinVarsayilan(varsayilan));
    struct Degisim {
        QString mevcut, yeni, bildirim, sonra;
    };
    const Degisim degisimler[] = {
        // The current PIN is tested first, also when the new one is too short.
        {"1111", "12", metin().pinMevcutYanlis(), varsayilan},
        {varsayilan, "123", metin().pinEnAzDortHane(), varsayilan},
        {varsayilan, "123456", metin().pinDegistirildi(), "123456"},
        {"123456", varsayilan, metin().pinDegistirildi(), varsayilan},
        {varsayilan, "4321", metin().pinDegistirildi(), "4321"},
    };
    for (const Degisim& d : degisimler) {
        SCOPED_TRACE(d.yeni.toStdString());
        EXPECT_EQ(pinGir(dugme("pinDegistir"), {d.mevcut, d.yeni}), d.bildirim);
        EXPECT_EQ(tercihler.pin(), d.sonra);
        EXPECT_EQ(aciklama->text(), d.sonra == varsayilan ? metin().yetiskinPinVarsayilan(varsayilan)
                                                          : metin().yetiskinPinTanimli());
    }

    // The fields take digits only, six at most.
    dugme("pinDegistir")->click();
    auto* diyalog = acikDiyalog<PinDiyalogu>();
    ASSERT_NE(diyalog, nullptr);
    ekranGoruntusuKaydet(diyalog, "pin_degistir");
    QTest::keyClicks(odaktaki(), "12ab34567");
    EXPECT_EQ(diyalog->metin(0), "123456");
    bas(Qt::Key_Escape);
    EXPECT_EQ(tercihler.pin(), "4321");

    // The reset request reaches the backend; the next status asks for the reset.
    dugme("pinSifirla")->click();
    ASSERT_TRUE(
        bekle([&] { return bildirimMetni(pencere).value_or(QString()) == metin().pinSifirlamaIstendi(); }));
    EXPECT_EQ(arkaUc->alinanlar("/yetiskin-pin-istek").size(), 1u);
}

TEST_F(AyarlarEkraniTesti, CihazPiniAltiRakamlaKaydedilirVeDurumdaGorunur) {
    auto* bilgi = kart<PinDegeri>()->findChild<QLabel*>("bilgi");
    EXPECT_EQ(bilgi->text(), metin().cihazPinYok());
    // A window that lies wholly on its screen, as a shown window does: the dialog stays on the
    // screen too.
    pencere->resize(760, 520);
    dugme("cihazPinDegistir")->click();
    auto* diyalog = acikDiyalog<PinDiyalogu>();
    ASSERT_NE(diyalog, nullptr);
    // Centred on the window it belongs to, not at the page's scaled place.
    EXPECT_LE((diyalog->frameGeometry().center() - pencere->frameGeometry().center()).manhattanLength(), 2)
        << diyalog->frameGeometry().x() << "," << diyalog->frameGeometry().y() << " in "
        << pencere->frameGeometry().x() << "," << pencere->frameGeometry().y();
    ekranGoruntusuKaydet(diyalog, "cihaz_pini_belirle");
    diyalog->hayir();
    EXPECT_EQ(pinGir(dugme("cihazPinDegistir"), {"12345"}), metin().pinAltiHane());
    EXPECT_TRUE(arkaUc->alinanlar("/pin").empty());
    EXPECT_EQ(pinGir(dugme("cihazPinDegistir"), {"246810"}), metin().cihazPinKaydedildi());
    EXPECT_FALSE(kart<CihazPini>()->mesgul());
    EXPECT_TRUE(dugme("cihazPinDegistir")->isEnabled());
    // Shown once the next status record brings it.
    auto* pin = kart<PinDegeri>()->findChild<QLabel*>("pin");
    ASSERT_TRUE(bekle([&] { return pin->isVisible() && pin->text() == "246810"; }));
    ekranGoruntusuKaydet(pencere, "ayarlar_cihaz_pini");
}

TEST_F(AyarlarEkraniTesti, DevirPiniPencerede) {
    dugme("devirPinUret")->click();
    EXPECT_FALSE(dugme("devirPinUret")->isEnabled());
    auto* pencereDiyalog = acikDiyalog<SoruDiyalogu>();
    ASSERT_NE(pencereDiyalog, nullptr);
    EXPECT_FALSE(kart<BayiDevri>()->mesgul());
    const QString pin = pencereDiyalog->findChild<QLabel*>("pin")->text();
    EXPECT_EQ(pin.size(), 6);
    // The demo's PIN holds for ten minutes.
    EXPECT_TRUE(pencereDiyalog->findChild<QLabel*>("sure")->text().contains(QStringLiteral("(9 ")));
    ekranGoruntusuKaydet(pencereDiyalog, "devir_pini");
    pencereDiyalog->findChild<QPushButton*>("kopyala")->click();
    EXPECT_EQ(sistem.panoyaYazilanlar, QStringList{pin});
    EXPECT_TRUE(bekle([&] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(dugme("devirPinUret")->isEnabled());
}

TEST_F(AyarlarEkraniTesti, TusTakimiylaSatirlarVeKartlar) {
    // Down walks the rows; Enter flips a switch; Right reaches the cards.
    odakla(anahtar(0));
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return tercihler.acilistaSonKanal(); }));
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), anahtar(1));
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), anahtar(2));
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), liste(0));
    bas(Qt::Key_Return);
    EXPECT_TRUE(bekle([&] { return liste(0)->view()->isVisible(); }));
    bas(Qt::Key_Down);
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return tercihler.izlenenSilGun() == 1 && !liste(0)->view()->isVisible(); }));
    etkinlestir();
    EXPECT_EQ(odaktaki(), liste(0));

    // Every row and every card button is reached by arrows alone.
    const QList<QWidget*> ulasilan = oklarlaUlasilanlar(anahtar(0), [this](int tus) { bas(tus); });
    QList<QWidget*> hepsi;
    for (int i = 0; i < 3; ++i) {
        hepsi << anahtar(i) << liste(i);
    }
    for (const char* ad : {"pinDegistir", "pinSifirla", "cihazPinDegistir", "devirPinUret"}) {
        hepsi << dugme(ad);
    }
    hepsi << ekran->findChild<DilDugmesi*>()->hedef();
    for (QWidget* w : hepsi) {
        EXPECT_TRUE(ulasilan.contains(w)) << w->objectName().toStdString();
    }
    // Each of them, the switches, drop-downs and PIN cards' buttons, shows one focus mark.
    herOdakTekIzli(
        anahtar(0), [this](int tus) { bas(tus); }, QStringLiteral("ayarlar"));

    // A drop-down opened with the pointer: Escape closes it and leaves the page where it is.
    etkinlestir();
    const QPoint orta = liste(1)->mapToGlobal(QPoint(liste(1)->width() / 2, liste(1)->height() / 2));
    QTest::mouseClick(QApplication::widgetAt(orta), Qt::LeftButton, {},
                      QApplication::widgetAt(orta)->mapFromGlobal(orta));
    ASSERT_TRUE(bekle([&] { return liste(1)->view()->isVisible(); }));
    bas(Qt::Key_Escape);
    EXPECT_TRUE(bekle([&] { return !liste(1)->view()->isVisible(); }));
    EXPECT_EQ(yigin->ustSayfa(), ekran);
    odakla(dugme("devirPinUret"));
    bas(Qt::Key_Return);
    EXPECT_NE(acikDiyalog<SoruDiyalogu>(), nullptr);
}

TEST_F(AyarlarEkraniTesti, HerPencereBoyundaSigarVeTuslarlaGezilir) {
    struct Boy {
        QSize pencere;
        bool dortSutun;
        bool tamBoy; // shown unscaled
    };
    const Boy boylar[] = {
        // 1024 × 600: the texts' own heights make the block a little taller than the body.
        {{800, 520}, false, false}, {{1024, 600}, true, true},  {{1280, 720}, true, true},
        {{1920, 1080}, true, true}, {{600, 960}, false, false}, {{1080, 1920}, true, true},
        {{640, 360}, false, false},
    };
    for (const Boy& b : boylar) {
        const QString ad = QStringLiteral("ayarlar_%1x%2").arg(b.pencere.width()).arg(b.pencere.height());
        SCOPED_TRACE(ad.toStdString());
        pencere->resize(b.pencere);
        durunca(*pencere);
        ekranGoruntusuKaydet(pencere, ad);
        const QWidget* ilk = anahtar(0)->parentWidget()->parentWidget();
        const QWidget* dorduncu = liste(0)->parentWidget()->parentWidget();
        EXPECT_EQ(ilk == dorduncu, b.dortSutun); // five columns: the rows in two halves
        EXPECT_EQ(ilk->y(), dorduncu->y());
        const qreal olcek = ekran->findChild<OlcekliKap*>()->olcek();
        EXPECT_LE(olcek, 1.0);
        EXPECT_EQ(olcek == 1.0, b.tamBoy) << olcek;

        // Every row and card lies inside the window as shown, and the arrows reach each of them.
        QList<QWidget*> hepsi;
        for (int i = 0; i < 3; ++i) {
            hepsi << anahtar(i) << liste(i);
        }
        for (const char* ad : {"pinDegistir", "pinSifirla", "cihazPinDegistir", "devirPinUret"}) {
            hepsi << dugme(ad);
        }
        const QRectF ekranda(pencere->mapToGlobal(QPointF(0, 0)), QSizeF(pencere->size()));
        QList<QWidget*> gorunecekler = hepsi;
        gorunecekler << kart<PinBolumu>() << kart<CihazPini>() << kart<BayiDevri>();
        for (QWidget* w : gorunecekler) {
            const QRectF kutu(w->mapToGlobal(QPointF(0, 0)),
                              w->mapToGlobal(QPointF(w->width(), w->height())));
            EXPECT_TRUE(ekranda.contains(kutu))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        hepsi << ekran->findChild<DilDugmesi*>()->hedef();
        etkinlestir();
        const QList<QWidget*> ulasilan = oklarlaUlasilanlar(anahtar(0), [this](int tus) { bas(tus); });
        for (QWidget* w : hepsi) {
            EXPECT_TRUE(ulasilan.contains(w)) << w->objectName().toStdString();
        }
    }
    // Keys work inside the scaled page: Enter flips a switch, the arrows move between the rows, a
    // drop-down opens in the scaled page and Escape closes only it.
    odakla(anahtar(1));
    bas(Qt::Key_Return);
    EXPECT_TRUE(bekle([&] { return tercihler.kategoriIcindeArama(); }));
    odakla(liste(2));
    bas(Qt::Key_Up);
    EXPECT_EQ(odaktaki(), liste(1));
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return liste(1)->view()->isVisible(); }));
    ekranGoruntusuKaydet(pencere, "ayarlar_acik_liste_640x360");
    bas(Qt::Key_Escape);
    EXPECT_TRUE(bekle([&] { return !liste(1)->view()->isVisible(); }));
    EXPECT_EQ(odaktaki(), liste(1));
    EXPECT_EQ(yigin->ustSayfa(), ekran);
}

// Escape on an open drop-down closes the drop-down and nothing else; the next Escape leaves the
// page. The page lies on another, as in the app, so that a back step has somewhere to go: scaled
// into its graphics view at 800x520 and unscaled at 1920x1080, the list opened by keys and by the
// pointer.
TEST_F(AyarlarEkraniTesti, EscapeAcikListeyiKapatirSonraSayfayi) {
    struct Durum {
        QSize pencere;
        bool fareyle;
    };
    const Durum durumlar[] = {
        {{800, 520}, true}, {{800, 520}, false}, {{1920, 1080}, false}, {{1920, 1080}, true}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message()
                     << d.pencere.width() << "x" << d.pencere.height() << (d.fareyle ? " pointer" : " keys"));
        pencere->resize(d.pencere);
        ekran = new AyarlarEkrani(tercihler, *durum, sistem);
        yigin->ac(ekran);
        QPointer<AyarlarEkrani> sayfa(ekran);
        ASSERT_TRUE(bekle([&] { return yigin->ustSayfa() == sayfa && blok()->isVisible(); }));
        QCoreApplication::processEvents(); // what the page's first layout queued
        ASSERT_EQ(ekran->findChild<OlcekliKap*>()->olcek() < 1.0, d.pencere.width() == 800);
        etkinlestir();
        const QPointer<QComboBox> secim = liste(1);
        if (d.fareyle) {
            // Where the drop-down is drawn: through the scene and the view's scale.
            auto* kap = ekran->findChild<OlcekliKap*>();
            const QPointF sahnede = blok()->graphicsProxyWidget()->mapToScene(
                secim->mapTo(blok(), QPointF(secim->width() / 2.0, secim->height() / 2.0)));
            const QPoint orta = kap->viewport()->mapToGlobal(kap->mapFromScene(sahnede));
            QWidget* altindaki = QApplication::widgetAt(orta);
            ASSERT_NE(altindaki, nullptr);
            QTest::mouseClick(altindaki, Qt::LeftButton, {}, altindaki->mapFromGlobal(orta));
        } else {
            odakla(secim);
            bas(Qt::Key_Return);
        }
        ASSERT_TRUE(bekle([&] { return secim->view()->isVisible(); }));
        bas(Qt::Key_Escape);
        EXPECT_TRUE(bekle([&] { return !secim || !secim->view()->isVisible(); }));
        // The key went to the list alone: the page is still the one shown.
        QCoreApplication::processEvents();
        EXPECT_EQ(yigin->ustSayfa(), sayfa.data());
        if (!sayfa) {
            continue;
        }
        if (QApplication::activeWindow() != pencere) {
            etkinlestir(); // a closed popup leaves no window active on this platform
        }
        bas(Qt::Key_Escape);
        EXPECT_TRUE(bekle([&] { return yigin->ustSayfa() != sayfa.data(); }));
        if (sayfa && yigin->ustSayfa() == sayfa) {
            yigin->geri();
        }
    }
    ekran = nullptr;
}

// The PIN cards' buttons draw their icon beside the label in every language: in Arabic (right to
// left) and in Japanese no wide blank stands between the icon and the label.
TEST_F(AyarlarEkraniTesti, PinDugmelerindeSimgeEtiketininYaninda) {
    const auto geriAl = qScopeGuard([onceki = Sozluk::su()] {
        diliUygula(QStringLiteral("en"));
        Sozluk::ata(onceki); // the other tests' texts
    });
    for (const char* kod : {"en", "ar", "ja"}) {
        SCOPED_TRACE(kod);
        diliUygula(QString::fromLatin1(kod));
        durunca(*pencere);
        for (const char* ad : {"pinDegistir", "pinSifirla", "cihazPinDegistir", "devirPinUret"}) {
            QPushButton* d = dugme(ad);
            ASSERT_TRUE(d && d->isVisible()) << ad;
            EXPECT_EQ(d->isRightToLeft(), std::string_view(kod) == "ar");
            const DugmeCizimi cizim = dugmeCizimi(d);
            EXPECT_LT(cizim.enGenisBosluk, 12) << ad << " " << d->text().toStdString();
        }
        ekranGoruntusuKaydet(pencere, QStringLiteral("ayarlar_pin_%1").arg(QString::fromLatin1(kod)));
    }
}

TEST_F(AyarlarEkraniTesti, DilDugmesiSeciliDiliYaDaCihazDiliniGosterir) {
    auto* ad = ekran->findChild<DilDugmesi*>()->adEtiketi();
    struct Durum {
        std::optional<QString> kod;
        QString gosterilen;
    };
    const Durum durumlar[] = {
        {std::nullopt, metin().dilCihazDili()},
        {QStringLiteral("tr"), QStringLiteral("Türkçe")},
        {QStringLiteral("xx"), metin().dilCihazDili()}, // none of ours
    };
    for (const Durum& d : durumlar) {
        tamamla(tercihler.dilYaz(d.kod));
        EXPECT_TRUE(ad->isVisible());
        EXPECT_EQ(ad->metin(), d.gosterilen) << d.kod.value_or("-").toStdString();
    }
    tamamla(tercihler.dilYaz(std::nullopt));
    ekranGoruntusuKaydet(ekran->findChild<SayfaCubugu*>(), "ayarlar_dil_dugmesi");
}

// While the backend warns about the device, the settings carry a seventh row, the device status.
class AyarlarCihazDurumuTesti : public PencereTesti {
protected:
    void SetUp() override {
        PencereTesti::SetUp();
        Durum durum;
        durum.kimlik = QStringLiteral("demo-1");
        durum.cihazUyari = QStringLiteral("hd");
        cihaz = std::make_unique<DenemeCihazi>(durum);
        cihaz->baslat();
        ASSERT_TRUE(cihaz->servis->durum());
        tercihler = std::make_unique<Tercihler>(cihaz->guvenli, [this] { return depo; });
        tamamla(tercihler->yukle());
        pencere->resize(800, 520);
        auto* dikey = new QVBoxLayout(pencere);
        dikey->setContentsMargins(0, 0, 0, 0);
        yigin = new SayfaYigini(pencere);
        dikey->addWidget(yigin);
        yigin->ac(new Sayfa); // the page the settings return to
        ekran = new AyarlarEkrani(*tercihler, *cihaz->servis, sistem);
        yigin->ac(ekran);
        goster();
        durunca(*pencere);
    }
    void TearDown() override {
        delete pencere;
        pencere = nullptr;
    }

    QWidget* blok() { return ekran->findChild<OlcekliKap*>()->icerik(); }

    QTemporaryDir klasor;
    std::shared_ptr<TercihDeposu> depo = std::make_shared<TercihDeposu>(klasor.filePath("tercihler.ini"));
    std::unique_ptr<DenemeCihazi> cihaz;
    std::unique_ptr<Tercihler> tercihler;
    SahteSistemArayuzu sistem;
    SayfaYigini* yigin = nullptr;
    QPointer<AyarlarEkrani> ekran;
};

TEST_F(AyarlarCihazDurumuTesti, UyariSatiriSolYaridaTuslarlaAcilir) {
    ekranGoruntusuKaydet(pencere, "ayarlar_cihaz_durumu");

    // Seven rows: the left half holds the three switches and the first choice, the right half the
    // other two choices and the device status.
    auto* uyari = blok()->findChild<CihazUyariSatiri*>();
    ASSERT_NE(uyari, nullptr);
    EXPECT_TRUE(uyari->isVisible());
    const auto sutunu = [](const QWidget* w) {
        return w->parentWidget()->parentWidget();
    };
    const auto listeler = blok()->findChildren<QComboBox*>("liste");
    EXPECT_EQ(sutunu(blok()->findChildren<QAbstractButton*>("anahtar").at(0)), sutunu(listeler.at(0)));
    EXPECT_EQ(sutunu(listeler.at(1)), sutunu(uyari));
    EXPECT_NE(sutunu(listeler.at(0)), sutunu(uyari));

    // Reached by the arrows; Enter opens the explanation in a window of its own, over the page.
    const auto ulasilan = oklarlaUlasilanlar(listeler.at(0), [this](int tus) { bas(tus); });
    ASSERT_TRUE(ulasilan.contains(uyari->hedef()));
    odakla(uyari->hedef());
    bas(Qt::Key_Return);
    auto* aciklama = acikDiyalog<TekDugmeliDiyalog>();
    ASSERT_NE(aciklama, nullptr);
    EXPECT_EQ(aciklama->graphicsProxyWidget(), nullptr);
    EXPECT_EQ(aciklama->parentWidget(), pencere);
    bas(Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return QApplication::activeModalWidget() == nullptr; }));

    // Escape on a row inside the scaled page leaves the page.
    pencere->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pencere));
    odakla(listeler.at(1));
    bas(Qt::Key_Escape);
    EXPECT_TRUE(bekle([&] { return !ekran; }));
}

// The texts of `kok` that are not shown whole as drawn, each with what it shows. An explanation
// may end its second line with an ellipsis, nothing else is cut: a text on one line fits its
// width, a wrapping one its width and height, a button or drop-down shows its whole label, and
// no text reaches past a widget that holds it.
QStringList kesikMetinler(QWidget* kok) {
    QStringList kesikler;
    const auto kesik = [&](const QWidget* w, const QString& gorunen) {
        kesikler << QStringLiteral("%1 \"%2\" %3x%4")
                        .arg(QString::fromLatin1(w->metaObject()->className()), gorunen)
                        .arg(w->width())
                        .arg(w->height());
    };
    // The space a label draws its text in; a label's own rectangle, less its margins.
    const auto yaziAlani = [](const QLabel* e) {
        return e->contentsRect().marginsRemoved(QMargins(e->margin(), e->margin(), e->margin(), e->margin()));
    };
    for (QWidget* w : kok->findChildren<QWidget*>()) {
        // The credit line keeps the height of its Latin letters (a pixel short in Chinese and
        // Japanese); it is the brand's own view, not this page's.
        if (!w->isVisibleTo(kok) || w->objectName() == QLatin1String("gelistiren")) {
            continue;
        }
        QString metin;
        const QFontMetrics olcu = w->fontMetrics();
        if (auto* e = qobject_cast<SatirSinirliEtiket*>(w)) {
            // Lines break between words or, in Chinese and Japanese, between characters.
            const auto bitisik = [](QString m) {
                return m.remove(QRegularExpression(QStringLiteral("\\s")));
            };
            metin = e->metin();
            const QStringList satirlar = e->text().split(QLatin1Char('\n'));
            const bool tam = bitisik(e->text()) == bitisik(metin);
            const bool ikinciSatirdaKesik = satirlar.size() == 2 && satirlar[1].endsWith(QStringLiteral("…"));
            bool sigiyor = e->height() >= e->QLabel::sizeHint().height();
            // A line that ends in the ellipsis was cut to the width by the label itself.
            for (const QString& satir : satirlar) {
                sigiyor = sigiyor && (satir.endsWith(QStringLiteral("…")) ||
                                      olcu.horizontalAdvance(satir) <= yaziAlani(e).width());
            }
            if (!(tam || ikinciSatirdaKesik) || !sigiyor) {
                kesik(w, e->text());
            }
        } else if (auto* e = qobject_cast<TekSatirEtiket*>(w)) {
            metin = e->metin();
            if (e->gorunenMetin() != metin) {
                kesik(w, e->gorunenMetin());
            }
        } else if (auto* e = qobject_cast<QLabel*>(w)) {
            // The height by the label's own measure; the width also for a word longer than a line.
            metin = e->text();
            const QRect alan = yaziAlani(e);
            const int bayrak = e->alignment() | (e->wordWrap() ? Qt::TextWordWrap : 0);
            const int genislik = olcu.boundingRect(alan, bayrak, metin).width();
            const int yukseklik = e->wordWrap() ? e->heightForWidth(e->width()) : e->sizeHint().height();
            if (!metin.isEmpty() && (genislik > alan.width() || yukseklik > e->height())) {
                kesik(w, metin);
            }
        } else if (auto* d = qobject_cast<QPushButton*>(w)) {
            metin = d->text();
            if (!metin.isEmpty() && d->width() < d->sizeHint().width()) {
                kesik(w, metin);
            }
        } else if (auto* l = qobject_cast<QComboBox*>(w)) {
            metin = l->currentText();
            QStyleOptionComboBox secenek;
            secenek.initFrom(l);
            secenek.currentText = metin;
            const QRect alan =
                l->style()->subControlRect(QStyle::CC_ComboBox, &secenek, QStyle::SC_ComboBoxEditField, l);
            if (olcu.horizontalAdvance(metin) > alan.width()) {
                kesik(w, metin);
            }
        }
        if (metin.isEmpty()) {
            continue;
        }
        for (const QWidget* ic = w; ic != kok; ic = ic->parentWidget()) {
            if (!ic->parentWidget()->rect().contains(ic->geometry())) {
                kesik(w, QStringLiteral("outside its holder ") + metin);
                break;
            }
        }
    }
    return kesikler;
}

// In every language and at every window size, every title, label, PIN card text and drop-down
// label is shown whole, an explanation in at most two lines, and the device status in full.
TEST_F(AyarlarCihazDurumuTesti, HerDildeVeBoydaMetinlerKesilmez) {
    const auto geriAl = qScopeGuard([onceki = Sozluk::su()] {
        diliUygula(QStringLiteral("en"));
        Sozluk::ata(onceki); // the other tests' texts
    });
    const QSize boylar[] = {{800, 520}, {1024, 600}, {1280, 720}, {1920, 1080}, {600, 960}};
    for (const Dil& dil : diller()) {
        diliUygula(dil.kod);
        for (const QSize boy : boylar) {
            const QString ad = QStringLiteral("%1_%2x%3").arg(dil.kod).arg(boy.width()).arg(boy.height());
            SCOPED_TRACE(ad.toStdString());
            pencere->resize(boy);
            durunca(*pencere);
            // The bar and the block settle after the resize and the switch of language.
            bekle([&] { return kesikMetinler(blok()).isEmpty() && kesikMetinler(ekran).isEmpty(); });
            ekranGoruntusuKaydet(pencere, QStringLiteral("ayarlar_metinleri/") + ad);
            EXPECT_EQ(kesikMetinler(blok()), QStringList());
            EXPECT_EQ(kesikMetinler(ekran), QStringList());
            // The block still fits the window as shown.
            const QRectF ekranda(pencere->mapToGlobal(QPointF(0, 0)), QSizeF(pencere->size()));
            for (QWidget* w : blok()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QRectF kutu(w->mapToGlobal(QPointF(0, 0)),
                                  w->mapToGlobal(QPointF(w->width(), w->height())));
                EXPECT_TRUE(!w->isVisible() || ekranda.contains(kutu)) << w->metaObject()->className();
            }
        }
    }
}

// A request that fails in a way the status service does not turn into a text: the card is
// usable again and says the request failed.
TEST(PinIstekleri, BeklenmeyenHatadaMesgulBiterVeBildirilir) {
    temayiKur(zarvoTemasi());
    SahteArkaUc arkaUc;
    const HazirCevap bozuk{200, "{}", "application/json; charset=x-bilinmeyen"};
    arkaUc.cevapla("POST", "/pin", bozuk);
    auto guvenli = std::make_shared<BellekGuvenliDepo>();
    guvenli->degerler.insert("zarvo_cihaz_anahtari", "anahtar-1");
    QTemporaryDir klasor;
    auto durum = denemeDurumServisi(arkaUc.taban(), 5s, guvenli,
                                    std::make_shared<TercihDeposu>(klasor.filePath("d.ini")));
    QWidget pencere;
    pencere.resize(400, 400);
    auto* kart = new CihazPini(*durum, &pencere);
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    auto* dugme = kart->findChild<QPushButton*>("cihazPinDegistir");
    dugme->click();
    auto* diyalog = acikDiyalog<PinDiyalogu>();
    ASSERT_NE(diyalog, nullptr);
    QTest::keyClicks(diyalog->findChild<KodAlani*>(), "135790");
    diyalog->evet();
    bekle([&] { return !bildirimMetni(&pencere).value_or(QString()).isEmpty(); });
    EXPECT_EQ(bildirimMetni(&pencere).value_or(QString()), Sozluk::su()->islemTamamlanamadi());
    EXPECT_EQ(arkaUc.istekler().size(), 1u);
    EXPECT_FALSE(kart->mesgul());
    EXPECT_TRUE(dugme->isEnabled());
}

} // namespace test_ayarlar_ekrani
} // namespace zarvo::test
