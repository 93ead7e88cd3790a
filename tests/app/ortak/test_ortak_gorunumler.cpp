// The kit's views that follow the app's services, driven with real key events: the device-warning
// row and its dialog, the section card, the language button and dialog.
#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/dil_degisimi.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/gezinme/odak_kapsami.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/dil/sozluk.h"
#include "app/ortak/bolum_karti.h"
#include "app/ortak/cihaz_uyari.h"
#include "app/ortak/dil_secimi.h"
#include "app/veri/tercihler.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/sahte_arka_uc.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace zarvo::test {
namespace test_ortak_gorunumler {

using namespace std::chrono_literals;

// A registered device whose status the loopback backend answers; `uyari` sets its warning code.
class DurumluPencere : public PencereTesti {
protected:
    SahteArkaUc arkaUc;
    QTemporaryDir klasor;
    std::shared_ptr<BellekGuvenliDepo> guvenli = std::make_shared<BellekGuvenliDepo>();
    std::unique_ptr<DurumServisi> durum;

    void SetUp() override {
        PencereTesti::SetUp();
        diliUygula(QStringLiteral("en"));
        guvenli->degerler.insert(QStringLiteral("zarvo_cihaz_anahtari"), QStringLiteral("k1"));
        durum = denemeDurumServisi(arkaUc.taban(), 2s, guvenli,
                                   std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("t.ini"))));
    }
    void TearDown() override {
        PencereTesti::TearDown();
        durum.reset();
    }
    void uyari(const char* kod) {
        arkaUc.cevapla("GET", "/durum",
                       {200, std::string(R"({"kimlik": "c1", "cihazUyari": ")") + kod + R"("})"});
        tamamla(durum->baslat());
    }
    // The dialog that is open now (none when none is).
    static TekDugmeliDiyalog* acikDiyalog() {
        return qobject_cast<TekDugmeliDiyalog*>(QApplication::activeModalWidget());
    }
};

using CihazUyari = DurumluPencere;

TEST_F(CihazUyari, KodaGoreMetinVeGorunurluk) {
    auto* duzen = new QVBoxLayout(pencere);
    auto* once = new QPushButton(QStringLiteral("once"), pencere);
    auto* satir = new CihazUyariSatiri(durum.get(), true, pencere);
    duzen->addWidget(once);
    duzen->addWidget(satir);
    duzen->addStretch(1);
    goster();
    // Without a status nothing shows and nothing can take the focus.
    EXPECT_FALSE(satir->isVisible());
    once->setFocus();
    bas(Qt::Key_Down);
    EXPECT_TRUE(once->hasFocus());

    const auto metin = Sozluk::su();
    const struct {
        const char* kod;
        QString kisa;
        QString aciklama;
    } durumlar[] = {
        {"hd", metin->cihazUyariHd(), metin->cihazUyariAciklamaHd()},
        {"", {}, {}},
        {"wifi", metin->cihazUyariWifi(), metin->cihazUyariAciklamaWifi()},
        {"HD", metin->cihazUyariGenel(), metin->cihazUyariAciklamaGenel()},
        {"zayif", metin->cihazUyariGenel(), metin->cihazUyariAciklamaGenel()},
    };
    for (const auto& d : durumlar) {
        uyari(d.kod);
        EXPECT_EQ(satir->isVisible(), !d.kisa.isEmpty()) << d.kod;
        EXPECT_EQ(satir->kod(), QString::fromLatin1(d.kod));
        EXPECT_EQ(cihazUyariAciklamasi(*metin, QString::fromLatin1(d.kod)),
                  d.aciklama.isEmpty() ? metin->cihazUyariAciklamaGenel() : d.aciklama);
        if (d.kisa.isEmpty()) {
            continue;
        }
        EXPECT_EQ(satir->metinEtiketi()->metin(), d.kisa) << d.kod;
        // Reached with an arrow, chosen with Return: the explanation opens, OK has the focus and
        // closes it.
        once->setFocus();
        bas(Qt::Key_Down);
        ASSERT_TRUE(satir->hedef()->hasFocus()) << d.kod;
        EXPECT_TRUE(satir->hedef()->odakta());
        bas(Qt::Key_Return);
        ASSERT_TRUE(bekle([] { return acikDiyalog() != nullptr; })) << d.kod;
        TekDugmeliDiyalog* diyalog = acikDiyalog();
        EXPECT_EQ(diyalog->baslikEtiketi()->text(), metin->cihazDurumu());
        EXPECT_TRUE(diyalog->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively) != nullptr);
        bool aciklamaVar = false;
        for (auto* etiket : diyalog->findChildren<QLabel*>()) {
            aciklamaVar |= etiket->text() == d.aciklama;
        }
        EXPECT_TRUE(aciklamaVar) << d.kod;
        EXPECT_TRUE(diyalog->dugme()->hasFocus());
        EXPECT_EQ(diyalog->dugme()->text(), metin->tamam());
        if (QString::fromLatin1(d.kod) == QLatin1String("hd")) {
            ekranGoruntusuKaydet(diyalog, QStringLiteral("kit/cihaz_uyari_diyalogu"));
        }
        bas(d.kod[0] == 'w' ? Qt::Key_Escape : Qt::Key_Return);
        ASSERT_TRUE(bekle([] { return acikDiyalog() == nullptr; })) << d.kod;
        goster(); // the offscreen platform does not give the activation back by itself
    }
}

TEST_F(CihazUyari, EkranGoruntusu) {
    pencere->resize(560, 140);
    auto* duzen = new QVBoxLayout(pencere);
    auto* buyuk = new CihazUyariSatiri(durum.get(), true, pencere);
    auto* kucuk = new CihazUyariSatiri(durum.get(), false, pencere);
    auto* dar = new QWidget(pencere);
    dar->setFixedWidth(190);
    auto* darSatir = new CihazUyariSatiri(durum.get(), false, dar);
    (new QVBoxLayout(dar))->addWidget(darSatir);
    for (QWidget* w : {static_cast<QWidget*>(buyuk), static_cast<QWidget*>(kucuk), dar}) {
        duzen->addWidget(w);
    }
    goster();
    uyari("wifi");
    buyuk->hedef()->setFocus();
    EXPECT_EQ(buyuk->metinEtiketi()->metin(), Sozluk::su()->cihazUyariWifi());
    // Too long for its place: cut with an ellipsis, on one line.
    QCoreApplication::processEvents();
    EXPECT_TRUE(darSatir->metinEtiketi()->gorunenMetin().endsWith(QStringLiteral("…")));
    ekranGoruntusuKaydet(pencere, QStringLiteral("kit/cihaz_uyari_satiri"));
}

using BolumKartiTesti = PencereTesti;

TEST_F(BolumKartiTesti, Altyazi) {
    diliUygula(QStringLiteral("en"));
    const auto metin = Sozluk::su();
    const QDateTime simdi(QDate(2026, 5, 14), QTime(21, 0));
    const QDateTime bugun(QDate(2026, 5, 14), QTime(9, 5));
    const QDateTime mart(QDate(2026, 3, 3), QTime(9, 5));
    const struct {
        std::optional<BolumOzeti> ozet;
        bool yalnizSayi;
        bool xtream;
        std::optional<QString> altMetin;
        QString beklenen;
    } durumlar[] = {
        {BolumOzeti{1234567, bugun}, false, false, {}, QStringLiteral("1.234.567 · 09:05")},
        {BolumOzeti{999, mart}, false, false, {}, QStringLiteral("999 · 03.03 09:05")},
        {BolumOzeti{0, std::nullopt}, false, false, {}, metin->indirilmedi()},
        {std::nullopt, false, false, {}, metin->indirilmedi()},
        {std::nullopt, false, true, {}, QString()},
        {BolumOzeti{1000, std::nullopt}, true, false, {}, metin->kayitSayisi(QStringLiteral("1.000"))},
        {std::nullopt, true, true, {}, metin->kayitSayisi(QStringLiteral("0"))},
        {BolumOzeti{5, bugun}, true, false, QStringLiteral("Sabit"), QStringLiteral("Sabit")},
    };
    for (const auto& d : durumlar) {
        BolumKarti::Girdiler g;
        g.ozet = d.ozet;
        g.yalnizSayi = d.yalnizSayi;
        g.xtreamMi = d.xtream;
        g.altMetin = d.altMetin;
        EXPECT_EQ(BolumKarti::altyazi(g, simdi), d.beklenen) << d.beklenen.toStdString();
    }
}

// Cards are reached with the arrows and chosen with Return; the focused one has the light
// border; an inert card takes no focus; the auto-focus card has it when shown.
TEST_F(BolumKartiTesti, OdakVeSecim) {
    diliUygula(QStringLiteral("en"));
    pencere->resize(760, 220);
    auto* akis = new AkisYerlesimi(pencere, 12, 12);
    QStringList acilan;
    const auto metin = Sozluk::su();
    const struct {
        QString baslik;
        const char* simge;
        bool etkin;
        bool otomatik;
    } kartlar[] = {{metin->bolumCanli(), "live_tv", true, false},
                   {metin->bolumFilmler(), "movie", true, true},
                   {metin->bolumDiziler(), "video_library", false, false}};
    QList<BolumKarti*> gorunumler;
    for (const auto& k : kartlar) {
        BolumKarti::Girdiler g;
        g.baslik = k.baslik;
        g.simge = QString::fromLatin1(k.simge);
        if (k.etkin) {
            g.dokununca = [&acilan, b = k.baslik] {
                acilan.append(b);
            };
        }
        g.otomatikOdak = k.otomatik;
        g.ozet = BolumOzeti{12500, QDateTime::currentDateTime()};
        g.olcek = 1.4;
        auto* kart = new BolumKarti(g, pencere);
        kart->setFixedSize(220, 150);
        akis->addWidget(kart);
        gorunumler.append(kart);
    }
    akis->setGeometry(pencere->rect());
    goster();
    EXPECT_TRUE(gorunumler[1]->hasFocus());
    EXPECT_TRUE(gorunumler[1]->odakta());
    EXPECT_EQ(gorunumler[2]->focusPolicy(), Qt::NoFocus);
    ekranGoruntusuKaydet(pencere, QStringLiteral("kit/bolum_kartlari"));
    // The border shows the focus: light and thick on the focused card, thin on the others.
    EXPECT_EQ(renkte(gorunumler[1], QPoint(40, 1)), QColor::fromRgba(renk::yazi));
    EXPECT_EQ(renkte(gorunumler[0], QPoint(40, 0)), QColor::fromRgba(renk::cizgi));

    bas(Qt::Key_Right); // the inert card is skipped
    EXPECT_TRUE(gorunumler[1]->hasFocus());
    bas(Qt::Key_Left);
    EXPECT_TRUE(gorunumler[0]->hasFocus());
    EXPECT_FALSE(gorunumler[1]->odakta());
    bas(Qt::Key_Return);
    EXPECT_EQ(acilan, QStringList{metin->bolumCanli()});
    QTest::mouseClick(gorunumler[2], Qt::LeftButton);
    QTest::mouseClick(gorunumler[1], Qt::LeftButton);
    EXPECT_EQ(acilan, (QStringList{metin->bolumCanli(), metin->bolumFilmler()}));

    // New inputs in place keep the card and its focus (the click gave it to the movies card).
    ASSERT_TRUE(gorunumler[1]->hasFocus());
    BolumKarti::Girdiler yeni = gorunumler[1]->girdiler();
    yeni.ozet = BolumOzeti{3, std::nullopt};
    gorunumler[1]->girdileriAta(yeni);
    EXPECT_TRUE(gorunumler[1]->hasFocus());
    EXPECT_TRUE(gorunumler[1]->odakta());
}

class DilSecimiTesti : public PencereTesti {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<Tercihler> tercihler =
        std::make_unique<Tercihler>(std::make_shared<BellekGuvenliDepo>(), [this] {
            return std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("t.ini")));
        });

    void TearDown() override {
        PencereTesti::TearDown();
        diliUygula(QStringLiteral("en"));
    }
    static TekDugmeliDiyalog* diyalog() {
        return qobject_cast<TekDugmeliDiyalog*>(QApplication::activeModalWidget());
    }
    static QList<OdakKaplamasi*> satirlar(QWidget* d) {
        QList<OdakKaplamasi*> bulunan;
        for (auto* s : d->findChildren<OdakKaplamasi*>()) {
            if (s->property("secili").isValid()) {
                bulunan.append(s);
            }
        }
        return bulunan;
    }
};

TEST_F(DilSecimiTesti, DugmeVePencere) {
    diliUygula(QStringLiteral("en"));
    auto* duzen = new QVBoxLayout(pencere);
    auto* dugme = new DilDugmesi(tercihler.get(), true, pencere);
    duzen->addWidget(dugme, 0, Qt::AlignTop | Qt::AlignLeft);
    goster();
    EXPECT_FALSE(dugme->adEtiketi()->isVisible()); // no language chosen: the icon alone
    EXPECT_EQ(dugme->hedef()->toolTip(), Sozluk::su()->dilDegistir());

    tamamla(tercihler->dilYaz(QStringLiteral("de")));
    EXPECT_EQ(dugme->adEtiketi()->metin(), QStringLiteral("Deutsch"));
    EXPECT_TRUE(dugme->adEtiketi()->isVisible());

    // Open with Return on the focused button: the German row is marked and has the focus.
    dugme->hedef()->setFocus();
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return diyalog() != nullptr; }));
    auto rows = satirlar(diyalog());
    ASSERT_EQ(rows.size(), 20);
    int isaretli = 0;
    for (auto* s : rows) {
        isaretli += s->property("secili").toBool();
    }
    EXPECT_EQ(isaretli, 1);
    EXPECT_TRUE(rows[3]->property("secili").toBool()); // device, en, tr, de
    EXPECT_TRUE(rows[3]->hasFocus());
    // Two rows side by side (en tr / de fr ...): Right reaches French, Up English above it.
    bas(Qt::Key_Right);
    EXPECT_TRUE(rows[4]->hasFocus());
    bas(Qt::Key_Up);
    EXPECT_TRUE(rows[2]->hasFocus());
    // The close button changes nothing.
    diyalog()->dugme()->setFocus();
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return diyalog() == nullptr; }));
    EXPECT_EQ(tercihler->dil(), QStringLiteral("de"));
    goster(); // the offscreen platform does not give the activation back by itself

    // Choosing the device language removes the choice; the button shows the icon alone again.
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return diyalog() != nullptr; }));
    rows = satirlar(diyalog());
    rows[0]->setFocus();
    bas(Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return diyalog() == nullptr; }));
    ASSERT_TRUE(bekle([&] { return !tercihler->dil().has_value(); }));
    EXPECT_FALSE(dugme->adEtiketi()->isVisible());
    goster();

    // A code outside the nineteen marks no language row and shows the icon alone.
    tamamla(tercihler->dilYaz(QStringLiteral("xx")));
    EXPECT_FALSE(dugme->adEtiketi()->isVisible());
    auto acilis = dilSecimiAc(pencere, tercihler.get());
    ASSERT_TRUE(bekle([&] { return diyalog() != nullptr; }));
    for (auto* s : satirlar(diyalog())) {
        EXPECT_FALSE(s->property("secili").toBool());
    }
    diyalog()->activateWindow();
    ASSERT_TRUE(bekle([&] { return QApplication::activeWindow() == diyalog(); }));
    bas(Qt::Key_Escape);
    ASSERT_TRUE(bekle([&] { return diyalog() == nullptr; }));
    EXPECT_EQ(tercihler->dil(), QStringLiteral("xx"));
}

// In a window 720 high the dialog scrolls: it opens with the selected row (Japanese, near the
// end) in view, and Down from the device language goes to the first row of the same column.
TEST_F(DilSecimiTesti, SeciliSatirGorunurVeCihazDilindenAsagi) {
    diliUygula(QStringLiteral("en"));
    pencere->resize(1280, 720);
    tamamla(tercihler->dilYaz(QStringLiteral("ja")));
    goster();
    auto acilis = dilSecimiAc(pencere, tercihler.get());
    ASSERT_TRUE(bekle([&] { return diyalog() != nullptr; }));
    auto* kaydirma = diyalog()->findChild<QScrollArea*>();
    ASSERT_TRUE(kaydirma);
    const auto rows = satirlar(diyalog());
    OdakKaplamasi* secili = nullptr;
    for (auto* r : rows) {
        if (r->property("secili").toBool()) {
            secili = r;
        }
    }
    ASSERT_TRUE(secili);
    EXPECT_EQ(secili->accessibleName(), QStringLiteral("日本語"));
    const QRect gorunen = kaydirma->viewport()->rect();
    const auto gorunurMu = [&] {
        const QRect yer(secili->mapTo(kaydirma->viewport(), QPoint(0, 0)), secili->size());
        return gorunen.contains(yer);
    };
    EXPECT_TRUE(bekle(gorunurMu)) << kaydirma->verticalScrollBar()->value();
    EXPECT_TRUE(secili->hasFocus());
    ekranGoruntusuKaydet(diyalog(), QStringLiteral("kit/dil_penceresi_720"));
    // Every row and the close button show one focus mark.
    herOdakTekIzli(
        secili, [this](int tus) { bas(tus); }, QStringLiteral("dil_penceresi"));

    odakla(rows[0]);
    bas(Qt::Key_Down);
    EXPECT_TRUE(rows[1]->hasFocus());
    EXPECT_EQ(rows[1]->mapToGlobal(QPoint(0, 0)).x(), rows[0]->mapToGlobal(QPoint(0, 0)).x());
    diyalog()->hayir();
    ASSERT_TRUE(bekle([&] { return diyalog() == nullptr; }));
}

// The dialog in the two scripts most unlike the Latin ones, right to left for Arabic.
TEST_F(DilSecimiTesti, EkranGoruntuleri) {
    pencere->resize(900, 760);
    for (const char* kod : {"ar", "ja"}) {
        diliUygula(QString::fromLatin1(kod));
        tamamla(tercihler->dilYaz(QString::fromLatin1(kod)));
        goster();
        auto acilis = dilSecimiAc(pencere, tercihler.get());
        ASSERT_TRUE(bekle([&] { return diyalog() != nullptr; }));
        EXPECT_EQ(diyalog()->layoutDirection(),
                  sagdanSolaMi(QString::fromLatin1(kod)) ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(diyalog()->baslikEtiketi()->text(), Sozluk::su()->dilDegistir());
        durunca(*diyalog());
        ekranGoruntusuKaydet(diyalog(), QStringLiteral("kit/dil_penceresi_") + QString::fromLatin1(kod));
        diyalog()->hayir();
        ASSERT_TRUE(bekle([&] { return diyalog() == nullptr; }));
    }
}

} // namespace test_ortak_gorunumler
} // namespace zarvo::test
