// The kit's service-free pieces: formats, the language switch, icons and the flow layout.
#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/bicimler.h"
#include "app/arayuz/dil_degisimi.h"
#include "app/arayuz/simge.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/ortak/test_yardim.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QTimeZone>
#include <QVBoxLayout>

namespace zarvo::test {
namespace {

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

} // namespace
} // namespace zarvo::test
