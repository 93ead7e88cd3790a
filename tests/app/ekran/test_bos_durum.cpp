// The empty-state view: its arrangement by the space it gets, the device-id card, the QR card
// against the demo backend's QR image (decoded from a screenshot), and the refresh button.

#include "app/arayuz/marka.h"
#include "app/arayuz/tema.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/bos_durum_gorunumu.h"
#include "tests/app/ekran/deneme_gorsel_yukleyici.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"
#include "tools/demo_arka_uc.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_bos_durum {

using namespace zarvo;

namespace {

// The title and description are read from the current dictionary each time. Because a default
// argument is evaluated at each call, a language set by the test applies. The false flag and the
// empty address mean that no address line is expected.
BosEkran yedekMetinler() {
    return {Sozluk::su()->listeYokBaslik(), Sozluk::su()->listeYokAciklama(), false, {}};
}

// Builds, sizes and shows an empty-state view, then processes pending events so the layout has
// settled before any check. When no refresh is given, a coroutine that does nothing is used
// instead.
std::unique_ptr<BosDurumGorunumu> gorunum(const QString& kimlik, QSize boyut,
                                          BosEkran icerik = yedekMetinler(),
                                          std::function<QCoro::Task<>()> yenile = {},
                                          ListeSayfasi sayfa = {QStringLiteral("https://panel.example")}) {
    if (!yenile) {
        yenile = []() -> QCoro::Task<> {
            co_return;
        };
    }
    // A static local outlives each call, so the system interface handed to the view by reference
    // stays valid after gorunum returns, for every view in every test.
    static test::SahteSistemArayuzu sistem;
    auto g = std::make_unique<BosDurumGorunumu>(icerik, kimlik, yenile, nullptr, sistem, sayfa);
    g->resize(boyut);
    g->show();
    QCoreApplication::processEvents();
    return g;
}

// Counts only labels that would be visible under kok and whose text matches exactly, so a label
// hidden by the current arrangement counts as absent.
bool metinVar(const QWidget* kok, const QString& metin) {
    for (const QLabel* l : kok->findChildren<QLabel*>()) {
        if (l->isVisibleTo(kok) && l->text() == metin) {
            return true;
        }
    }
    return false;
}

} // namespace

// The table shows that the QR card appears at 1000 × 600 but not at 959 × 600, and not at 1280 ×
// 720 when there is no id. The logo shrinks to 26 at 400 high, and at 700 wide the id card and the
// steps are stacked.
TEST(BosDurum, DuzenAlanaGore) {
    temayiKur(zarvoTemasi());
    const auto metin = Sozluk::su();
    struct Durum {
        QSize boyut;
        QString kimlik;
        bool genis, qr;
        qreal logo;
    } durumlar[] = {
        {{1000, 600}, "demo-1", true, true, 38}, {{959, 600}, "demo-1", true, false, 38},
        {{800, 400}, "demo-1", true, false, 26}, {{700, 600}, "demo-1", false, false, 38},
        {{1280, 720}, "", true, false, 38},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(QStringLiteral("%1x%2 '%3'")
                         .arg(d.boyut.width())
                         .arg(d.boyut.height())
                         .arg(d.kimlik)
                         .toStdString());
        auto g = gorunum(d.kimlik, d.boyut);
        EXPECT_EQ(g->genis(), d.genis);
        EXPECT_EQ(g->qrGosteriliyor(), d.qr);
        EXPECT_EQ(g->findChild<ZarvoLogosu*>()->boyut(), d.logo);
        // The wording of the first step changes with the QR card: with it, the step offers the QR
        // code as well as the upload.
        const QString ilkAdim = d.qr ? metin->adimYukleVeyaQr(metin->listeniYukle())
                                     : metin->adimYukleyeBas(metin->listeniYukle());
        EXPECT_TRUE(metinVar(g.get(), ilkAdim));
        auto* kart = g->findChild<KimlikKarti*>();
        ASSERT_TRUE(kart);
        // Side by side: the id card and the steps share a row; stacked: the steps lie below it.
        const QWidget* adim = nullptr;
        // The step label is found by its text; if there are several matches, the last one is kept.
        for (QLabel* l : g->findChildren<QLabel*>()) {
            if (l->text() == metin->adimListeyiGir()) {
                adim = l;
            }
        }
        ASSERT_TRUE(adim);
        const QPoint kartYeri = kart->mapTo(g.get(), QPoint(0, 0));
        const QPoint adimYeri = adim->mapTo(g.get(), QPoint(0, 0));
        // x + width − 1 is the card's last pixel column and y + height − 1 its last row, so the
        // step must start past them: to the right when wide, below when stacked.
        if (d.genis) {
            EXPECT_GT(adimYeri.x(), kartYeri.x() + kart->width() - 1);
        } else {
            EXPECT_GT(adimYeri.y(), kartYeri.y() + kart->height() - 1);
        }
        // Every button on the id card is enabled only when there is an id to act on.
        for (QPushButton* b : kart->findChildren<QPushButton*>()) {
            EXPECT_EQ(b->isEnabled(), !d.kimlik.isEmpty()) << b->text().toStdString();
        }
        // A view with no id shows a dash in its place.
        EXPECT_TRUE(metinVar(g.get(), d.kimlik.isEmpty() ? QStringLiteral("—") : d.kimlik));
        test::ekranGoruntusuKaydet(g.get(),
                                   QStringLiteral("bos_durum_%1x%2%3")
                                       .arg(d.boyut.width())
                                       .arg(d.boyut.height())
                                       .arg(d.kimlik.isEmpty() ? QStringLiteral("_kimliksiz") : QString()));
    }
}

// The first case has an empty description and address, so only the title is checked. The last two
// differ only in the flag, and only the case with the flag set shows its address.
TEST(BosDurum, AdresSatiriVeMetinler) {
    struct Durum {
        BosEkran icerik;
        bool adresGorunur;
    } durumlar[] = {
        {{"Başlık", "", true, ""}, false},
        {{"Başlık", "Açıklama", true, "destek@ornek.test"}, true},
        {{"Başlık", "Açıklama", false, "destek@ornek.test"}, false},
    };
    for (const Durum& d : durumlar) {
        auto g = gorunum("demo-1", {1000, 600}, d.icerik);
        EXPECT_TRUE(metinVar(g.get(), d.icerik.baslik));
        if (!d.icerik.aciklama.isEmpty()) {
            EXPECT_TRUE(metinVar(g.get(), d.icerik.aciklama));
        }
        if (!d.icerik.adres.isEmpty()) {
            EXPECT_EQ(metinVar(g.get(), d.icerik.adres), d.adresGorunur);
        }
    }
}

// The same id goes into the page address as the cihaz query value and into the QR address as a
// path segment. Both percent-encode the space, slash, non-ASCII letter, ? and & in the same way,
// so the id stays one value. gorunenAdres drops the scheme and adds /playlist.
TEST(BosDurum, SayfaVeQrAdresleriKodlanir) {
    const ListeSayfasi sayfa{QStringLiteral("http://127.0.0.1:8765")};
    EXPECT_EQ(sayfa.sayfaAdresi(QStringLiteral("a b/ç?&")),
              QStringLiteral("http://127.0.0.1:8765/playlist?cihaz=a%20b%2F%C3%A7%3F%26"));
    EXPECT_EQ(sayfa.qrAdresi(QStringLiteral("a b/ç?&")),
              QStringLiteral("http://127.0.0.1:8765/api/zarvo/v1/liste-qr/a%20b%2F%C3%A7%3F%26"));
    EXPECT_EQ(sayfa.gorunenAdres(), QStringLiteral("127.0.0.1:8765/playlist"));
    EXPECT_EQ(ListeSayfasi{QStringLiteral("https://panel.example")}.gorunenAdres(),
              QStringLiteral("panel.example/playlist"));
}

// The QR card shows the demo backend's image, and a phone that scans the screen reaches the
// playlist page of this very device.
TEST(BosDurum, QrKartiCihazinSayfasinaGoturur) {
    test::DenemeGorselYukleyici gorseller;
    QTemporaryDir medya;
    std::unique_ptr<demo::DemoArkaUc> arkaUc;
    test::TestSunucusu sunucu;
    arkaUc = std::make_unique<demo::DemoArkaUc>(sunucu.sunucu(), medya.path());
    sunucu.baslat();
    const ListeSayfasi sayfa{sunucu.adres()};
    // The id has a space, a slash and a non-ASCII letter, so the decoded QR only matches if the
    // page address was encoded correctly.
    const QString kimlik = QStringLiteral("demo 7/ü");

    auto g = gorunum(kimlik, {1280, 720}, yedekMetinler(), {}, sayfa);
    ASSERT_TRUE(g->qrGosteriliyor());
    // Waits for the backend's image to arrive, since the screenshot is decoded from the screen
    // itself.
    ASSERT_TRUE(test::bekle([&] { return g->qrResmiVar(); }));
    const QString yol = test::ekranGoruntusuKaydet(g.get(), QStringLiteral("bos_durum_qr"));
    EXPECT_EQ(test::qrCoz(yol), sayfa.sayfaAdresi(kimlik));
}

TEST(BosDurum, YenilemeHatasiGosterilir) {
    int cagri = 0;
    // The co_return makes the lambda a coroutine, so the throw happens inside its body and goes to
    // the task instead of leaving the lambda as an ordinary exception. The counter shows that the
    // button ran it once.
    auto g = gorunum("demo-1", {1000, 600}, yedekMetinler(), [&]() -> QCoro::Task<> {
        ++cagri;
        throw std::runtime_error("poll");
        co_return;
    });
    QPushButton* yenile = nullptr;
    for (QPushButton* b : g->findChildren<QPushButton*>()) {
        if (b->text() == Sozluk::su()->islemYenile()) {
            yenile = b;
        }
    }
    ASSERT_TRUE(yenile);
    yenile->click();
    // Waits for both the single call and a notice, because the notice appears only after the
    // failure has been handled.
    ASSERT_TRUE(test::bekle([&] { return cagri == 1 && test::bildirimMetni(g.get()); }));
    // The failure text with an empty detail, once trimmed, is the fixed start of the message, so
    // any error detail that follows does not matter.
    EXPECT_TRUE(
        test::bildirimMetni(g.get())->startsWith(Sozluk::su()->guncellemeBasarisiz(QString()).trimmed()));
}

// The id card's two buttons share its row equally in every language, each label on one line beside
// its icon: in Arabic the icon stands right of the label, never at the far end of the button.
TEST(BosDurum, KimlikDugmeleriHerDilde) {
    temayiKur(zarvoTemasi());
    // The guard restores the layout direction and English even when a failed ASSERT returns early,
    // so later tests do not run right to left.
    const auto geriAl = qScopeGuard([] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        Sozluk::ata(lookupMetin(u"en"));
    });
    for (const char* kod : {"en", "ar", "ja", "de"}) {
        SCOPED_TRACE(kod);
        const QString dil = QString::fromLatin1(kod);
        Sozluk::ata(lookupMetin(dil));
        // Arabic is laid out right to left; each other language is laid out left to right.
        QApplication::setLayoutDirection(dil == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        for (const QSize boyut : {QSize(1280, 720), QSize(700, 600)}) {
            auto g = gorunum(QStringLiteral("demo-1"), boyut);
            auto* kart = g->findChild<KimlikKarti*>();
            ASSERT_TRUE(kart);
            const QList<QPushButton*> dugmeler = kart->findChildren<QPushButton*>();
            ASSERT_EQ(dugmeler.size(), 2);
            // The two buttons may differ by at most one pixel, the remainder when an odd width is
            // split.
            EXPECT_LE(std::abs(dugmeler[0]->width() - dugmeler[1]->width()), 1); // an odd width left over
            // The first control has the focus once shown; its mark is no part of the label.
            if (QWidget* odak = QApplication::focusWidget()) {
                odak->clearFocus();
            }
            for (QPushButton* d : dugmeler) {
                // A widest blank gap under 12 px keeps the icon next to its label. The ink's left
                // margin and its right margin (width − 1 − right edge) must agree within 8 px, so
                // the drawing is centred.
                const test::DugmeCizimi cizim = test::dugmeCizimi(d);
                EXPECT_LT(cizim.enGenisBosluk, 12) << d->text().toStdString();
                // Centred: as much room on either side of what is drawn.
                EXPECT_NEAR(cizim.murekkep.left(), d->width() - 1 - cizim.murekkep.right(), 8)
                    << d->text().toStdString();
            }
            test::ekranGoruntusuKaydet(
                g.get(),
                QStringLiteral("bos_durum/kimlik_%1_%2x%3").arg(dil).arg(boyut.width()).arg(boyut.height()));
        }
    }
}

} // namespace test_bos_durum
