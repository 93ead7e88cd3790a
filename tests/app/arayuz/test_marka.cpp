/*
 * Checks the brand views against the numbers they must produce: image pixel sizes from a size and
 * a device ratio, the large-screen test on window height, the slogan's and texts' font sizes, and
 * how the credit line places and wraps its parts. Plain cases run through a parameterised suite,
 * and widget cases run inside the shared test window after `goster()` puts it on screen. The last
 * test draws a sample screen and saves it as an image in the current directory.
 */
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/marka.h"
#include "app/arayuz/olcu.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/sozluk.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo::test {
namespace test_marka {

// A font's size in logical pixels, whether it was given in pixels or, for a fraction, in points.
qreal yaziPikseli(const QFont& f) {
    // Points become pixels at 96 per inch, so 9 pt gives 9 / 0.75 = 12 px.
    return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() / 0.75;
}

// One case for `gorselPikseli`: a logical size, a device ratio and the whole pixel count expected.
struct PikselDurumu {
    qreal boyut;
    qreal oran;
    int beklenen;
};

class GorselPikseli : public ::testing::TestWithParam<PikselDurumu> {};

TEST_P(GorselPikseli, YukariYuvarlar) {
    EXPECT_EQ(gorselPikseli(GetParam().boyut, GetParam().oran), GetParam().beklenen);
}

// 30 × 1.25 = 37.5 and 37.2 both expect 38, so rounding goes up, not to nearest. 10 × 1.1 must
// still give 11, although the double product lands just above 11. The last case expects 0.2 to
// give 1.
INSTANTIATE_TEST_SUITE_P(Oranlar, GorselPikseli,
                         ::testing::Values(PikselDurumu{30, 1.0, 30}, PikselDurumu{30, 1.5, 45},
                                           PikselDurumu{30, 1.25, 38}, PikselDurumu{37.2, 1.0, 38},
                                           PikselDurumu{240, 1.75, 420}, PikselDurumu{10, 1.1, 11},
                                           PikselDurumu{54, 1.1, 60}, PikselDurumu{0.2, 1.0, 1}));

using Marka = PencereTesti;

TEST_F(Marka, GorselPikseliGorunumunEkraniyla) {
    auto* w = new QWidget(pencere);
    goster();
    // The widget overload must match the plain one given the widget's own device ratio, which is
    // read after the window is shown.
    EXPECT_EQ(gorselPikseli(w, 30.5), gorselPikseli(30.5, w->devicePixelRatioF()));
}

TEST_F(Marka, BuyukEkranYalnizYukseklige) {
    const struct {
        int genislik, yukseklik;
        bool beklenen;
    } durumlar[] = {{3000, 499, false}, {100, 500, true}, {100, 499, false}, {800, 1000, true}};
    auto* w = new QWidget(pencere);
    goster();
    for (const auto& d : durumlar) {
        // Only the window is resized; `w` is judged by the window it sits in.
        pencere->resize(d.genislik, d.yukseklik);
        EXPECT_EQ(buyukEkranBaglam(w), d.beklenen) << d.genislik << "x" << d.yukseklik;
    }
}

TEST_F(Marka, SloganAltSinirlari) {
    const struct {
        qreal boyut;
        int puntosu;
        qreal aralik;
    } durumlar[] = {{15, 9, 2}, {20, 9, 2.2}, {100, 28, 11}};
    for (const auto& d : durumlar) {
        ZarvoLogosu logo(d.boyut, true);
        auto* slogan = logo.findChild<QLabel*>("slogan");
        ASSERT_NE(slogan, nullptr);
        EXPECT_EQ(slogan->text(), "MEDYA OYNATICI");
        EXPECT_NEAR(yaziPikseli(slogan->font()), d.puntosu, 1e-9);
        EXPECT_NEAR(slogan->font().letterSpacing(), d.aralik, 1.0 / 64); // stored in 1/64 px
        // The word is 0.95 of the logo size and the icon is a square of the rounded size.
        EXPECT_NEAR(yaziPikseli(logo.findChild<QLabel*>("kelime")->font()), 0.95 * d.boyut, 1e-9);
        EXPECT_EQ(logo.findChild<ZarvoSimgesi*>()->size(), QSize(qRound(d.boyut), qRound(d.boyut)));
    }
    // With the second argument false no slogan label is made at all.
    ZarvoLogosu sade(20, false);
    EXPECT_EQ(sade.findChild<QLabel*>("slogan"), nullptr);
}

// Half and quarter pixels stay in the brand views and the faint texts, as everywhere in the kit
// (they were rounded to whole pixels there, which a scaled display shows).
TEST_F(Marka, KesirliYaziBoyutlariKorunur) {
    // The test owns the label through `unique_ptr`, so it is freed when the test ends.
    std::unique_ptr<QLabel> soluk(solukYazi(QStringLiteral("metin"), 12.5));
    EXPECT_EQ(soluk->font(), pikselYazisi(12.5));
    EXPECT_NEAR(yaziPikseli(soluk->font()), 12.5, 1e-9);

    ZarvoLogosu logo(15, true);
    // 15 × 0.95 = 14.25 must survive as a fraction, not become 14.
    EXPECT_NEAR(yaziPikseli(logo.findChild<QLabel*>("kelime")->font()), 14.25, 1e-9);

    MagazaUyarisi uyari(11.5);
    EXPECT_EQ(uyari.findChild<QLabel*>("uyari")->font(), pikselYazisi(11.5));
    // The credit inside the warning uses 0.94 of 11.5, about 10.81 px.
    EXPECT_NEAR(yaziPikseli(uyari.findChild<TellanKunyesi*>()->findChild<QLabel*>("gelistiren")->font()),
                0.94 * 11.5, 1e-9);
}

TEST_F(Marka, KunyeLogosuzAdiniYaziyla) {
    // The logo path names a resource that does not exist, so the brand must be shown as text.
    auto* kunye = new TellanKunyesi(10, pencere, QStringLiteral(":/yok/olmayan.png"));
    kunye->setGeometry(0, 0, 600, 100);
    goster();
    auto* gelistiren = kunye->findChild<QLabel*>("gelistiren");
    auto* marka = kunye->findChild<QLabel*>("marka");
    auto* alan = kunye->findChild<QLabel*>("alan");
    EXPECT_EQ(gelistiren->text(), Sozluk::su()->gelistiren());
    EXPECT_EQ(marka->text(), "Tellan");
    EXPECT_EQ(alan->text(), yapimciAlani());
    // The text brand takes the same font as the lead text and the faint colour, and the three
    // parts run left to right.
    EXPECT_EQ(marka->font(), gelistiren->font());
    EXPECT_EQ(marka->palette().color(QPalette::WindowText), QColor::fromRgba(renk::soluk));
    EXPECT_LT(gelistiren->x(), marka->x());
    EXPECT_LT(marka->x(), alan->x());
}

TEST_F(Marka, KunyeLogoyuYuksekligiyleKoyarVeSigmayincaSarar) {
    auto* kunye = new TellanKunyesi(10, pencere);
    kunye->setGeometry(0, 0, 600, 100);
    goster();
    auto* gelistiren = kunye->findChild<QLabel*>("gelistiren");
    auto* marka = kunye->findChild<QLabel*>("marka");
    ASSERT_FALSE(marka->pixmap().isNull());
    // 10 × 1.55 = 15.5, which becomes 16.
    EXPECT_EQ(marka->height(), 16); // 1.55 times the font size, rounded up
    // The logo is centred vertically on the lead text.
    EXPECT_EQ(gelistiren->y() + gelistiren->height() / 2, marka->y() + marka->height() / 2);
    const int genis = kunye->layout()->heightForWidth(600);
    // At 60 px the parts no longer fit on one line, so the layout asks for more height. Giving it
    // that height drops the logo below the lead text.
    EXPECT_GT(kunye->layout()->heightForWidth(60), genis);
    kunye->setGeometry(0, 0, 60, kunye->layout()->heightForWidth(60));
    EXPECT_GT(marka->y(), gelistiren->y());
}

TEST_F(Marka, UyariMetniVeKunyesi) {
    MagazaUyarisi uyari(11);
    EXPECT_TRUE(
        uyari.findChild<QLabel*>("uyari")->text().contains(Sozluk::su()->markaUyarisi().toHtmlEscaped()));
    auto* kunye = uyari.findChild<TellanKunyesi*>();
    ASSERT_NE(kunye, nullptr);
    // 0.94 × 11 = 10.34.
    EXPECT_DOUBLE_EQ(kunye->boyut(), 0.94 * 11);
}

// Renders the theme, the brand views and a focused tile into the build tree for a person to look
// at, and checks the frame is on the focused tile only.
TEST_F(Marka, OrnekEkran) {
    pencere->resize(720, 520);
    auto* sutun = new QVBoxLayout(pencere);
    sutun->setContentsMargins(24, 24, 24, 24);
    sutun->setSpacing(20);
    sutun->addWidget(new ZarvoLogosu(38, true), 0, Qt::AlignHCenter);
    auto* satir = new QHBoxLayout;
    std::vector<OdakKaplamasi*> karolar;
    const QColor renkler[] = {QColor(0x1E, 0x3A, 0x5F), QColor(0x3B, 0x1F, 0x5C), QColor(0x14, 0x4D, 0x3A)};
    for (const QColor& renk : renkler) {
        karolar.push_back(new OdakKaplamasi(
            [renk](QWidget*) {
                auto* resim = new QLabel;
                QPixmap dolgu(180, 110);
                dolgu.fill(renk);
                resim->setPixmap(dolgu);
                return resim;
            },
            12));
        // The fixed size matches the 180 × 110 fill.
        karolar.back()->setFixedSize(180, 110);
        satir->addWidget(karolar.back());
    }
    sutun->addLayout(satir);
    auto* dugmeler = new QHBoxLayout;
    auto* dolu = new QPushButton(QStringLiteral("Oynat"));
    dugmeTuruVer(dolu, DugmeTuru::dolu);
    dugmeler->addWidget(dolu);
    dugmeler->addWidget(new QPushButton(QStringLiteral("Listeme ekle")));
    auto* metin = new QPushButton(QStringLiteral("Ayrıntılar"));
    dugmeTuruVer(metin, DugmeTuru::metin);
    dugmeler->addWidget(metin);
    sutun->addLayout(dugmeler);
    sutun->addStretch();
    sutun->addWidget(new MagazaUyarisi(11));
    goster();
    // Focus is set after showing, so it lands on the middle tile.
    karolar[1]->setFocus();
    const QImage resim = pencere->grab().toImage();
    ASSERT_TRUE(resim.save(QDir::current().filePath(QStringLiteral("arayuz_ornegi.png"))));
    // 55 is half the tile's 110 height, and one pixel in from the left edge is where the focus
    // frame must be drawn.
    const QPoint sol(karolar[1]->mapTo(pencere, QPoint(0, 55)));
    EXPECT_EQ(resim.pixelColor(sol + QPoint(1, 0)), QColor::fromRgba(renk::yazi));
    EXPECT_NE(resim.pixelColor(karolar[0]->mapTo(pencere, QPoint(1, 55))), QColor::fromRgba(renk::yazi));
    // Point (3, 3) lies within the 24 px margin, so it must show the bare background.
    EXPECT_EQ(resim.pixelColor(3, 3), QColor::fromRgba(renk::zemin));
}

} // namespace test_marka
} // namespace zarvo::test
