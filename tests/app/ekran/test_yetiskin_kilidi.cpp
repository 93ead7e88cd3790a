// Adult entries outside the adult area: with the lock on, none reaches a list, a count or a
// shortcut, whichever way it is adult.

#include "app/arayuz/bicimler.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/dil/sozluk.h"
#include "app/ekran/favori_ekrani.h"
#include "app/ekran/icerik_paneli.h"
#include "app/ekran/indirilenler_ekrani.h"
#include "app/ekran/yarim_ekrani.h"
#include "app/icerik/indirme_servisi.h"
#include "app/ortak/bolum_karti.h"
#include "app/oynatici/bos_panel.h"
#include "tests/app/ekran/deneme_indirme_servisi.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/ortak/qt_yazdir.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_verisi.h"
#include "tests/ortak/test_yardim.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace test_yetiskin_kilidi {

using namespace std::chrono_literals;

// Series name shared by most episodes. The content-panel check expects exactly one visible row for
// it.
const QString gece = QStringLiteral("Gece Dizisi");

// Builds a season-1 series episode whose id and name are both ad, with an address numbered by no.
// An empty category becomes "Dizi", and bayrak is the provider's adult flag.
KanalAlanlari bolum(const QString& ad, int no, const QString& seri = gece, const QString& kategori = {},
                    bool bayrak = false) {
    return {.kimlik = ad,
            .ad = ad,
            .bolum = Bolum::dizi,
            .kategori = kategori.isEmpty() ? QStringLiteral("Dizi") : kategori,
            .adres = QStringLiteral("http://yayin.example/%1.mp4").arg(no),
            .seriAdi = seri,
            .sezon = 1,
            .bolumNo = no,
            .yetiskin = bayrak};
}

// One episode of each way of being adult, and one that is not.
const QList<KanalAlanlari> yetiskinler = {
    bolum(QStringLiteral("Gece S01E01"), 1, gece, {}, true),                 // the provider's flag
    bolum(QStringLiteral("Kulup S01E02"), 2, QStringLiteral("XXX Kulup")),   // the series name
    bolum(QStringLiteral("Adult Gece S01E03"), 3),                           // the name
    bolum(QStringLiteral("Gece S01E04"), 4, gece, QStringLiteral("Erotik")), // the category
};
// The control entry: a Gece Dizisi episode with no flag and no adult word in its name, series or
// category. It is the only entry that should show anywhere.
const KanalAlanlari sade = bolum(QStringLiteral("Gece S01E05"), 5);

// Fixture: a list holding five episodes, each watched to 10 of 40 minutes and fully downloaded to
// a real 16-byte file. The adult lock is on both in preferences and in the local catalog's mode.
class YetiskinKilidiTesti : public ListemTesti {
protected:
    void SetUp() override {
        ListemTesti::SetUp();
        pencere->resize(900, 600);
        yigin->ac(new Sayfa);
        // Screens built with duzen get a fake player; the int argument is ignored.
        duzen.oynaticiKur = [](int) {
            return std::make_unique<SahteOynatici>();
        };
        // Turns the lock on in preferences; the catalog's own mode is set separately on the next
        // lines.
        tamamla(tercihler.yetiskinKilidiYaz(true));
        YerelKatalog& k = katalog->yerelKatalog();
        k.kip = YetiskinKipi::gizle; // as the root sets it for the lock
        QList<Kanal> hepsi;
        for (const KanalAlanlari& a : yetiskinler) {
            hepsi.append(Kanal(a));
        }
        hepsi.append(Kanal(sade));
        tamamla(k.bolumuYaz(liste.kimlik, Bolum::dizi, hepsi));
        const QString dizin = klasor.filePath("destek/indirilen");
        QDir().mkpath(dizin);
        // Each channel is stamped one minute further back than the one before, so records differ
        // in time and the first adult episode is the newest.
        int dakika = 0;
        for (const Kanal& kanal : hepsi) {
            // Written as the player and the download service write them.
            tamamla(k.izlemeYaz(
                liste.kimlik,
                Izleme::kanaldan(kanal, 10min, 40min, QDateTime::currentDateTime().addSecs(-60 * ++dakika))));
            Indirme in = Indirme::kanaldan(kanal, liste.kimlik);
            in.durum = IndirmeDurumu::tamam;
            // Size and downloaded bytes equal the 16 bytes written to the file, so the record
            // reads as a finished download with a file of that size.
            in.boyut = in.indirilen = 16;
            in.olusturma = QDateTime::currentDateTime().addSecs(-60 * dakika);
            // The delete-all test expects these files as each adult entry's id plus ".mp4".
            in.dosyaYolu = QDir(dizin).filePath(in.kimlik + ".mp4");
            QFile dosya(in.dosyaYolu);
            dosya.open(QIODevice::WriteOnly);
            dosya.write(QByteArray::fromStdString(ornekIcerik(16)));
            tamamla(k.indirmeYaz(in));
        }
        // The service is built only after every record is written. Its full list holds all five,
        // adult ones included, so hiding is left to what it and the screens show.
        servis = std::make_unique<DenemeIndirmeServisi>(k, klasor.path());
        ASSERT_EQ(servis->hepsi().size(), hepsi.size());
        // The content-details service answers nothing.
        kunye.baslat();
    }
    void TearDown() override {
        ListemTesti::TearDown();
        servis.reset();
    }

    // The addresses of the page's rows that show.
    static QStringList gorunenSatirlar(OynaticiliSayfa* sayfa) {
        // Rows are buttons named "satir:" plus their address; mid(6) strips that six-character
        // prefix. isVisibleTo(sayfa) counts a row only if it would show whenever the page does, so
        // rows hidden by a filter drop out.
        QStringList adresler;
        for (auto* d : sayfa->liste()->widget()->findChildren<QAbstractButton*>()) {
            if (d->objectName().startsWith(QStringLiteral("satir:")) && d->isVisibleTo(sayfa)) {
                adresler.append(d->objectName().mid(6));
            }
        }
        // Sorted so the result compares with an expected list whatever the row order.
        adresler.sort();
        return adresler;
    }

    // Player layout handed to each screen the tests build.
    OynaticiDuzeni duzen;
    std::unique_ptr<DenemeIndirmeServisi> servis;
    // Test server whose address the content panel gets as its details base.
    TestSunucusu kunye;
};

TEST_F(YetiskinKilidiTesti, KilitAcikkenYetiskinGirisHicbirYerdeGorunmez) {
    const QStringList yalnizSade{sade.adres};

    // The continue-watching page.
    auto* yarim = new YarimEkrani(girdiler(), nullptr, duzen);
    yigin->ac(yarim);
    goster();
    // The check waits until kayitlar holds a value, since the continue-watching page fills it
    // later.
    ASSERT_TRUE(bekle([&] { return yarim->kayitlar().has_value(); }));
    EXPECT_EQ(gorunenSatirlar(yarim), yalnizSade);
    yigin->geri();

    // The downloads page.
    auto* indirilenler = new IndirilenlerEkrani(girdiler(), nullptr, duzen);
    yigin->ac(indirilenler);
    goster();
    EXPECT_EQ(gorunenSatirlar(indirilenler), yalnizSade);
    yigin->geri();

    // The my-list page's counts of both, as its cards write them.
    auto* listem = new FavoriEkrani(girdiler());
    yigin->ac(listem);
    goster();
    ASSERT_TRUE(bekle([&] { return listem->sayilar().has_value(); }));
    // Maps each visible card's title to the subtitle the card writes, so each count is looked up
    // by its screen's heading.
    QMap<QString, QString> kartlar;
    for (BolumKarti* kart : listem->kartlar()) {
        if (kart->isVisible()) {
            kartlar.insert(kart->girdiler().baslik, BolumKarti::altyazi(kart->girdiler()));
        }
    }
    const auto m = Sozluk::su();
    // Both counts read 1 even though five records of each kind are stored, so the counts leave out
    // adult entries too.
    EXPECT_EQ(kartlar.value(m->yarimBaslik()), m->kayitSayisi(QStringLiteral("1")));
    EXPECT_EQ(kartlar.value(m->indirilenler()), m->kayitSayisi(QStringLiteral("1")));
    yigin->geri();

    // The empty player's resume cards.
    BosPanel bos(
        liste, katalog.get(), [](const Kanal&) {}, pencere);
    bos.resize(400, 500);
    bos.show();
    ASSERT_TRUE(bekle([&] { return bos.okundu(); }));
    QStringList kartAdlari;
    for (QWidget* kart : bos.findChildren<QWidget*>(QStringLiteral("devamSatiri"))) {
        if (kart->isVisible()) {
            for (auto* etiket : kart->findChildren<TekSatirEtiket*>()) {
                kartAdlari << etiket->metin();
            }
        }
    }
    // All five names contain "S01E", so the filter keeps the episode names among the card labels
    // and drops the rest. Only the plain episode's name may remain.
    EXPECT_EQ(kartAdlari.filter(QStringLiteral("S01E")), QStringList{sade.ad});

    // The content panel's episode list of both series, as rows that show.
    IcerikPaneli panel(IcerikPaneliGirdileri{.liste = liste,
                                             .katalog = &katalog->yerelKatalog(),
                                             .ag = std::make_shared<AgIstemcisi>(),
                                             .kunyeTabani = kunye.adres()},
                       pencere);
    panel.resize(420, 600);
    panel.show();
    // Gece Dizisi has one non-adult episode, so one row shows. XXX Kulup's only episode is adult
    // by its series name, so none show.
    for (const QString& seri : {gece, QStringLiteral("XXX Kulup")}) {
        // Opens the panel on a series entry whose id and address are "seri:" plus its name.
        panel.kanalAta(Kanal({.kimlik = QStringLiteral("seri:") + seri,
                              .ad = seri,
                              .bolum = Bolum::dizi,
                              .adres = QStringLiteral("seri:") + seri,
                              .seriAdi = seri}));
        // Rows are read only once the panel has stopped loading.
        ASSERT_TRUE(bekle([&] { return !panel.yukleniyor(); }));
        QStringList bolumler;
        for (QAbstractButton* satir : panel.bolumSatirlari()) {
            if (satir->isVisible()) {
                bolumler << satir->text();
            }
        }
        EXPECT_EQ(bolumler.size(), seri == gece ? 1 : 0)
            << seri.toStdString() << ": " << bolumler.join(QStringLiteral(" | ")).toStdString();
    }
}

// "Delete all" removes the downloads the page lists and no other, and its question says how many:
// with the lock on the adult files stay on disk; with it off they go too.
TEST_F(YetiskinKilidiTesti, HepsiniSilYalnizListelenenleriSiler) {
    const QDir dizin(klasor.filePath("destek/indirilen"));
    // Sorted file names in the download folder, read again on each call so the waits below see
    // deletions.
    const auto dosyalar = [&] {
        QStringList adlar = dizin.entryList(QDir::Files);
        adlar.sort();
        return adlar;
    };
    // The adult files: each adult entry's id plus ".mp4", sorted to compare with dosyalar().
    QStringList yetiskinDosyalari;
    for (const KanalAlanlari& a : yetiskinler) {
        yetiskinDosyalari << a.kimlik + ".mp4";
    }
    yetiskinDosyalari.sort();
    // Four adult files plus the plain one before anything is deleted.
    ASSERT_EQ(dosyalar().size(), yetiskinler.size() + 1);
    struct Durum {
        bool kilit;
        qint64 sorulan; // downloads the question counts
        QStringList kalan;
    };
    const auto m = Sozluk::su();
    // The cases run in order on the same files. With the lock on, only the plain download is
    // listed and deleted, leaving the four adult files. With it off, those four are then listed
    // and deleted, leaving none.
    for (const Durum& d : {Durum{true, 1, yetiskinDosyalari}, Durum{false, qint64(yetiskinler.size()), {}}}) {
        SCOPED_TRACE(d.kilit ? "lock on" : "lock off");
        // The catalog's mode is switched directly: gizle hides adult entries, hepsi shows all.
        katalog->yerelKatalog().kip = d.kilit ? YetiskinKipi::gizle : YetiskinKipi::hepsi;
        auto* indirilenler = new IndirilenlerEkrani(girdiler(), nullptr, duzen);
        yigin->ac(indirilenler);
        goster();
        // The visible rows must equal the count the question is expected to state.
        EXPECT_EQ(gorunenSatirlar(indirilenler).size(), d.sorulan);
        indirilenler->tumunuSilDugmesi()->click();
        auto* soru = acikDiyalog<IkiDugmeliSoru>();
        ASSERT_TRUE(soru);
        QStringList yazilar;
        for (const QLabel* etiket : soru->findChildren<QLabel*>()) {
            yazilar << etiket->text();
        }
        // Each file holds 16 bytes, so the listed total shows as zero megabytes. The question must
        // contain the total text for exactly the listed count.
        EXPECT_TRUE(yazilar.contains(m->indirmeToplam(d.sorulan, megabaytMetni(0))))
            << yazilar.join(" | ").toStdString();
        soru->findChild<QPushButton*>(QStringLiteral("evet"))->click();
        // The check waits for deletion to finish, until only the expected files remain.
        EXPECT_TRUE(bekle([&] { return dosyalar() == d.kalan; })) << dosyalar().join(" ").toStdString();
        EXPECT_TRUE(bekle([&] { return servis->gorunenler().isEmpty(); }));
        // The service's full list shrinks with the files, so its size equals the files left on
        // disk.
        EXPECT_EQ(servis->hepsi().size(), d.kalan.size());
        yigin->geri();
    }
}

} // namespace test_yetiskin_kilidi
} // namespace zarvo::test
