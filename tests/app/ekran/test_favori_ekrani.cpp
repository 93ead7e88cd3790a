// The my-list page and the adult area over a real catalog, with real key events.

#include "app/arayuz/gezinme/odak_kapsami.h"
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/sozluk.h"
#include "app/ekran/bolum_ekrani.h"
#include "app/ekran/favori_ekrani.h"
#include "app/ekran/pin_diyalogu.h"
#include "app/ekran/yarim_ekrani.h"
#include "app/ekran/yetiskin_ekrani.h"
#include "app/ekran/yetiskin_pin.h"
#include "app/veri/tercihler.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/qt_yazdir.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_yardim.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_favori_ekrani {

// The id also serves as the name and forms the stream address. Adult channels get a separate
// category, and the series name is set only for episodes.
Kanal kanal(const QString& kimlik, Bolum bolum, bool yetiskin = false, const QString& seri = {}) {
    KanalAlanlari a;
    a.kimlik = kimlik;
    a.ad = kimlik;
    a.bolum = bolum;
    a.kategori = yetiskin ? QStringLiteral("Yetişkin") : QStringLiteral("Genel");
    a.adres = QStringLiteral("http://yayin.example/%1").arg(kimlik);
    a.seriAdi = seri;
    a.yetiskin = yetiskin;
    return Kanal(a);
}

class FavoriEkraniTesti : public ListemTesti {
protected:
    void SetUp() override {
        ListemTesti::SetUp();
        // The flag is cleared for each test, so a PIN entered in an earlier test cannot open the
        // adult area without asking.
        yetiskinPinGirildi = false;
        liste.tur = ListeTuru::m3uBaglanti;
        auto& k = katalog->yerelKatalog();
        // 3 ordinary live channels and 1 adult one. All four are made favourites below, but the
        // episodes are not.
        QList<Kanal> canli = {kanal("c1", Bolum::canli), kanal("c2", Bolum::canli), kanal("c3", Bolum::canli),
                              kanal("cx", Bolum::canli, true)};
        // 4 adult episodes of 2 series.
        QList<Kanal> diziler = {kanal("d1", Bolum::dizi, true, "A"), kanal("d2", Bolum::dizi, true, "A"),
                                kanal("d3", Bolum::dizi, true, "B"), kanal("d4", Bolum::dizi, true, "B")};
        tamamla(k.bolumuYaz(liste.kimlik, Bolum::canli, canli));
        tamamla(k.bolumuYaz(liste.kimlik, Bolum::dizi, diziler));
        for (const Kanal& c : canli) {
            tamamla(k.favoriDegistir(liste.kimlik, c));
        }
        // Two watch records, each stopped at 5 minutes, give the partial card its count of 2.
        for (int i = 0; i < 2; ++i) {
            Izleme iz;
            iz.adres = QStringLiteral("http://yayin.example/f%1").arg(i);
            iz.ad = QStringLiteral("Film %1").arg(i);
            iz.konum = std::chrono::minutes(5);
            iz.guncelleme = QDateTime::currentDateTime();
            tamamla(k.izlemeYaz(liste.kimlik, iz));
        }
        // The 1000 px width is what the card width example in the first test starts from.
        pencere->resize(1000, 640);
    }

    // Pushes a new favourites page onto the stack, shows the window, and waits until the counts
    // have been read, because the cards are checked only after that.
    FavoriEkrani* ac() {
        auto* ekran = new FavoriEkrani(girdiler(&sistem));
        yigin->ac(ekran);
        goster();
        bekle([&] { return ekran->sayilar().has_value(); });
        return ekran;
    }

    SahteSistemArayuzu sistem;
};

TEST_F(FavoriEkraniTesti, KartlarSayilarlaVeKilitKapaliykenYetiskinKartiYok) {
    FavoriEkrani* ekran = ac();
    using T = FavoriKartTuru;
    // The adult live favourite is hidden by the catalog's mode.
    EXPECT_EQ(ekran->secilenKartlar(),
              (QList<FavoriKarti>{{T::bolum, Bolum::canli, 3}, {T::yarim, Bolum::canli, 2}}));
    ASSERT_EQ(ekran->kartlar().size(), 2);
    EXPECT_EQ(ekran->kartlar()[0]->girdiler().baslik, Sozluk::su()->bolumCanli());
    EXPECT_EQ(BolumKarti::altyazi(ekran->kartlar()[0]->girdiler()), Sozluk::su()->kayitSayisi("3"));
    // (1000 - 48 - 12) / 2 = 470, clamped to 210.
    EXPECT_EQ(ekran->kartlar()[0]->width(), 210);
    EXPECT_FALSE(ekran->bosGorunum()->isVisible());
    ekranGoruntusuKaydet(pencere, "favori_iki_kart");
}

// The second card is the partial one. Clicking it opens its page with the 2 watch records, and
// going back brings the same favourites page to the top.
TEST_F(FavoriEkraniTesti, YarimKartiSayfasiniAcarDonunceSayilarOkunur) {
    FavoriEkrani* ekran = ac();
    ASSERT_EQ(ekran->secilenKartlar()[1].tur, FavoriKartTuru::yarim);
    ekran->kartlar()[1]->click();
    YarimEkrani* yarim = nullptr;
    ASSERT_TRUE(bekle([&] { return (yarim = qobject_cast<YarimEkrani*>(yigin->ustSayfa())) != nullptr; }));
    ASSERT_TRUE(bekle([&] { return yarim->kayitlar().has_value(); }));
    EXPECT_EQ(yarim->kayitlar()->size(), 2);
    yigin->geri();
    EXPECT_EQ(yigin->ustSayfa(), ekran);
}

TEST_F(FavoriEkraniTesti, HicbirSeyYoksaBosGorunum) {
    // No data was written under this id, so every count is empty.
    liste.kimlik = QStringLiteral("bos");
    FavoriEkrani* ekran = ac();
    EXPECT_TRUE(ekran->secilenKartlar().isEmpty());
    EXPECT_TRUE(ekran->bosGorunum()->isVisible());
    ekranGoruntusuKaydet(pencere, "favori_bos");
}

TEST_F(FavoriEkraniTesti, YetiskinKartiPinIleAlaniAcar) {
    // With yetiskinKilidiYaz(true) written, an adult card is added last.
    tamamla(tercihler.yetiskinKilidiYaz(true));
    FavoriEkrani* ekran = ac();
    ASSERT_EQ(ekran->secilenKartlar().last().tur, FavoriKartTuru::yetiskin);
    BolumKarti* yetiskinKarti = ekran->kartlar().last();
    EXPECT_EQ(BolumKarti::altyazi(yetiskinKarti->girdiler()), Sozluk::su()->yetiskinAlaniAlt());
    ekranGoruntusuKaydet(pencere, "favori_yetiskin_karti");

    // Every card is reached by arrows and shows one focus mark; Enter on the adult card asks the PIN.
    const QList<QWidget*> ulasilan = herOdakTekIzli(
        ekran->kartlar().first(), [this](int t) { bas(t); }, QStringLiteral("listem"));
    for (BolumKarti* kart : ekran->kartlar()) {
        EXPECT_TRUE(ulasilan.contains(kart));
    }
    struct Deneme {
        const char* ad;
        std::optional<QString> pin; // none: cancelled
        bool acilir;
    };
    // The correct PIN must come last: only after it is the adult area on top, which the steps
    // after the loop rely on.
    const Deneme denemeler[] = {{"vazgecildi", std::nullopt, false},
                                {"yanlis", QStringLiteral("1111"), false},
                                {"dogru", varsayilanYetiskinPini(), true}};
    for (const Deneme& d : denemeler) {
        SCOPED_TRACE(d.ad);
        // The window is made active before each key press, so the keys reach it again after the
        // previous dialog has closed.
        pencere->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pencere));
        yetiskinKarti->setFocus();
        bas(Qt::Key_Return);
        const QPointer<PinDiyalogu> diyalog = acikDiyalog<PinDiyalogu>();
        ASSERT_NE(diyalog.data(), nullptr);
        if (d.pin) {
            QTest::keyClicks(QApplication::focusWidget(), *d.pin);
            bas(Qt::Key_Return);
        } else {
            bas(Qt::Key_Escape);
        }
        // After a cancelled or wrong try, the dialog is gone, the page is unchanged and the focus
        // returns to the card. The focus is then cleared so that the next setFocus really moves
        // it.
        if (!d.acilir) {
            // The answer is taken in the step that deletes the dialog.
            EXPECT_TRUE(bekle([&] { return QApplication::activeModalWidget() == nullptr && !diyalog; }));
            EXPECT_EQ(yigin->ustSayfa(), ekran);
            // The focus is back on the card that opened the dialog.
            pencere->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(pencere));
            EXPECT_EQ(odaktaki(), yetiskinKarti);
            yetiskinKarti->clearFocus();
        }
        // Only a wrong PIN leaves the wrong-PIN notice; the cancelled try is not checked for one.
        if (d.pin && !d.acilir) {
            EXPECT_EQ(bildirimMetni(pencere), Sozluk::su()->pinYanlis());
        }
    }
    ASSERT_TRUE(bekle([&] { return qobject_cast<YetiskinEkrani*>(yigin->ustSayfa()) != nullptr; }));
    auto* alan = qobject_cast<YetiskinEkrani*>(yigin->ustSayfa());
    // The wrong try's notice went with the correct one: nothing stands over the area.
    EXPECT_EQ(bildirimMetni(pencere), std::nullopt);
    // The adult rows only: one live channel, the series counted by name.
    ASSERT_TRUE(bekle([&] { return alan->sayilar().value(Bolum::dizi) == 2; }));
    EXPECT_EQ(alan->sayilar().value(Bolum::canli), 1);
    EXPECT_EQ(alan->sayilar().value(Bolum::film), 0);
    ASSERT_EQ(alan->kartlar().size(), 3);
    pencere->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pencere));
    EXPECT_EQ(QApplication::focusWidget(), alan->kartlar().first()); // the live card takes the focus
    ekranGoruntusuKaydet(pencere, "yetiskin_alani");
    herOdakTekIzli(
        alan->kartlar().first(), [this](int t) { bas(t); }, QStringLiteral("yetiskin"));
    // The first adult card is the live section, so Return opens a section screen. Each geri
    // removes one page, back to the area and then to the favourites.
    odakla(alan->kartlar().first());

    // A section card opens the section screen in its adult-only view; back returns.
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return qobject_cast<BolumEkrani*>(yigin->ustSayfa()) != nullptr; }));
    yigin->geri();
    ASSERT_TRUE(bekle([&] { return yigin->ustSayfa() == alan; }));
    yigin->geri();
    ASSERT_TRUE(bekle([&] { return yigin->ustSayfa() == ekran; }));

    // Entered once: the card opens the area without asking.
    yetiskinKarti->click();
    ASSERT_TRUE(bekle([&] { return qobject_cast<YetiskinEkrani*>(yigin->ustSayfa()) != nullptr; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace test_favori_ekrani
} // namespace zarvo::test
