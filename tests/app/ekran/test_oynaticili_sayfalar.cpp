// The continue-watching and downloads pages over a real catalog, with the scripted player in
// their page-filling panel and real key events.

#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/dil/sozluk.h"
#include "app/ekran/yarim_ekrani.h"
#include "app/icerik/katalog_servisi.h"
#include "app/veri/tercihler.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_yardim.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace {

using namespace std::chrono_literals;

Izleme izleme(const QString& ad, Sure konum, Sure sure, int dakikaOnce) {
    Izleme iz;
    iz.adres = QStringLiteral("http://yayin.example/%1.mp4").arg(ad);
    iz.ad = ad;
    iz.konum = konum;
    iz.sure = sure;
    iz.guncelleme = QDateTime::currentDateTime().addSecs(-60 * dakikaOnce);
    return iz;
}

class OynaticiliSayfaTesti : public PencereTesti {
protected:
    void SetUp() override {
        PencereTesti::SetUp();
        katalog = std::make_unique<DenemeKatalogServisi>(klasor.filePath("db"));
        liste.kimlik = QStringLiteral("L1");
        tamamla(tercihler.yukle());
        pencere->resize(900, 600);
        auto* dikey = new QVBoxLayout(pencere);
        dikey->setContentsMargins(0, 0, 0, 0);
        yigin = new SayfaYigini(pencere);
        dikey->addWidget(yigin);
        yigin->ac(new Sayfa); // the page the screen returns to
        duzen.oynaticiKur = [this](int) {
            auto o = std::make_unique<SahteOynatici>();
            oynaticilar.push_back(o.get());
            return o;
        };
    }

    void TearDown() override {
        // Pages that left the stack go before the catalog they read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PencereTesti::TearDown();
    }

    void yaz(const Izleme& iz) { tamamla(katalog->yerelKatalog().izlemeYaz(liste.kimlik, iz)); }
    std::optional<Izleme> oku(const QString& adres) {
        return tamamla(katalog->yerelKatalog().izlemeOku(liste.kimlik, adres));
    }

    YarimEkrani* yarimAc() {
        auto* ekran = new YarimEkrani(ListemGirdileri{liste, katalog.get(), nullptr, &tercihler, 16, nullptr},
                                      nullptr, duzen);
        yigin->ac(ekran);
        goster();
        bekle([&] { return ekran->kayitlar().has_value(); });
        return ekran;
    }
    // The rows of a page, top to bottom.
    QList<QAbstractButton*> satirlar(OynaticiliSayfa* ekran) {
        QList<QAbstractButton*> bulunan;
        for (auto* d : ekran->liste()->widget()->findChildren<QAbstractButton*>()) {
            if (d->objectName().startsWith(QStringLiteral("satir:"))) {
                bulunan.append(d);
            }
        }
        std::sort(bulunan.begin(), bulunan.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return bulunan;
    }
    // The icon button at the right of a row.
    static QToolButton* islem(QAbstractButton* satir) {
        return satir->parentWidget()->findChild<QToolButton*>(
            QString(satir->objectName()).replace(QStringLiteral("satir:"), QStringLiteral("islem:")));
    }
    SahteOynatici& oynatici() { return *oynaticilar.back(); }
    // The player's side of a pause the panel asked for.
    bool duraklatildi() {
        return bekle([&] {
            const auto& y = oynatici().yazilanlar;
            return !y.empty() && y.back() == std::pair{QStringLiteral("pause"), QStringLiteral("yes")};
        });
    }

    QTemporaryDir klasor;
    std::unique_ptr<KatalogServisi> katalog;
    CalmaListesi liste;
    std::shared_ptr<BellekGuvenliDepo> guvenli = std::make_shared<BellekGuvenliDepo>();
    std::shared_ptr<TercihDeposu> depo = std::make_shared<TercihDeposu>(klasor.filePath("tercihler.ini"));
    Tercihler tercihler{guvenli, [this] {
                            return depo;
                        }};
    OynaticiDuzeni duzen;
    std::vector<SahteOynatici*> oynaticilar;
    SayfaYigini* yigin = nullptr;
};

TEST_F(OynaticiliSayfaTesti, YarimSatirlariEnYenisiUsttePanelSaklida) {
    yaz(izleme("Eski", 5min, 0s, 30));
    yaz(izleme("Yeni", 10min + 5s, 90min, 1));
    YarimEkrani* ekran = yarimAc();
    ASSERT_EQ(ekran->kayitlar()->size(), 2);
    const auto rows = satirlar(ekran);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->objectName().endsWith("Yeni.mp4"));
    // The panel and its player exist from the start, in a 1 × 1 box under the list.
    ASSERT_TRUE(ekran->oynaticiPaneli());
    EXPECT_EQ(oynaticilar.size(), 1u);
    EXPECT_EQ(ekran->oynaticiPaneli()->size(), QSize(1, 1));
    EXPECT_TRUE(ekran->liste()->isVisible());
    ekranGoruntusuKaydet(pencere, "yarim/liste");

    // The arrows reach every row and its remove button; Enter on a row plays it.
    const auto ulasilan = oklarlaUlasilanlar(rows[0], [&](int tus) { bas(tus); });
    for (auto* satir : rows) {
        EXPECT_TRUE(ulasilan.contains(satir)) << satir->objectName().toStdString();
        EXPECT_TRUE(ulasilan.contains(islem(satir))) << satir->objectName().toStdString();
    }
    rows[1]->setFocus();
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return oynatici().acilanlar().size() == 1; }));
    EXPECT_TRUE(ekran->tamEkranda());
    EXPECT_EQ(oynatici().acilanlar().front(), QStringLiteral("http://yayin.example/Eski.mp4"));
}

TEST_F(OynaticiliSayfaTesti, DevamGeriTekrarDevamVeIkinciGeri) {
    const Izleme kayit = izleme("Film", 10min + 5s, 90min, 1);
    yaz(kayit);
    YarimEkrani* ekran = yarimAc();
    OynaticiPaneli* panel = ekran->oynaticiPaneli();
    satirlar(ekran).front()->click();
    ASSERT_TRUE(bekle([&] { return oynatici().acilanlar().size() == 1; }));
    oynatici().kareGoster();
    ASSERT_TRUE(bekle([&] { return panel->basladi(); }));
    EXPECT_TRUE(ekran->tamEkranda());
    EXPECT_EQ(panel->size(), ekran->size());
    EXPECT_FALSE(ekran->liste()->isVisible());
    oynatici().ozellik("duration", 5400.0);
    oynatici().ozellik("time-pos", 1200.0);
    ekranGoruntusuKaydet(pencere, "yarim/tam_sayfa");

    // Back leaves the full page: the panel pauses, saves, and the row shows the new position.
    EXPECT_TRUE(yigin->geri());
    EXPECT_EQ(yigin->ustSayfa(), ekran);
    EXPECT_FALSE(ekran->tamEkranda());
    ASSERT_TRUE(duraklatildi());
    oynatici().oynat(false);
    ASSERT_TRUE(
        bekle([&] { return ekran->kayitlar()->size() == 1 && ekran->kayitlar()->front().konum == 20min; }));

    // The same record again plays on in the same panel, without a second open.
    satirlar(ekran).front()->click();
    ASSERT_TRUE(bekle([&] {
        const auto& y = oynatici().yazilanlar;
        return y.back() == std::pair{QStringLiteral("pause"), QStringLiteral("no")};
    }));
    EXPECT_EQ(ekran->oynaticiPaneli(), panel);
    EXPECT_EQ(oynatici().acilanlar().size(), 1);
    EXPECT_EQ(oynaticilar.size(), 1u);

    // Back, then back again closes the page.
    EXPECT_TRUE(yigin->geri());
    EXPECT_EQ(yigin->ustSayfa(), ekran);
    QPointer kapanan(ekran);
    EXPECT_TRUE(yigin->geri());
    EXPECT_NE(yigin->ustSayfa(), kapanan.data());
}

TEST_F(OynaticiliSayfaTesti, TutulanKaydinSilinmesiGeriGelmez) {
    const Izleme kayit = izleme("Film", 10min, 90min, 1);
    yaz(kayit);
    YarimEkrani* ekran = yarimAc();
    OynaticiPaneli* panel = ekran->oynaticiPaneli();
    satirlar(ekran).front()->click();
    ASSERT_TRUE(bekle([&] { return oynatici().acilanlar().size() == 1; }));
    oynatici().kareGoster();
    ASSERT_TRUE(bekle([&] { return panel->basladi(); }));
    oynatici().ozellik("duration", 5400.0);
    oynatici().ozellik("time-pos", 900.0);
    yigin->geri();
    ASSERT_TRUE(duraklatildi());

    islem(satirlar(ekran).front())->click();
    ASSERT_TRUE(bekle([&] { return ekran->kayitlar()->isEmpty(); }));
    EXPECT_FALSE(panel->kanal());
    EXPECT_FALSE(ekran->liste()->isVisible());
    ekranGoruntusuKaydet(pencere, "yarim/bos");
    // Closing the page lets the panel go: it has nothing left to save.
    QPointer kapanan(ekran);
    yigin->geri();
    ASSERT_TRUE(bekle([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !kapanan;
    }));
    bekle([] { return false; }, 100ms);
    EXPECT_FALSE(oku(kayit.adres));
}

} // namespace
} // namespace zarvo::test
