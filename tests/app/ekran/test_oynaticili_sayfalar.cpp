// The continue-watching and downloads pages over a real catalog, with the scripted player in
// their page-filling panel and real key events.

#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/arayuz/gezinme/soru_diyalogu.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/ekran/indirilenler_ekrani.h"
#include "app/ekran/satir_metinleri.h"
#include "app/ekran/yarim_ekrani.h"
#include "app/icerik/indirme_servisi.h"
#include "app/icerik/katalog_servisi.h"
#include "app/veri/tercihler.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/app/ekran/deneme_indirme_servisi.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_verisi.h"
#include "tests/ortak/test_yardim.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_oynaticili_sayfalar {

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

class OynaticiliSayfaTesti : public ListemTesti {
protected:
    void SetUp() override {
        ListemTesti::SetUp();
        pencere->resize(900, 600);
        yigin->ac(new Sayfa); // the page the screen returns to
        duzen.oynaticiKur = [this](int) {
            auto o = std::make_unique<SahteOynatici>();
            oynaticilar.push_back(o.get());
            return o;
        };
    }

    void yaz(const Izleme& iz) { tamamla(katalog->yerelKatalog().izlemeYaz(liste.kimlik, iz)); }
    std::optional<Izleme> oku(const QString& adres) {
        return tamamla(katalog->yerelKatalog().izlemeOku(liste.kimlik, adres));
    }

    YarimEkrani* yarimAc() {
        auto* ekran = new YarimEkrani(girdiler(), nullptr, duzen);
        yigin->ac(ekran);
        goster();
        bekle([&] { return ekran->kayitlar().has_value(); });
        return ekran;
    }
    // Continue watching with `kayit` alone, its row tapped and playing on the full page; none when
    // it did not start.
    YarimEkrani* kaydiOynat(const Izleme& kayit) {
        yaz(kayit);
        YarimEkrani* ekran = yarimAc();
        satirlar(ekran).front()->click();
        if (!bekle([&] { return oynatici().acilanlar().size() == 1; })) {
            return nullptr;
        }
        oynatici().kareGoster();
        return bekle([&] { return ekran->oynaticiPaneli()->basladi(); }) ? ekran : nullptr;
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
    // Every row and the button beside it are reached by the arrow keys from the first row; each
    // control of the page shows one focus mark, nothing of the hidden player takes the focus.
    void oklarlaHepsineUlasilir(OynaticiliSayfa* ekran, const QList<QAbstractButton*>& satirlar) {
        const auto ulasilan = herOdakTekIzli(
            satirlar.front(), [&](int tus) { bas(tus); },
            QString::fromLatin1(ekran->metaObject()->className()));
        for (QWidget* w : ulasilan) {
            EXPECT_FALSE(ekran->oynaticiPaneli()->isAncestorOf(w)) << w->metaObject()->className();
        }
        for (auto* satir : satirlar) {
            EXPECT_TRUE(ulasilan.contains(satir)) << satir->objectName().toStdString();
            EXPECT_TRUE(ulasilan.contains(islem(satir))) << satir->objectName().toStdString();
        }
    }
    SahteOynatici& oynatici() { return *oynaticilar.back(); }
    // The player's side of a pause the panel asked for.
    bool duraklatildi() {
        return bekle([&] {
            const auto& y = oynatici().yazilanlar;
            return !y.empty() && y.back() == std::pair{QStringLiteral("pause"), QStringLiteral("yes")};
        });
    }

    OynaticiDuzeni duzen;
    std::vector<SahteOynatici*> oynaticilar;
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
    oklarlaHepsineUlasilir(ekran, rows);
    rows[1]->setFocus();
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return oynatici().acilanlar().size() == 1; }));
    EXPECT_TRUE(ekran->tamEkranda());
    EXPECT_EQ(oynatici().acilanlar().front(), QStringLiteral("http://yayin.example/Eski.mp4"));
}

TEST_F(OynaticiliSayfaTesti, DevamGeriTekrarDevamVeIkinciGeri) {
    YarimEkrani* ekran = kaydiOynat(izleme("Film", 10min + 5s, 90min, 1));
    ASSERT_TRUE(ekran);
    OynaticiPaneli* panel = ekran->oynaticiPaneli();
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
    YarimEkrani* ekran = kaydiOynat(kayit);
    ASSERT_TRUE(ekran);
    OynaticiPaneli* panel = ekran->oynaticiPaneli();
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

Indirme indirme(const QString& ad, int dakikaOnce, const QString& seri = {}, int sezon = 0, int no = 0,
                IndirmeDurumu durum = IndirmeDurumu::tamam) {
    Indirme k;
    k.listeKimligi = QStringLiteral("L2"); // another playlist's download plays here all the same
    k.kimlik = ad;
    k.ad = ad;
    k.bolum = seri.isEmpty() ? Bolum::film : Bolum::dizi;
    k.adres = QStringLiteral("http://yayin.example/%1.mp4").arg(ad);
    k.seriAdi = seri;
    k.sezon = sezon;
    k.bolumNo = no;
    k.boyut = k.indirilen = 3 * 1'048'576;
    k.durum = durum;
    if (durum == IndirmeDurumu::hata) {
        k.hata = QStringLiteral("HTTP 404");
    }
    k.olusturma = QDateTime::currentDateTime().addSecs(-60 * dakikaOnce);
    return k;
}

// Over a download service that starts from these records, finished ones with their files.
class IndirilenlerTesti : public OynaticiliSayfaTesti {
protected:
    void baslat(const QList<Indirme>& kayitlar) {
        const QString dizin = klasor.filePath("destek/indirilen");
        QDir().mkpath(dizin);
        for (Indirme k : kayitlar) {
            if (k.durum == IndirmeDurumu::tamam) {
                k.dosyaYolu = QDir(dizin).filePath(k.kimlik + ".mp4");
                QFile dosya(k.dosyaYolu);
                dosya.open(QIODevice::WriteOnly);
                dosya.write(QByteArray::fromStdString(ornekIcerik(16)));
            }
            tamamla(katalog->yerelKatalog().indirmeYaz(k));
        }
        servis = std::make_unique<DenemeIndirmeServisi>(katalog->yerelKatalog(), klasor.path());
    }
    void TearDown() override {
        OynaticiliSayfaTesti::TearDown();
        servis.reset();
    }
    IndirilenlerEkrani* ac() {
        auto* ekran = new IndirilenlerEkrani(girdiler(), nullptr, duzen);
        yigin->ac(ekran);
        goster();
        return ekran;
    }
    // The texts of the list, top to bottom: group headers and row titles.
    QStringList basliklar(IndirilenlerEkrani* ekran) {
        QStringList metinler;
        QList<QWidget*> ogeler;
        for (auto* w : ekran->liste()->widget()->findChildren<QWidget*>()) {
            if ((qobject_cast<QLabel*>(w) && w->parentWidget() == ekran->liste()->widget()) ||
                qobject_cast<TekSatirEtiket*>(w)) {
                ogeler.append(w);
            }
        }
        const auto yer = [&](QWidget* w) {
            return w->mapTo(ekran->liste()->widget(), QPoint()).y();
        };
        std::sort(ogeler.begin(), ogeler.end(), [&](auto* a, auto* b) { return yer(a) < yer(b); });
        for (auto* w : ogeler) {
            if (auto* etiket = qobject_cast<QLabel*>(w)) {
                metinler << etiket->text();
            } else if (w->objectName() != QStringLiteral("durum")) {
                metinler << static_cast<TekSatirEtiket*>(w)->metin();
            }
        }
        return metinler;
    }

    std::unique_ptr<DenemeIndirmeServisi> servis;
};

TEST_F(IndirilenlerTesti, DizilerGruplanirSatirlarTuslarlaUlasilir) {
    baslat({indirme("A3", 1, "A", 2, 3), indirme("Film", 2), indirme("A10", 3, "A", 1, 10),
            indirme("A2", 4, "A", 1, 2), indirme("Bozuk", 5, {}, 0, 0, IndirmeDurumu::hata)});
    IndirilenlerEkrani* ekran = ac();
    ASSERT_TRUE(bekle([&] { return satirlar(ekran).size() == 5; }));
    EXPECT_EQ(basliklar(ekran),
              (QStringList{"A", "S01 E02 · A2", "S01 E10 · A10", "S02 E03 · A3", "Film", "Bozuk"}));
    EXPECT_TRUE(ekran->tumunuSilDugmesi()->isVisible());
    ekranGoruntusuKaydet(pencere, "indirilenler/liste");

    const auto rows = satirlar(ekran);
    oklarlaHepsineUlasilir(ekran, rows);
    // Enter on a finished download plays it on the full page.
    rows[3]->setFocus();
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return oynatici().acilanlar().size() == 1; }));
    EXPECT_TRUE(ekran->tamEkranda());
    EXPECT_TRUE(oynatici().acilanlar().front().endsWith("Film.mp4"));
    // The player has the keys at once: Space pauses it, with no Tab before.
    oynatici().kareGoster();
    ASSERT_TRUE(bekle([&] { return ekran->oynaticiPaneli()->basladi(); }));
    bas(Qt::Key_Space);
    EXPECT_TRUE(duraklatildi());
    EXPECT_TRUE(yigin->geri());
    EXPECT_FALSE(ekran->tamEkranda());
}

TEST_F(IndirilenlerTesti, TutulanIndirmeSilinmedenOnceOynaticiDurur) {
    baslat({indirme("Film", 1), indirme("Diger", 2)});
    IndirilenlerEkrani* ekran = ac();
    ASSERT_TRUE(bekle([&] { return satirlar(ekran).size() == 2; }));
    OynaticiPaneli* panel = ekran->oynaticiPaneli();
    satirlar(ekran).front()->click();
    ASSERT_TRUE(bekle([&] { return oynatici().acilanlar().size() == 1; }));
    EXPECT_TRUE(panel->yerelDosya());
    yigin->geri();
    ASSERT_TRUE(duraklatildi());

    // When the service removes the record, the panel has already let go of the file.
    bool panelBirakmisti = false;
    QObject::connect(servis.get(), &IndirmeServisi::degisti, [&] {
        if (!servis->kayit("http://yayin.example/Film.mp4")) {
            panelBirakmisti = !panel->kanal();
        }
    });
    islem(satirlar(ekran).front())->click();
    ASSERT_TRUE(bekle([&] { return satirlar(ekran).size() == 1; }));
    EXPECT_TRUE(panelBirakmisti);
    EXPECT_FALSE(QFile::exists(klasor.filePath("destek/indirilen/Film.mp4")));
}

TEST_F(IndirilenlerTesti, HepsiniSilSoruylaKalsinVeSil) {
    baslat({indirme("Film", 1), indirme("Diger", 2)});
    IndirilenlerEkrani* ekran = ac();
    ASSERT_TRUE(bekle([&] { return satirlar(ekran).size() == 2; }));
    for (const bool sil : {false, true}) {
        ekran->tumunuSilDugmesi()->click();
        const QPointer<SoruDiyalogu> soru = acikDiyalog<SoruDiyalogu>();
        ASSERT_TRUE(soru);
        if (sil) {
            ekranGoruntusuKaydet(soru, "indirilenler/hepsini_sil_sorusu");
            soru->findChild<QPushButton*>("evet")->click();
        } else {
            soru->hayir();
        }
        // Gone before the next question opens, which would else find this one.
        ASSERT_TRUE(bekle([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !soru;
        }));
    }
    ASSERT_TRUE(bekle([&] { return servis->hepsi().isEmpty(); }));
    bekle([&] { return !ekran->liste()->isVisible(); });
    EXPECT_FALSE(ekran->liste()->isVisible());
    EXPECT_FALSE(ekran->tumunuSilDugmesi()->isVisible());
    ekranGoruntusuKaydet(pencere, "indirilenler/bos");
}

TEST_F(IndirilenlerTesti, HataliIndirmeDokununcaYenidenIner) {
    // A slow server: a piece of the file every 120 ms, so the download runs through the test.
    TestSunucusu sunucu;
    constexpr size_t boyut = 4 * 1'048'576;
    sunucu.sunucu().Get("/yavas.mp4", [&sunucu](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content_provider(boyut, "video/mp4", [&sunucu](size_t, size_t, httplib::DataSink& hedef) {
            const std::string parca(64 * 1024, 'x');
            return sunucu.uyu(120ms) && hedef.write(parca.data(), parca.size());
        });
    });
    sunucu.baslat();
    Indirme yarim = indirme("Yarim", 1, {}, 0, 0, IndirmeDurumu::hata);
    yarim.adres = sunucu.adres(QStringLiteral("/yavas.mp4"));
    baslat({yarim, indirme("Bozuk", 2, {}, 0, 0, IndirmeDurumu::hata)});
    IndirilenlerEkrani* ekran = ac();
    ASSERT_TRUE(bekle([&] { return satirlar(ekran).size() == 2; }));
    const auto satir = [&] {
        return satirlar(ekran).front();
    };
    const auto durumYazisi = [&] {
        return satir()->findChild<TekSatirEtiket*>("durum");
    };
    EXPECT_EQ(durumYazisi()->metin(), indirmeDurumMetni(*Sozluk::su(), yarim));
    EXPECT_EQ(durumYazisi()->renk(), QColor::fromRgba(renk::hata));

    // Enter on the failed row puts it back into the queue; the row then shows it running, with its
    // progress, in the muted colour.
    odakla(satir());
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] {
        const auto* cubuk = satir()->findChild<QProgressBar*>();
        return cubuk && cubuk->maximum() == 1000 && cubuk->value() >= 100;
    }));
    EXPECT_EQ(servis->kayit(yarim.adres)->durum, IndirmeDurumu::indiriliyor);
    EXPECT_NE(durumYazisi()->metin(), indirmeDurumMetni(*Sozluk::su(), yarim));
    EXPECT_EQ(durumYazisi()->renk(), QColor::fromRgba(renk::soluk));
    EXPECT_EQ(servis->kayit(QStringLiteral("http://yayin.example/Bozuk.mp4"))->durum, IndirmeDurumu::hata);
    ekranGoruntusuKaydet(pencere, "indirilenler/iniyor_ve_hatali");
}

} // namespace test_oynaticili_sayfalar
} // namespace zarvo::test
