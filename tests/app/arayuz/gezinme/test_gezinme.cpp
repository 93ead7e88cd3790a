#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/arayuz/gezinme/soru_diyalogu.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace zarvo::test {
namespace test_gezinme {

QPushButton* dugme(QWidget* ust, const QString& ad, QRect yer) {
    auto* d = new QPushButton(ad, ust);
    d->setObjectName(ad);
    d->setGeometry(yer);
    return d;
}

// The dialog's own window must hold the keys; being the transient child of the active window is
// not enough.
bool etkinOlur(QWidget* w) {
    return bekle([w] { return QApplication::activeWindow() == w; });
}

QString odaktaki() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

// ---- arrows ----

struct OkDurumu {
    const char* ad;
    const char* baslangic;
    std::vector<int> tuslar;
    const char* beklenen;
    const char* gizli = nullptr;  // hidden before the keys
    const char* kapali = nullptr; // disabled before the keys
    const char* disi = nullptr;   // off-limits before the keys
};

class Oklar : public PencereTesti, public ::testing::WithParamInterface<OkDurumu> {};

// A 3 x 3 grid of buttons named by row and column: "00" .. "22".
TEST_P(Oklar, EnYakinKomsuyaGider) {
    const OkDurumu& d = GetParam();
    auto* izgara = new QGridLayout(pencere);
    for (int satir = 0; satir < 3; ++satir) {
        for (int sutun = 0; sutun < 3; ++sutun) {
            auto* b = new QPushButton(QStringLiteral("%1%2").arg(satir).arg(sutun));
            b->setObjectName(b->text());
            izgara->addWidget(b, satir, sutun);
        }
    }
    if (d.gizli) {
        pencere->findChild<QWidget*>(d.gizli)->hide();
    }
    if (d.kapali) {
        pencere->findChild<QWidget*>(d.kapali)->setEnabled(false);
    }
    if (d.disi) {
        odakDisiYap(pencere->findChild<QWidget*>(d.disi));
    }
    goster();
    pencere->findChild<QWidget*>(d.baslangic)->setFocus();
    for (int tus : d.tuslar) {
        bas(tus);
    }
    EXPECT_EQ(odaktaki(), d.beklenen);
}

INSTANTIATE_TEST_SUITE_P(
    Izgara, Oklar,
    ::testing::Values(OkDurumu{"sag", "00", {Qt::Key_Right}, "01"},
                      OkDurumu{"asagi", "01", {Qt::Key_Down}, "11"},
                      OkDurumu{"sol", "11", {Qt::Key_Left}, "10"},
                      OkDurumu{"yukari", "10", {Qt::Key_Up}, "00"},
                      OkDurumu{"kenardaKalir", "02", {Qt::Key_Right, Qt::Key_Up}, "02"},
                      OkDurumu{"tur", "00", {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}, "20"},
                      OkDurumu{"gizliAtlanir", "00", {Qt::Key_Right}, "02", "01"},
                      OkDurumu{"kapaliAtlanir", "00", {Qt::Key_Down}, "20", nullptr, "10"},
                      OkDurumu{"disiAtlanir", "10", {Qt::Key_Right}, "12", nullptr, nullptr, "11"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

using Gezinme = PencereTesti;

TEST_F(Gezinme, GrupIcindekiOnceGelir) {
    auto* grup = new QWidget(pencere);
    grup->setGeometry(0, 0, 200, 600);
    odakGrubuYap(grup);
    dugme(grup, "a", {0, 0, 100, 40});
    dugme(grup, "c", {0, 300, 100, 40});
    // Nearer below "a" than "c" is, but outside the group.
    auto* disari = new QWidget(pencere);
    disari->setGeometry(200, 0, 600, 600);
    dugme(disari, "b", {0, 100, 100, 40});
    dugme(disari, "d", {0, 400, 100, 40});
    goster();
    pencere->findChild<QWidget*>("a")->setFocus();
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), "c");
    bas(Qt::Key_Down); // nothing further down in the group: the page decides
    EXPECT_EQ(odaktaki(), "d");
}

TEST_F(Gezinme, HedefKaydirilarakGorunurOlur) {
    auto* kaydirma = new QScrollArea(pencere);
    kaydirma->setGeometry(0, 0, 300, 300);
    auto* icerik = new QWidget;
    auto* sutun = new QVBoxLayout(icerik);
    for (int i = 0; i < 20; ++i) {
        auto* b = new QPushButton(QString::number(i));
        b->setObjectName(b->text());
        b->setFixedHeight(60);
        sutun->addWidget(b);
    }
    kaydirma->setWidget(icerik);
    kaydirma->setWidgetResizable(true);
    goster();
    icerik->findChild<QWidget*>("0")->setFocus();
    for (int i = 0; i < 15; ++i) {
        bas(Qt::Key_Down);
    }
    ASSERT_EQ(odaktaki(), "15");
    QWidget* hedef = QApplication::focusWidget();
    const QRect gorunen = kaydirma->viewport()->rect();
    const QRect hedefYeri(hedef->mapTo(kaydirma->viewport(), QPoint(0, 0)), hedef->size());
    EXPECT_TRUE(gorunen.contains(hedefYeri)) << hedefYeri.y();
    EXPECT_GT(kaydirma->verticalScrollBar()->value(), 0);
}

TEST_F(Gezinme, KapaliSecimKutusuVeSatirGirisi) {
    auto* kutu = new QComboBox(pencere);
    kutu->setObjectName("kutu");
    kutu->addItems({"bir", "iki", "uc"});
    kutu->setGeometry(0, 0, 200, 40);
    auto* giris = new QLineEdit(QStringLiteral("abc"), pencere);
    giris->setObjectName("giris");
    giris->setGeometry(0, 100, 200, 40);
    dugme(pencere, "alt", {0, 200, 200, 40});
    dugme(pencere, "sag", {300, 100, 200, 40});
    goster();
    kutu->setFocus();
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), "giris");
    EXPECT_EQ(kutu->currentIndex(), 0);
    giris->setCursorPosition(3);
    bas(Qt::Key_Left);
    bas(Qt::Key_Right);
    bas(Qt::Key_Right);
    EXPECT_EQ(odaktaki(), "giris");
    EXPECT_EQ(giris->cursorPosition(), 3);
    bas(Qt::Key_Left);
    EXPECT_EQ(giris->cursorPosition(), 2);
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), "alt");
    EXPECT_EQ(giris->text(), "abc");
}

TEST_F(Gezinme, ListeKenarinaKadarKendiIcindeGezer) {
    auto* liste = new QListWidget(pencere);
    liste->setObjectName("liste");
    liste->addItems({"bir", "iki", "uc"});
    liste->setCurrentRow(0);
    liste->setGeometry(0, 0, 200, 200);
    dugme(pencere, "alt", {0, 300, 200, 40});
    goster();
    liste->setFocus();
    bas(Qt::Key_Down);
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), "liste");
    EXPECT_EQ(liste->currentRow(), 2);
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), "alt");
}

TEST_F(Gezinme, OdakYokkenOkIlkOdaklanabilireGider) {
    dugme(pencere, "ilk", {0, 0, 100, 40});
    dugme(pencere, "ikinci", {0, 100, 100, 40});
    goster();
    pencere->setFocus();
    pencere->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    bas(Qt::Key_Down);
    EXPECT_EQ(odaktaki(), "ilk");
}

// ---- activation ----

class Etkinlestirme : public PencereTesti, public ::testing::WithParamInterface<int> {};

TEST_P(Etkinlestirme, OdaktakiDugmeVeKaroTiklanir) {
    auto* d = dugme(pencere, "dugme", {0, 0, 100, 40});
    auto* karo = new OdakKaplamasi([](QWidget*) { return new QWidget; }, std::nullopt, nullptr, pencere);
    karo->setGeometry(0, 100, 100, 100);
    QSignalSpy dugmeTik(d, &QPushButton::clicked);
    QSignalSpy karoTik(karo, &OdakKaplamasi::clicked);
    goster();
    d->setFocus();
    bas(GetParam());
    karo->setFocus();
    bas(GetParam());
    EXPECT_EQ(dugmeTik.count(), 1);
    EXPECT_EQ(karoTik.count(), 1);
}

TEST_P(Etkinlestirme, SatirGirisiKendiDonusunuAlir) {
    auto* giris = new QLineEdit(pencere);
    QSignalSpy donus(giris, &QLineEdit::returnPressed);
    goster();
    giris->setFocus();
    bas(GetParam());
    EXPECT_EQ(donus.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tuslar, Etkinlestirme,
                         ::testing::Values(Qt::Key_Enter, Qt::Key_Return, Qt::Key_Select));

// ---- back chain ----

class ReddedenSayfa : public Sayfa {
public:
    using Sayfa::Sayfa;
    bool geriDonulebilir() override { return false; }
};

// Takes Escape itself, as an open editor would.
class KacisiAlan : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* olay) override {
        if (olay->key() == Qt::Key_Escape) {
            olay->accept();
            return;
        }
        QPushButton::keyPressEvent(olay);
    }
};

struct GeriYolu {
    const char* ad;
    std::function<void(QWidget* odak)> geriGit;
};

class GeriZinciri : public PencereTesti, public ::testing::WithParamInterface<GeriYolu> {
protected:
    void SetUp() override {
        PencereTesti::SetUp();
        auto* yerlesim = new QVBoxLayout(pencere);
        yigin = new SayfaYigini;
        yerlesim->addWidget(yigin);
        auto* kok = new Sayfa;
        dugme(kok, "k1", {0, 0, 100, 40});
        dugme(kok, "k2", {0, 100, 100, 40});
        yigin->ac(kok);
        goster();
    }

    Sayfa* ikinciSayfa(Sayfa* sayfa) {
        dugme(sayfa, "s1", {0, 0, 100, 40});
        pencere->findChild<QWidget*>("k2")->setFocus();
        yigin->ac(sayfa);
        return sayfa;
    }

    void geriGit() { GetParam().geriGit(QApplication::focusWidget()); }

    SayfaYigini* yigin = nullptr;
};

TEST_P(GeriZinciri, UstSayfayiKaldirirVeOdagiGeriVerir) {
    Sayfa* sayfa = ikinciSayfa(new Sayfa);
    EXPECT_EQ(odaktaki(), "s1");
    QSignalSpy bitti(sayfa, &Sayfa::tamamlandi);
    geriGit();
    ASSERT_EQ(bitti.count(), 1);
    EXPECT_FALSE(bitti.at(0).at(0).isValid());
    EXPECT_EQ(yigin->count(), 1);
    EXPECT_EQ(odaktaki(), "k2");
    geriGit(); // the root page stays
    EXPECT_EQ(yigin->count(), 1);
}

TEST_P(GeriZinciri, ReddedenSayfaKalir) {
    ikinciSayfa(new ReddedenSayfa);
    geriGit();
    EXPECT_EQ(yigin->count(), 2);
}

TEST_P(GeriZinciri, AcikSoruHayirlaKapanir) {
    auto* soru = new SoruDiyalogu(pencere);
    dugme(soru, "evet", {0, 0, 100, 40});
    auto gorev = soru->sor();
    ASSERT_TRUE(etkinOlur(soru));
    soru->findChild<QWidget*>("evet")->setFocus();
    geriGit();
    EXPECT_FALSE(QCoro::waitFor(gorev));
    EXPECT_FALSE(soru->isVisible());
    delete soru;
}

INSTANTIATE_TEST_SUITE_P(Yollar, GeriZinciri,
                         ::testing::Values(GeriYolu{"kacis",
                                                    [](QWidget* w) {
                                                        QTest::keyClick(w->window()->windowHandle(),
                                                                        Qt::Key_Escape);
                                                    }},
                                           GeriYolu{"geriTusu",
                                                    [](QWidget* w) {
                                                        QTest::keyClick(w->window()->windowHandle(),
                                                                        Qt::Key_Back);
                                                    }},
                                           GeriYolu{"altSol",
                                                    [](QWidget* w) {
                                                        QTest::keyClick(w->window()->windowHandle(),
                                                                        Qt::Key_Left, Qt::AltModifier);
                                                    }},
                                           GeriYolu{"fareGeri",
                                                    [](QWidget* w) {
                                                        QTest::mouseClick(w, Qt::BackButton);
                                                    }}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST_F(Gezinme, OdaktakiAlirsaGeriZincirineGitmez) {
    auto* yerlesim = new QVBoxLayout(pencere);
    auto* yigin = new SayfaYigini;
    yerlesim->addWidget(yigin);
    yigin->ac(new Sayfa);
    auto* sayfa = new Sayfa;
    auto* alan = new KacisiAlan(QStringLiteral("alan"), sayfa);
    yigin->ac(sayfa);
    goster();
    alan->setFocus();
    bas(Qt::Key_Escape);
    EXPECT_EQ(yigin->count(), 2);
    bas(Qt::Key_Back);
    EXPECT_EQ(yigin->count(), 1);
}

// ---- results ----

TEST_F(Gezinme, SayfaSonucuylaTamamlanir) {
    auto* yerlesim = new QVBoxLayout(pencere);
    auto* yigin = new SayfaYigini;
    yerlesim->addWidget(yigin);
    yigin->ac(new Sayfa);
    goster();
    auto* sayfa = new Sayfa;
    auto gorev = yigin->acVeBekle(sayfa);
    sayfa->tamamla(42);
    EXPECT_EQ(QCoro::waitFor(gorev).toInt(), 42);
    EXPECT_EQ(yigin->count(), 1);

    auto* giden = new Sayfa;
    auto bekleyen = yigin->acVeBekle(giden);
    delete yigin; // going down with its stack still completes the wait
    EXPECT_FALSE(QCoro::waitFor(bekleyen).isValid());
}

struct SoruDurumu {
    const char* ad;
    std::function<void(SoruDiyalogu*)> kapat;
    bool beklenen;
};

class Soru : public PencereTesti, public ::testing::WithParamInterface<SoruDurumu> {};

TEST_P(Soru, YalnizEvetDogruVerir) {
    auto* soru = new SoruDiyalogu(pencere);
    auto* evet = dugme(soru, "evet", {0, 0, 100, 40});
    auto* hayir = dugme(soru, "hayir", {0, 100, 100, 40});
    QObject::connect(evet, &QPushButton::clicked, soru, &SoruDiyalogu::evet);
    QObject::connect(hayir, &QPushButton::clicked, soru, &SoruDiyalogu::hayir);
    goster();
    auto gorev = soru->sor();
    ASSERT_TRUE(etkinOlur(soru));
    GetParam().kapat(soru);
    EXPECT_EQ(QCoro::waitFor(gorev), GetParam().beklenen);
}

INSTANTIATE_TEST_SUITE_P(Kapanislar, Soru,
                         ::testing::Values(SoruDurumu{"evetEnter",
                                                      [](SoruDiyalogu* s) {
                                                          s->findChild<QWidget*>("evet")->setFocus();
                                                          QTest::keyClick(s->windowHandle(), Qt::Key_Return);
                                                      },
                                                      true},
                                           SoruDurumu{"hayirEnter",
                                                      [](SoruDiyalogu* s) {
                                                          s->findChild<QWidget*>("hayir")->setFocus();
                                                          QTest::keyClick(s->windowHandle(), Qt::Key_Return);
                                                      },
                                                      false},
                                           SoruDurumu{"pencereKapandi", [](SoruDiyalogu* s) { s->close(); },
                                                      false},
                                           SoruDurumu{"gizlendi", [](SoruDiyalogu* s) { s->hide(); }, false},
                                           SoruDurumu{"silindi", [](SoruDiyalogu* s) { delete s; }, false}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// ---- notices ----

TEST_F(Gezinme, BildirimAltaYuzerVeYenisiYerineGecer) {
    auto* d = dugme(pencere, "d", {0, 0, 100, 40});
    goster();
    d->setFocus();
    Bildirim::goster(d, QStringLiteral("ilk"));
    Bildirim* bildirim = Bildirim::goster(d, QStringLiteral("hata: http://ali:gizli@h.tv/a.m3u"));
    EXPECT_EQ(pencere->findChildren<Bildirim*>().size(), 1);
    EXPECT_TRUE(bildirim->isVisible());
    EXPECT_FALSE(bildirim->text().contains("gizli"));
    const QRect yer = bildirim->geometry();
    EXPECT_LT(yer.bottom(), pencere->height() - 1); // floating, not attached to the edge
    EXPECT_GT(yer.top(), pencere->height() / 2);
    EXPECT_EQ(yer.center().x(), pencere->rect().center().x());
    EXPECT_EQ(odaktaki(), "d"); // a notice never takes the focus
    pencere->resize(400, 300);
    EXPECT_GT(bildirim->geometry().top(), 150);
    EXPECT_LE(bildirim->geometry().right(), 400);
}

} // namespace test_gezinme
} // namespace zarvo::test
