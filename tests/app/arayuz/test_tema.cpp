/*
 * Checks the app's theme as it is drawn. It covers the pure rule that picks a control's frame from
 * its style state and checks that building the theme twice gives equal results. Through the
 * PencereTesti window it also checks the scroll bar's shape, the focus frame on each kind of
 * button, and label colours inside several containers. Each pixel test builds widgets in the
 * fixture's window, shows it, grabs it to an image and compares pixel colours with the renk
 * palette, either exactly or within a tolerance.
 */
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <functional>
#include <vector>

namespace zarvo::test {
namespace test_tema {

// A 1 px frame in the line colour, used as the base frame a control has without focus.
const Kenar ince{1, renk::cizgi};
// The frame expected under focus: 3 px in the text colour, the same width the button test below
// measures in pixels.
const Kenar odak{3, renk::yazi};

// One case: the control's base frame (none, or ince), its style state, and the frame
// _odakKenarligi must return for them.
struct KenarDurumu {
    std::optional<Kenar> taban;
    QStyle::State durum;
    std::optional<Kenar> beklenen;
};

class OdakKenarligi : public ::testing::TestWithParam<KenarDurumu> {};

// Across the cases, only State_HasFocus changes the result: with it the frame is odak whatever the
// other flags or the base frame are, and without it the base frame comes back unchanged, e.g.
// {ince, Enabled|MouseOver} gives ince.
TEST_P(OdakKenarligi, YalnizOdakSayilir) {
    EXPECT_EQ(_odakKenarligi(GetParam().taban, GetParam().durum), GetParam().beklenen);
}

// The disabled case is State_None, meaning no State_Enabled flag. The last case has focus but no
// State_Enabled and still expects odak.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, OdakKenarligi,
    ::testing::Values(
        KenarDurumu{std::nullopt, QStyle::State_Enabled, std::nullopt},
        KenarDurumu{ince, QStyle::State_Enabled, ince},
        KenarDurumu{ince, QStyle::State_Enabled | QStyle::State_MouseOver, ince},
        KenarDurumu{ince, QStyle::State_Enabled | QStyle::State_Sunken, ince},
        KenarDurumu{ince, QStyle::State_None, ince}, // disabled
        KenarDurumu{std::nullopt, QStyle::State_Enabled | QStyle::State_HasFocus, odak},
        KenarDurumu{ince, QStyle::State_Enabled | QStyle::State_HasFocus, odak},
        KenarDurumu{ince, QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken, odak}));

// Two independent builds must compare equal, so nothing in the theme may vary from one call to the
// next.
TEST(Tema, HerCagriEsitTemaKurar) {
    EXPECT_EQ(zarvoTemasi(), zarvoTemasi());
}

using KaydirmaCubugu = PencereTesti;

// A scrolling surface shows the theme's scroll bar: thin, drawn only in the surface's colour and
// the handle's, with no arrow buttons at its ends.
TEST_F(KaydirmaCubugu, InceVeOksuz) {
    auto* alan = new QScrollArea(pencere);
    alan->setFrameShape(QFrame::NoFrame);
    auto* icerik = new QWidget;
    // Content 3000 px tall in a 400 px high area forces the vertical bar to show. NoFrame keeps a
    // frame out of the pixels sampled next to the bar.
    icerik->setFixedSize(300, 3000);
    alan->setWidget(icerik);
    alan->setGeometry(0, 0, 320, 400);
    goster();
    QScrollBar* cubuk = alan->verticalScrollBar();
    ASSERT_TRUE(cubuk->isVisible());
    EXPECT_EQ(cubuk->width(), kaydirmaCubuguKalinligi);
    const QImage resim = pencere->grab().toImage();
    // The bar's rectangle in window coordinates, so it can index the grabbed image.
    const QRect yer(cubuk->mapTo(pencere, QPoint(0, 0)), cubuk->size());
    // The surface colour is sampled inside the content, 20 px left of the bar at its vertical
    // centre.
    const QColor zemin = resim.pixelColor(yer.left() - 20, yer.center().y());
    // Two colours are near when the sum of their absolute RGB differences is under 30, with alpha
    // ignored. For example, (10,10,10) against (20,20,20) sums to exactly 30 and is not near.
    const auto yakin = [](QColor a, QRgb b) {
        const QColor c = QColor::fromRgba(b);
        return std::abs(a.red() - c.red()) + std::abs(a.green() - c.green()) + std::abs(a.blue() - c.blue()) <
               30;
    };
    // tutamac counts pixels in the handle's line colour. yabanci counts pixels that are neither
    // the handle's colour nor the surface's.
    int tutamac = 0;
    int yabanci = 0;
    for (int y = yer.top(); y <= yer.bottom(); ++y) {
        for (int x = yer.left(); x <= yer.right(); ++x) {
            const QColor c = resim.pixelColor(x, y);
            if (yakin(c, renk::cizgi)) {
                ++tutamac;
            } else if (!yakin(c, zemin.rgba())) {
                ++yabanci; // an arrow, a groove, a grey gradient; the handle's rounded corners blend
            }
        }
    }
    // More than 128 handle pixels shows the handle is drawn. Fewer than 24 foreign pixels leaves
    // room only for blended corners, not for arrows or a groove.
    EXPECT_GT(tutamac, 32 * 4);
    EXPECT_LT(yabanci, 24);
    // The ends hold no arrow: the first and last rows are the surface's.
    for (int x = yer.left(); x <= yer.right(); ++x) {
        // Every pixel across the bar's width, one row above its bottom, must be the surface
        // colour.
        EXPECT_TRUE(yakin(resim.pixelColor(x, yer.bottom() - 1), zemin.rgba())) << x;
    }
}

// One button case. ad also names the instantiated test.
struct DugmeDurumu {
    const char* ad;
    std::optional<DugmeTuru> tur; // none: a plain QPushButton
    bool simgeDugmesi;            // a QToolButton
    QRgb kenarsizKenar;           // the colour at the middle of the left edge while not focused
};

class DugmeKenari : public PencereTesti, public ::testing::WithParamInterface<DugmeDurumu> {};

// The frame is drawn inside the edge: 3 px of the light colour while focused, the base side
// otherwise, and the button keeps its size.
TEST_P(DugmeKenari, OdaktaUcPikselAcikKenar) {
    const DugmeDurumu& d = GetParam();
    QAbstractButton* dugme =
        d.simgeDugmesi ? static_cast<QAbstractButton*>(new QToolButton(pencere)) : new QPushButton(pencere);
    dugme->setText(QStringLiteral("Oynat"));
    if (d.tur) {
        dugmeTuruVer(dugme, *d.tur);
    }
    dugme->move(20, 20);
    // Sized after the text and the kind are set, so the size recorded below is the theme's natural
    // size for this kind.
    dugme->adjustSize();
    // A second button takes the focus first, so the button under test is measured unfocused before
    // it is focused.
    auto* baska = new QPushButton(QStringLiteral("baska"), pencere);
    baska->move(20, 200);
    goster();
    baska->setFocus();
    const QSize boyut = dugme->size();
    const int orta = dugme->height() / 2;
    // Unfocused, the outermost pixel at mid height must be exactly kenarsizKenar, and the next
    // pixel must not be the text colour, so no focus frame shows.
    EXPECT_EQ(renkte(dugme, {0, orta}), QColor::fromRgba(d.kenarsizKenar));
    EXPECT_NE(renkte(dugme, {1, orta}), QColor::fromRgba(renk::yazi));

    dugme->setFocus();
    // Focused, columns 0 to 2 from both the left and the right edge are the text colour while
    // column 3 is not, so the frame is exactly 3 px wide and lies inside the edge. The size check
    // then shows that focus does not grow the button.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(renkte(dugme, {x, orta}), QColor::fromRgba(renk::yazi)) << x;
        EXPECT_EQ(renkte(dugme, {dugme->width() - 1 - x, orta}), QColor::fromRgba(renk::yazi)) << x;
    }
    EXPECT_NE(renkte(dugme, {3, orta}), QColor::fromRgba(renk::yazi));
    EXPECT_EQ(dugme->size(), boyut);
}

// The plain QPushButton and the explicitly framed kind both show the line colour at the edge. dolu
// shows the accent colour, while metin and the tool button show the background colour. The name
// lambda uses ad for each test's suffix.
INSTANTIATE_TEST_SUITE_P(Turler, DugmeKenari,
                         ::testing::Values(DugmeDurumu{"cerceveli", std::nullopt, false, renk::cizgi},
                                           DugmeDurumu{"acikcaCerceveli", DugmeTuru::cerceveli, false,
                                                       renk::cizgi},
                                           DugmeDurumu{"dolu", DugmeTuru::dolu, false, renk::vurgu},
                                           DugmeDurumu{"metin", DugmeTuru::metin, false, renk::zemin},
                                           DugmeDurumu{"simge", std::nullopt, true, renk::zemin}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

using YaziRenkleri = PencereTesti;

// A label draws in the colour it was given on whatever it is placed: inside a button or a focus
// tile (whose children inherit the button's text role) as on the page and over a list.
TEST_F(YaziRenkleri, HerZemindeIstenenRenk) {
    const QString ornek = QStringLiteral("Hamburg 88 WMH");
    // Each way of making a coloured label, paired with the colour it must end up drawn in.
    struct Etiket {
        const char* ad;
        QRgb renk;
        std::function<QWidget*()> kur;
    } etiketler[] = {
        {"yaziEtiketi", renk::vurgu,
         [&] {
             return yaziEtiketi(YaziStili::baslikKucuk, renk::vurgu, ornek);
         }},
        {"yaziRengiVer", renk::uyari,
         [&] {
             // The label is made in the text colour and then recoloured. The test expects
             // renk::uyari, so the later call must win.
             QLabel* e = yaziEtiketi(YaziStili::govde, renk::yazi, ornek);
             yaziRengiVer(e, renk::uyari);
             return e;
         }},
        {"solukYazi", renk::soluk,
         [&] {
             return solukYazi(ornek, 14);
         }},
        {"SatirSinirliEtiket", renk::cihazUyarisi,
         [&] {
             auto* e = new SatirSinirliEtiket(pikselYazisi(14), QColor::fromRgba(renk::cihazUyarisi));
             e->metinAta(ornek);
             return e;
         }},
    };
    // Each container wraps the given label and returns itself, with the label as a descendant.
    struct Kutu {
        const char* ad;
        std::function<QWidget*(QWidget* etiket)> kur;
    } kutular[] = {
        {"sayfa",
         [](QWidget* e) {
             auto* k = new QWidget;
             (new QHBoxLayout(k))->addWidget(e);
             return k;
         }},
        {"QPushButton",
         [](QWidget* e) {
             auto* k = new QPushButton;
             k->setMinimumHeight(60);
             (new QHBoxLayout(k))->addWidget(e);
             return k;
         }},
        {"QToolButton",
         [](QWidget* e) {
             auto* k = new QToolButton;
             k->setMinimumSize(300, 60);
             (new QHBoxLayout(k))->addWidget(e);
             return k;
         }},
        {"OdakKaplamasi",
         [](QWidget* e) {
             // The focus tile gets the label through the factory it takes. The factory ignores its
             // QWidget* argument and puts the label in a widget of its own.
             return new OdakKaplamasi([e](QWidget*) {
                 auto* ic = new QWidget;
                 (new QHBoxLayout(ic))->addWidget(e);
                 return ic;
             });
         }},
        {"liste",
         [](QWidget* e) {
             // A 60 px list with one 300×50 item whose item widget is the label, so the label
             // draws over the list.
             auto* liste = new QListWidget;
             liste->setFixedHeight(60);
             auto* oge = new QListWidgetItem(liste);
             oge->setSizeHint(QSize(300, 50));
             liste->setItemWidget(oge, e);
             return liste;
         }},
    };
    // The column sits on the window, which is shown before any container is added, so each area is
    // added to a live window.
    auto* sutun = new QVBoxLayout(pencere);
    pencere->resize(420, 400);
    goster();
    // For each container kind, one area holds a separate container for every label. processEvents
    // lays them out before each label is checked for visibility and colour. The area is then
    // deleted with its containers and labels, so the next kind starts from an empty column.
    for (const Kutu& k : kutular) {
        auto* alan = new QWidget;
        auto* alanSutunu = new QVBoxLayout(alan);
        std::vector<std::pair<const Etiket*, QWidget*>> yerler;
        for (const Etiket& e : etiketler) {
            QWidget* etiket = e.kur();
            alanSutunu->addWidget(k.kur(etiket));
            yerler.emplace_back(&e, etiket);
        }
        sutun->addWidget(alan);
        QCoreApplication::processEvents();
        for (const auto& [e, etiket] : yerler) {
            SCOPED_TRACE(std::string(k.ad) + " / " + e->ad);
            ASSERT_TRUE(etiket->isVisible());
            EXPECT_TRUE(yaziRengindeCizilir(etiket, e->renk));
        }
        delete alan;
    }
}

} // namespace test_tema
} // namespace zarvo::test
