// The kit's service-free pieces: formats, the language switch, icons and the flow layout.
#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/alt_panel.h"
#include "app/arayuz/bicimler.h"
#include "app/arayuz/bos_gorunum.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/dil_degisimi.h"
#include "app/arayuz/esit_hucreli_gorunum.h"
#include "app/arayuz/olcekli_kap.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QTextLayout>
#include <QTimeZone>
#include <QVBoxLayout>
#include <optional>

namespace zarvo::test {
namespace test_kit {

TEST(Bicimler, SayiSaatTarih) {
    const struct {
        qint64 sayi;
        const char* yazi;
    } sayilar[] = {{0, "0"},         {7, "7"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"},
                   {-4500, "-4.500"}};
    for (const auto& s : sayilar) {
        EXPECT_EQ(sayiyiGrupla(s.sayi), QString::fromLatin1(s.yazi)) << s.sayi;
    }

    const QDateTime simdi(QDate(2026, 5, 14), QTime(21, 30));
    const struct {
        QDateTime zaman;
        const char* kisa;
    } zamanlar[] = {
        {QDateTime(QDate(2026, 5, 14), QTime(9, 5)), "09:05"},
        {QDateTime(QDate(2026, 5, 14), QTime(0, 0)), "00:00"},
        {QDateTime(QDate(2026, 5, 13), QTime(23, 59)), "13.05 23:59"},
        {QDateTime(QDate(2025, 3, 3), QTime(9, 5)), "03.03 09:05"},
        {QDateTime(QDate(2025, 5, 14), QTime(9, 5)), "14.05 09:05"}, // same day, another year
    };
    for (const auto& z : zamanlar) {
        EXPECT_EQ(kisaTarih(z.zaman, simdi), QString::fromLatin1(z.kisa)) << z.kisa;
    }
    EXPECT_EQ(saatYazisi(QDateTime(QDate(2026, 1, 2), QTime(7, 4))), QStringLiteral("07:04"));
    EXPECT_EQ(tarihYazisi(QDateTime(QDate(2026, 1, 2), QTime(7, 4))), QStringLiteral("02.01.2026"));
}

TEST(Bicimler, Boyutlar) {
    const struct {
        qint64 bayt;
        const char* yerel;
        const char* yazi;
    } boyutlar[] = {
        {0, "en", "0 MB"},
        {734003200, "en", "700 MB"},
        {1048575999, "en", "1,000 MB"}, // still megabytes: the threshold is on the bytes
        {1048576000, "en", "1.0 GB"},
        {1610612736, "en", "1.5 GB"},
        {1610612736, "tr", "1,5 GB"},
        {12884901888, "en", "12 GB"},
        {12884901888, "de", "12 GB"},
    };
    for (const auto& b : boyutlar) {
        EXPECT_EQ(boyutMetni(b.bayt, QLocale(QString::fromLatin1(b.yerel))), QString::fromUtf8(b.yazi))
            << b.bayt;
    }
    EXPECT_EQ(tamMegabayt(1073741823), 1023);
    EXPECT_EQ(tamMegabayt(367001600), 350);
}

// A label that takes its text from the current catalog, as every screen does.
class DilliEtiket : public QLabel {
public:
    explicit DilliEtiket(QWidget* ust) : QLabel(ust) { setText(Sozluk::su()->dilDegistir()); }
    int degisim = 0;

protected:
    void changeEvent(QEvent* olay) override {
        if (olay->type() == QEvent::LanguageChange) {
            ++degisim;
            setText(Sozluk::su()->dilDegistir());
        }
        QLabel::changeEvent(olay);
    }
};

using DilDegisimi = PencereTesti;

// A switch re-texts an open page (our texts and Qt's own), flips its direction for Arabic and
// Persian, and sets the locale numbers are formatted in; none or an unknown code follow the
// device.
TEST_F(DilDegisimi, AcikSayfaYenidenYazilir) {
    auto* duzen = new QVBoxLayout(pencere);
    auto* etiket = new DilliEtiket(pencere);
    auto* dugmeler = new QDialogButtonBox(QDialogButtonBox::Cancel, pencere);
    duzen->addWidget(etiket);
    duzen->addWidget(dugmeler);
    goster();
    const struct {
        std::optional<QString> kod;
        const char* metin;
        const char* iptal;
        Qt::LayoutDirection yon;
        const char* sayi;
    } durumlar[] = {
        {QStringLiteral("de"), "Sprache ändern", "Abbrechen", Qt::LeftToRight, "1.234,5"},
        {QStringLiteral("ar"), nullptr, nullptr, Qt::RightToLeft, nullptr},
        {QStringLiteral("en"), "Change language", "Cancel", Qt::LeftToRight, "1,234.5"},
        {QStringLiteral("fa"), nullptr, nullptr, Qt::RightToLeft, nullptr},
        {QStringLiteral("tr"), "Dili değiştir", "İptal", Qt::LeftToRight, "1.234,5"},
    };
    for (const auto& d : durumlar) {
        const int once = etiket->degisim;
        const QLocale yerel = diliUygula(d.kod);
        ASSERT_TRUE(bekle([&] { return etiket->degisim > once; })) << d.kod->toStdString();
        EXPECT_EQ(yerel.language(), QLocale(*d.kod).language());
        EXPECT_EQ(etiket->text(), Sozluk::su()->dilDegistir());
        EXPECT_EQ(etiket->layoutDirection(), d.yon);
        EXPECT_EQ(dugmeler->layoutDirection(), d.yon);
        if (d.metin) {
            EXPECT_EQ(etiket->text(), QString::fromUtf8(d.metin));
            EXPECT_EQ(dugmeler->button(QDialogButtonBox::Cancel)->text().remove('&'),
                      QString::fromUtf8(d.iptal));
            EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QString::fromUtf8(d.sayi));
        } else {
            EXPECT_NE(etiket->text(), QStringLiteral("Change language"));
        }
    }
    // None, or a code outside the nineteen, follows the device's language (one of the nineteen,
    // English when the device's is none of them).
    for (const auto& kod : {std::optional<QString>(), std::optional<QString>(QStringLiteral("xx"))}) {
        const QLocale cihaz = diliUygula(kod);
        EXPECT_TRUE(dilBul(dilKodu(cihaz.name())).has_value()) << cihaz.name().toStdString();
        EXPECT_EQ(QLocale().language(), cihaz.language());
    }
    diliUygula(QStringLiteral("tr"));
}

// Every icon the kit names is one glyph of the icon font, not its name spelled out.
TEST(Simge, AdlarTekGlif) {
    for (const char* ad : {"live_tv", "movie", "video_library", "info_outline", "translate", "settings",
                           "refresh", "playlist_play", "bookmark", "arrow_back", "close", "image",
                           "check_circle", "radio_button_checked", "radio_button_unchecked", "folder_zip"}) {
        QTextLayout dizgi(QString::fromLatin1(ad), simgeYaziTipi(24));
        dizgi.beginLayout();
        dizgi.createLine();
        dizgi.endLayout();
        const auto parcalar = dizgi.glyphRuns();
        ASSERT_EQ(parcalar.size(), 1) << ad;
        EXPECT_EQ(parcalar[0].glyphIndexes().size(), 1) << ad;
    }
    const QImage resim = simgeResmi(QStringLiteral("settings"), 24, Qt::red, 2).toImage();
    EXPECT_EQ(resim.size(), QSize(48, 48));
    int kirmizi = 0;
    for (int y = 0; y < resim.height(); ++y) {
        for (int x = 0; x < resim.width(); ++x) {
            kirmizi += resim.pixelColor(x, y).alpha() > 128 && resim.pixelColor(x, y).red() > 200;
        }
    }
    EXPECT_GT(kirmizi, 200);
    EXPECT_LT(kirmizi, 48 * 48 * 3 / 4);
}

using Akis = PencereTesti;

// Items wrap onto lines, centred or from the leading edge, mirrored in a right-to-left layout;
// hidden items take no place.
TEST_F(Akis, SatirlaraSarar) {
    auto* alan = new QWidget(pencere);
    alan->setGeometry(0, 0, 250, 300);
    auto* akis = new AkisYerlesimi(alan, 10, 5, AkisYerlesimi::Hiza::bas);
    QList<QWidget*> kutular;
    for (int i = 0; i < 5; ++i) {
        auto* k = new QWidget(alan);
        k->setFixedSize(70, 20 + i);
        akis->addWidget(k);
        kutular.append(k);
    }
    goster();
    akis->setGeometry(alan->rect());
    // 70 + 10 + 70 + 10 + 70 = 230 fits in 250: three on the first line, two on the second.
    EXPECT_EQ(kutular[0]->geometry().topLeft(), QPoint(0, 1));
    EXPECT_EQ(kutular[2]->geometry().topLeft(), QPoint(160, 0));
    EXPECT_EQ(kutular[3]->geometry().top(), 22 + 5);
    EXPECT_EQ(akis->heightForWidth(250), 22 + 5 + 24);

    alan->setLayoutDirection(Qt::RightToLeft);
    akis->setGeometry(alan->rect());
    EXPECT_EQ(kutular[0]->geometry().right(), 249);
    EXPECT_EQ(kutular[3]->geometry().right(), 249);

    kutular[1]->hide();
    akis->invalidate();
    akis->setGeometry(alan->rect());
    EXPECT_EQ(kutular[3]->geometry().top(), 0); // moved up beside the first and third
    EXPECT_EQ(akis->heightForWidth(250), 23 + 5 + 24);

    auto* orta = new AkisYerlesimi(10, 5);
    EXPECT_EQ(orta->heightForWidth(100), 0);
    delete orta;
}

using BosGorunumTesti = PencereTesti;

// An explanation held to a narrower width wraps within it, centred, with the height of all its
// lines.
TEST_F(BosGorunumTesti, AciklamaSatirlariSigar) {
    pencere->resize(1000, 640);
    auto* bos = new BosGorunum(QStringLiteral("bookmark_border"), 480, pencere);
    bos->metinleriAta(QStringLiteral("Nothing saved yet"),
                      QStringLiteral("Everything you mark in the live, film and series sections is gathered "
                                     "here, in one place, to be found again."));
    (new QVBoxLayout(pencere))->addWidget(bos);
    goster();
    const QList<QLabel*> yazilar = bos->findChildren<QLabel*>();
    ASSERT_EQ(yazilar.size(), 2);
    QLabel* aciklama = yazilar[1];
    EXPECT_EQ(aciklama->width(), 480);
    EXPECT_GE(aciklama->height(), aciklama->heightForWidth(480));
    EXPECT_GT(aciklama->heightForWidth(480), 2 * aciklama->fontMetrics().lineSpacing() - 1);
    EXPECT_EQ(aciklama->geometry().center().x(), bos->rect().center().x());
}

} // namespace test_kit
} // namespace zarvo::test

namespace zarvo::test {
namespace test_kit {

using Denetimler = PencereTesti;

// Types `metin` key by key into the active window, as a keyboard does.
void yaz(const QString& metin) {
    for (const QChar c : metin) {
        QTest::keyClick(QApplication::activeWindow()->windowHandle(), c.toLatin1());
    }
}

// The back arrow points to the leading edge: its head, the end of the arrow that is tall, is on
// the left left to right and on the right right to left.
TEST_F(Denetimler, GeriOkuYazmaYonunde) {
    auto* dugme = new GeriDugmesi(pencere);
    goster();
    // How many rows the ink takes in the fifth of the arrow at its left end and at its right end.
    const auto uclar = [&] {
        // The icon's square, in the middle of the button.
        const QImage resim = dugme
                                 ->grab(QRect(QPoint(), dugme->iconSize())
                                            .translated((dugme->width() - dugme->iconSize().width()) / 2,
                                                        (dugme->height() - dugme->iconSize().height()) / 2))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const int zemin = qGray(resim.pixel(0, 0));
        const auto murekkep = [&](int x, int y) {
            return std::abs(qGray(resim.pixel(x, y)) - zemin) > 64;
        };
        int sol = resim.width(), sag = -1;
        for (int y = 0; y < resim.height(); ++y) {
            for (int x = 0; x < resim.width(); ++x) {
                if (murekkep(x, y)) {
                    sol = std::min(sol, x);
                    sag = std::max(sag, x);
                }
            }
        }
        const int besteBir = std::max(1, (sag - sol + 1) / 5);
        const auto satirlar = [&](int bas, int son) {
            int sayi = 0;
            for (int y = 0; y < resim.height(); ++y) {
                bool var = false;
                for (int x = bas; x <= son && !var; ++x) {
                    var = murekkep(x, y);
                }
                sayi += var;
            }
            return sayi;
        };
        return std::pair{satirlar(sol, sol + besteBir - 1), satirlar(sag - besteBir + 1, sag)};
    };
    const auto [solBasta, sagBasta] = uclar();
    pencere->setLayoutDirection(Qt::RightToLeft);
    const auto [solSonda, sagSonda] = uclar();
    ekranGoruntusuKaydet(dugme, "kit/geri_oku_sagdan_sola");
    pencere->setLayoutDirection(Qt::LeftToRight);
    EXPECT_GT(solBasta, 2 * sagBasta);
    EXPECT_GT(sagSonda, 2 * solSonda);
}

// The switch toggles with Space, Enter and a click, and the arrows move between switches.
TEST_F(Denetimler, AnahtarTuslarla) {
    auto* duzen = new QVBoxLayout(pencere);
    auto* birinci = new AnahtarDugmesi(pencere);
    auto* ikinci = new AnahtarDugmesi(pencere);
    duzen->addWidget(birinci);
    duzen->addWidget(ikinci);
    goster();
    birinci->setFocus();
    bas(Qt::Key_Space);
    EXPECT_TRUE(birinci->isChecked());
    bas(Qt::Key_Return);
    EXPECT_FALSE(birinci->isChecked());
    bas(Qt::Key_Down);
    EXPECT_TRUE(ikinci->hasFocus());
    bas(Qt::Key_Enter);
    EXPECT_TRUE(ikinci->isChecked());
    QTest::mouseClick(birinci, Qt::LeftButton);
    EXPECT_TRUE(birinci->isChecked());
    // On: the accent track; the knob moves to the trailing end.
    EXPECT_EQ(renkte(birinci, QPoint(10, 14)), QColor::fromRgba(renk::vurgu));
}

// Code fields take at most six characters, only digits when asked, masked with "•"; Enter
// reports, Left and Right move inside the field, Down leaves it.
TEST_F(Denetimler, KodAlani) {
    auto* duzen = new QVBoxLayout(pencere);
    auto* pin = new KodAlani({QStringLiteral("PIN"), true, true, 6}, pencere);
    auto* harfli = new KodAlani({QStringLiteral("PIN"), true, false, 6}, pencere);
    auto* acik = new KodAlani({QStringLiteral("Cihaz PIN"), false, true, 6}, pencere);
    for (auto* a : {pin, harfli, acik}) {
        duzen->addWidget(a);
    }
    goster();
    int enter = 0;
    QObject::connect(pin, &QLineEdit::returnPressed, [&] { ++enter; });

    pin->setFocus();
    yaz(QStringLiteral("12a3456789"));
    EXPECT_EQ(pin->text(), QStringLiteral("123456"));
    EXPECT_EQ(pin->displayText(), QString(6, QChar(0x2022)));
    bas(Qt::Key_Left);
    bas(Qt::Key_Left);
    EXPECT_TRUE(pin->hasFocus());
    EXPECT_EQ(pin->cursorPosition(), 4);
    bas(Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    bas(Qt::Key_Down);
    EXPECT_TRUE(harfli->hasFocus());
    yaz(QStringLiteral("ab12cd34"));
    EXPECT_EQ(harfli->text(), QStringLiteral("ab12cd")); // letters may be typed; they match no PIN
    bas(Qt::Key_Down);
    yaz(QStringLiteral("4x81"));
    EXPECT_EQ(acik->displayText(), QStringLiteral("481"));
}

// An undetermined ring turns only while shown; a fraction stays within 0..1.
// A button that waits shows a turning ring of the accent colour where its icon was, its label in
// place; then its own icon again.
TEST_F(Denetimler, SimgeYerindeDonen) {
    auto* dugme = new QPushButton(QStringLiteral("Change PIN"), pencere);
    dugme->setIcon(simge(QStringLiteral("password"), QColor::fromRgba(renk::yazi)));
    dugme->setIconSize(QSize(20, 20));
    dugme->resize(220, 48);
    dugme->setFocusPolicy(Qt::NoFocus); // disabling would take a focus away, and its frame with it
    goster();
    const auto resim = [&] {
        return dugme->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto vurguPikseli = [](const QImage& r) {
        int n = 0;
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                const QRgb c = r.pixel(x, y);
                n += std::abs(qRed(c) - qRed(renk::vurgu)) + std::abs(qGreen(c) - qGreen(renk::vurgu)) +
                         std::abs(qBlue(c) - qBlue(renk::vurgu)) <
                     30;
            }
        }
        return n;
    };
    const QImage once = resim();
    EXPECT_EQ(vurguPikseli(once), 0);
    simgeYerindeDonen(dugme, true);
    dugme->setEnabled(false);
    const QImage ilk = resim();
    EXPECT_GT(vurguPikseli(ilk), 10);
    ASSERT_TRUE(test::bekle([&] { return resim() != ilk; })); // it turns
    simgeYerindeDonen(dugme, false);
    dugme->setEnabled(true);
    EXPECT_EQ(resim(), once);
}

// Where a picture of `parca` lies in `resim`, as far as anti-aliasing lets two drawings of the
// same glyphs differ: a line lays its glyphs out at fractions of a pixel of their own, so a pixel
// of `parca` may be found one step away; none when it is not there.
std::optional<QPoint> resimde(const QImage& resim, const QImage& parca) {
    const auto yakin = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <
               90;
    };
    const auto yakindaVar = [&](int x, int y, QRgb renk) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (resim.rect().contains(x + dx, y + dy) && yakin(resim.pixel(x + dx, y + dy), renk)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int y = 0; y + parca.height() <= resim.height(); ++y) {
        for (int x = 0; x + parca.width() <= resim.width(); ++x) {
            int farkli = 0;
            const int sinir = parca.width() * parca.height() / 20;
            for (int py = 0; py < parca.height() && farkli <= sinir; ++py) {
                for (int px = 0; px < parca.width() && farkli <= sinir; ++px) {
                    farkli += !yakindaVar(x + px, y + py, parca.pixel(px, py));
                }
            }
            if (farkli <= sinir) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

// Inside an Arabic sentence the playlist page's address reads as written: the sentence's picture
// holds the address as it is drawn on its own.
TEST_F(Denetimler, AdresSagdanSolaYazidaYazildigiGibi) {
    const QString onceki = listeSayfasiAdresi();
    const auto geriAl = qScopeGuard([onceki] {
        diliUygula(QStringLiteral("en"));
        listeSayfasiAdresiAta(onceki);
    });
    diliUygula(QStringLiteral("ar"));
    // An address that starts with digits: without isolation they would join the Arabic run.
    const QString adres = QStringLiteral("127.0.0.1:8812/playlist");
    listeSayfasiAdresiAta(adres);
    auto* sutun = new QVBoxLayout(pencere);
    QLabel* cumle = solukYazi(Sozluk::su()->pinUnuttum(), 14);
    cumle->setWordWrap(false);
    QLabel* yalniz = solukYazi(adres, 14);
    yalniz->setWordWrap(false);
    yalniz->setLayoutDirection(Qt::LeftToRight);
    // One font that holds both scripts: a fallback font for the Arabic run would draw the digits
    // joined to it in glyphs of its own.
    for (QLabel* etiket : {cumle, yalniz}) {
        QFont yazi = etiket->font();
        yazi.setFamilies({QStringLiteral("DejaVu Sans")});
        etiket->setFont(yazi);
    }
    sutun->addWidget(cumle);
    sutun->addWidget(yalniz, 0, Qt::AlignLeft);
    pencere->resize(1400, 160);
    goster();
    const auto resmi = [](QWidget* w) {
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage adresResmi = resmi(yalniz);
    // The address alone, cut to what is drawn of it.
    QRect murekkep;
    const QRgb zemin = adresResmi.pixel(0, 0);
    for (int y = 0; y < adresResmi.height(); ++y) {
        for (int x = 0; x < adresResmi.width(); ++x) {
            if (adresResmi.pixel(x, y) != zemin) {
                murekkep |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(murekkep.isEmpty());
    const QImage cumleResmi = resmi(cumle);
    test::ekranGoruntusuKaydet(pencere, QStringLiteral("adres_sagdan_sola"));
    EXPECT_TRUE(resimde(cumleResmi, adresResmi.copy(murekkep)));
}

// The watched-download question draws every line of its texts whole, in every language and both
// directions: no glyph's ink reaches the edge of the label it is drawn in, where it is cut.
TEST_F(Denetimler, SoruMetinleriKesilmez) {
    const auto geriAl = qScopeGuard([] { diliUygula(QStringLiteral("en")); });
    pencere->resize(800, 520);
    goster();
    for (const char* dil : {"en", "ar", "fa", "de", "ja", "tr"}) {
        diliUygula(QString::fromLatin1(dil));
        SCOPED_TRACE(dil);
        const auto m = Sozluk::su();
        IkiDugmeliSoru soru(pencere, m->indirmeSilSoru(),
                            TekDugmeliDiyalog::metinIcerigi(QStringLiteral("Film 2")), m->kalsin(), m->sil());
        soru.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&soru));
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage resim = soru.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QLabel* etiket : soru.findChildren<QLabel*>()) {
            if (!etiket->isVisible() || etiket->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(etiket->text().toStdString());
            const QRect yer(etiket->mapTo(&soru, QPoint(0, 0)), etiket->size());
            const QRgb zemin = resim.pixel(yer.topLeft());
            const auto murekkepli = [&](int x) {
                for (int y = yer.top(); y <= yer.bottom(); ++y) {
                    const QRgb c = resim.pixel(x, y);
                    if (std::abs(qRed(c) - qRed(zemin)) + std::abs(qGreen(c) - qGreen(zemin)) +
                            std::abs(qBlue(c) - qBlue(zemin)) >
                        60) {
                        return true;
                    }
                }
                return false;
            };
            EXPECT_FALSE(murekkepli(yer.left())) << yer.left();
            EXPECT_FALSE(murekkepli(yer.right())) << yer.right();
        }
        test::ekranGoruntusuKaydet(&soru,
                                   QStringLiteral("soru_izlenen_indirme_%1").arg(QString::fromLatin1(dil)));
        soru.hayir();
    }
}

TEST_F(Denetimler, HalkaVeRozet) {
    auto* duzen = new QHBoxLayout(pencere);
    auto* halka = new IlerlemeHalkasi(24, 2.5, pencere);
    auto* rozet = new HapRozet(QStringLiteral("Provider active · until 01.02.2027"),
                               QColor::fromRgba(renk::basari), 12, pencere);
    duzen->addWidget(halka);
    duzen->addWidget(rozet);
    EXPECT_FALSE(halka->donuyor());
    goster();
    EXPECT_TRUE(halka->donuyor());
    halka->oranAta(1.7);
    EXPECT_EQ(halka->oran(), 1.0);
    EXPECT_FALSE(halka->donuyor());
    halka->oranAta(std::nullopt);
    halka->hide();
    EXPECT_FALSE(halka->donuyor());
    EXPECT_EQ(rozet->etiket()->metin(), QStringLiteral("Provider active · until 01.02.2027"));
    rozet->renkAta(QColor::fromRgba(renk::hata));
    EXPECT_EQ(rozet->etiket()->renk(), QColor::fromRgba(renk::hata));
}

// The sheet stands at the bottom of its window, gives its first row the focus and completes
// when Escape or a chosen row closes it.
TEST_F(Denetimler, AltPanel) {
    pencere->resize(900, 600);
    goster();
    for (bool escape : {true, false}) {
        auto* icerik = new QWidget;
        auto* sutun = new QVBoxLayout(icerik);
        QList<QPushButton*> satirlar;
        for (int i = 0; i < 30; ++i) {
            satirlar.append(new QPushButton(QStringLiteral("Kategori %1").arg(i)));
            sutun->addWidget(satirlar.back());
        }
        auto* panel = new AltPanel(pencere, icerik);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(satirlar[1], &QPushButton::clicked, panel, &AltPanel::kapat);
        bool bitti = false;
        auto bekleyen = [](AltPanel* p, bool& b) -> QCoro::Task<> {
            co_await p->goster();
            b = true;
        }(panel, bitti);
        ASSERT_TRUE(bekle([&] { return QApplication::activeWindow() == panel; }));
        EXPECT_TRUE(satirlar[0]->hasFocus());
        EXPECT_EQ(panel->geometry().bottom(), pencere->geometry().bottom());
        EXPECT_EQ(panel->width(), 640);
        EXPECT_EQ(panel->height(), 360); // 60 % of the window: the rows scroll
        if (escape) {
            ekranGoruntusuKaydet(panel, QStringLiteral("kit/alt_panel"));
            bas(Qt::Key_Escape);
        } else {
            bas(Qt::Key_Down);
            bas(Qt::Key_Return);
        }
        ASSERT_TRUE(bekle([&] { return bitti; })) << escape;
        goster();
    }
}

// The content is laid out at the available width (at least the minimum) and scaled down
// uniformly to the width and height there is, never up.
TEST(OlcekliKapTesti, Olcekler) {
    auto* icerik = new QWidget;
    auto* sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* govde = new QWidget;
    govde->setFixedHeight(600);
    sutun->addWidget(govde);
    OlcekliKap kap(icerik, 820, 16);
    const struct {
        QSize boyut;
        qreal olcek;
        int genislik;
    } durumlar[] = {
        {{2000, 2000}, 1.0, 1968},
        {{900, 400}, 400.0 / 600, 868},
        {{500, 1000}, 468.0 / 820, 820},
        {{500, 100}, 100.0 / 600, 820},
    };
    for (const auto& d : durumlar) {
        kap.resize(d.boyut);
        kap.show();
        QCoreApplication::processEvents();
        EXPECT_NEAR(kap.olcek(), d.olcek, 1e-6) << d.boyut.width() << "x" << d.boyut.height();
        EXPECT_EQ(icerik->width(), d.genislik);
    }
}

// The kit's controls together, for the eye.
TEST_F(Denetimler, EkranGoruntusu) {
    diliUygula(QStringLiteral("en"));
    pencere->resize(520, 200);
    auto* sutun = new QVBoxLayout(pencere);
    auto* satir = new QHBoxLayout;
    auto* acik = new AnahtarDugmesi(pencere);
    acik->setChecked(true);
    satir->addWidget(acik);
    satir->addWidget(new AnahtarDugmesi(pencere));
    auto* halka = new IlerlemeHalkasi(24, 2.5, pencere);
    halka->oranAta(0.42);
    satir->addWidget(halka);
    satir->addWidget(new IlerlemeHalkasi(16, 1.5, pencere));
    satir->addStretch(1);
    sutun->addLayout(satir);
    sutun->addWidget(new HapRozet(QStringLiteral("Provider active · until 01.02.2027"),
                                  QColor::fromRgba(renk::basari), 12, pencere),
                     0, Qt::AlignLeft);
    sutun->addWidget(new HapRozet(QStringLiteral("Provider subscription ended on 03.03.2026"),
                                  QColor::fromRgba(renk::hata), 12, pencere),
                     0, Qt::AlignLeft);
    auto* pin = new KodAlani({QStringLiteral("PIN"), true, true, 6}, pencere);
    pin->setText(QStringLiteral("2749"));
    sutun->addWidget(pin);
    goster();
    acik->setFocus();
    ekranGoruntusuKaydet(pencere, QStringLiteral("kit/denetimler"));

    const QImage resim = pencere->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto alani = [&](QWidget* w, QRect parca = {}) {
        const QRect r(w->mapTo(pencere, QPoint(0, 0)), w->size());
        return parca.isNull() ? r : parca.translated(r.topLeft());
    };
    // Pixels of `renk` itself, give or take the edges' smoothing.
    const auto renkli = [&](QRect alan, QRgb renk) {
        int adet = 0;
        for (int y = alan.top(); y <= alan.bottom(); ++y) {
            for (int x = alan.left(); x <= alan.right(); ++x) {
                const QRgb p = resim.pixel(x, y);
                adet += std::abs(qRed(p) - qRed(renk)) + std::abs(qGreen(p) - qGreen(renk)) +
                            std::abs(qBlue(p) - qBlue(renk)) <
                        24;
            }
        }
        return adet;
    };
    // The average colour of a widget's pixels.
    const auto ortalama = [&](QWidget* w) {
        const QRect alan = alani(w);
        qint64 r = 0, g = 0;
        for (int y = alan.top(); y <= alan.bottom(); ++y) {
            for (int x = alan.left(); x <= alan.right(); ++x) {
                r += qRed(resim.pixel(x, y));
                g += qGreen(resim.pixel(x, y));
            }
        }
        return std::pair{r, g};
    };
    auto* kapali = qobject_cast<AnahtarDugmesi*>(satir->itemAt(1)->widget());
    EXPECT_GT(renkli(alani(acik), renk::vurgu), 20) << "the switch that is on shows the accent";
    EXPECT_EQ(renkli(alani(kapali), renk::vurgu), 0) << "the switch that is off shows none";
    // 42 % of the ring from the top, clockwise: the right half, not the lower left quarter.
    const int yari = halka->width() / 2;
    EXPECT_GT(renkli(alani(halka, QRect(yari + 1, 0, yari - 1, halka->height())), renk::vurgu), 5);
    EXPECT_EQ(renkli(alani(halka, QRect(0, yari + 1, yari - 1, yari - 1)), renk::vurgu), 0);
    // Each pill is tinted with its own colour.
    const auto rozetler = pencere->findChildren<HapRozet*>();
    ASSERT_EQ(rozetler.size(), 2);
    const auto [yesilR, yesilG] = ortalama(rozetler[0]);
    const auto [kirmiziR, kirmiziG] = ortalama(rozetler[1]);
    EXPECT_GT(yesilG - yesilR, kirmiziG - kirmiziR);
    // The code shows masks, never its digits.
    EXPECT_EQ(pin->displayText(), QString(4, QChar(0x2022)));
}

// The equal-cell view: places from the row number, and arrow keys that stay inside the grid, so
// the navigation layer moves the focus out of it at its edges.
TEST(EsHucreliGorunumTesti, YerlerVeOklar) {
    QStringListModel model;
    QStringList ogeler;
    for (int i = 0; i < 10; ++i) {
        ogeler.append(QString::number(i));
    }
    model.setStringList(ogeler);
    EsHucreliGorunum gorunum;
    gorunum.setModel(&model);
    gorunum.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gorunum.setFrameShape(QFrame::NoFrame);
    gorunum.resize(300, 200);
    gorunum.hucreBoyutuAta(QSize(100, 50)); // 3 columns, 4 rows, the last of one cell
    gorunum.show();
    // Focused, as the navigation layer of another test here hands arrow keys to the focused list.
    gorunum.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gorunum));
    gorunum.setFocus();
    ASSERT_EQ(gorunum.sutunSayisi(), 3);
    EXPECT_EQ(gorunum.visualRect(model.index(4)), QRect(100, 50, 100, 50));
    EXPECT_EQ(gorunum.indexAt(QPoint(250, 120)), model.index(8));
    EXPECT_FALSE(gorunum.indexAt(QPoint(10, 190 + 50)).isValid()); // below the last row

    struct Adim {
        int tus;
        int nereden;
        int nereye;
    };
    for (const Adim& a : {Adim{Qt::Key_Right, 4, 5}, Adim{Qt::Key_Right, 5, 5}, Adim{Qt::Key_Left, 3, 3},
                          Adim{Qt::Key_Up, 1, 1}, Adim{Qt::Key_Down, 1, 4}, Adim{Qt::Key_Down, 8, 9},
                          Adim{Qt::Key_Down, 9, 9}, Adim{Qt::Key_End, 2, 9}, Adim{Qt::Key_Home, 7, 0}}) {
        gorunum.setCurrentIndex(model.index(a.nereden));
        QTest::keyClick(&gorunum, Qt::Key(a.tus));
        EXPECT_EQ(gorunum.currentIndex().row(), a.nereye) << a.tus << " from " << a.nereden;
    }

    // Rows as wide as the view; appended rows lengthen the scroll range.
    gorunum.hucreBoyutuAta(QSize(0, 40));
    gorunum.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    EXPECT_EQ(gorunum.visualRect(model.index(2)), QRect(0, 80, gorunum.viewport()->width(), 40));
    const int once = gorunum.verticalScrollBar()->maximum();
    model.insertRows(10, 5);
    EXPECT_EQ(gorunum.verticalScrollBar()->maximum(), once + 5 * 40);
    gorunum.scrollTo(model.index(14));
    EXPECT_EQ(gorunum.visualRect(model.index(14)).bottom(), gorunum.viewport()->height() - 1);
}

} // namespace test_kit
} // namespace zarvo::test
