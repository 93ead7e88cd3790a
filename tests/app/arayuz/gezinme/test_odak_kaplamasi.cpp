#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/tema.h"
#include "tests/app/arayuz/gezinme/gezinme_yardim.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace zarvo::test {
namespace test_odak_kaplamasi {

const QColor cerceveRengi = QColor::fromRgba(renk::yazi);

// A tile whose content is a solid picture, so the frame must be drawn above it to be seen.
OdakKaplamasi* resimliKaro(QWidget* ust, std::optional<qreal> yaricap = std::nullopt,
                           QWidget* dugum = nullptr) {
    auto* karo = new OdakKaplamasi(
        [](QWidget*) {
            auto* resim = new QLabel;
            QPixmap dolgu(120, 80);
            dolgu.fill(QColor(200, 40, 40));
            resim->setPixmap(dolgu);
            return resim;
        },
        yaricap, dugum, ust);
    karo->setFixedSize(120, 80);
    return karo;
}

using OdakKaplamasiTesti = PencereTesti;

TEST_F(OdakKaplamasiTesti, OklarCerceveyiTekKaroyaTasir) {
    auto* satir = new QHBoxLayout(pencere);
    std::vector<OdakKaplamasi*> karolar;
    for (int i = 0; i < 3; ++i) {
        karolar.push_back(resimliKaro(pencere));
        satir->addWidget(karolar.back());
    }
    goster();
    karolar[0]->setFocus();
    const struct {
        int tus;
        int beklenen;
    } adimlar[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Left, 0}};
    for (const auto& adim : adimlar) {
        bas(adim.tus);
        for (int i = 0; i < 3; ++i) {
            const bool odakta = i == adim.beklenen;
            EXPECT_EQ(karolar[i]->odakta(), odakta) << i;
            EXPECT_EQ(renkte(karolar[i], {1, 40}) == cerceveRengi, odakta) << i;
            EXPECT_EQ(renkte(karolar[i], {2, 40}) == cerceveRengi, odakta) << "3 px wide " << i;
            EXPECT_NE(renkte(karolar[i], {3, 40}), cerceveRengi) << i;
        }
    }
}

TEST_F(OdakKaplamasiTesti, IcDugmeOdaktaykenCerceveYok) {
    QPushButton* ic = nullptr;
    auto* karo = new OdakKaplamasi(
        [&](QWidget*) {
            ic = new QPushButton(QStringLiteral("ic"));
            return ic;
        },
        std::nullopt, nullptr, pencere);
    karo->setGeometry(10, 10, 200, 80);
    goster();
    ic->setFocus();
    EXPECT_TRUE(ic->hasFocus());
    EXPECT_FALSE(karo->odakta());
    karo->setFocus();
    EXPECT_TRUE(karo->odakta());
}

TEST_F(OdakKaplamasiTesti, KoseYaricapiCerceveninKoselerini) {
    auto* kare = resimliKaro(pencere);
    auto* yuvarlak = resimliKaro(pencere, 12);
    kare->move(10, 10);
    yuvarlak->move(200, 10);
    goster();
    kare->setFocus();
    EXPECT_EQ(renkte(kare, {0, 0}), cerceveRengi);
    yuvarlak->setFocus();
    EXPECT_NE(renkte(yuvarlak, {0, 0}), cerceveRengi);
    EXPECT_NE(renkte(yuvarlak, {1, 1}), cerceveRengi);
    EXPECT_EQ(renkte(yuvarlak, {1, 40}), cerceveRengi);
    EXPECT_EQ(renkte(yuvarlak, {60, 1}), cerceveRengi);
}

TEST_F(OdakKaplamasiTesti, OdaktakiDugumIleKurulanKaroDegisimiBekler) {
    auto* dugum = new QPushButton(QStringLiteral("dugum"), pencere);
    auto* baska = new QPushButton(QStringLiteral("baska"), pencere);
    baska->move(0, 200);
    goster();
    dugum->setFocus();
    auto* karo = resimliKaro(pencere, std::nullopt, dugum);
    karo->move(300, 10);
    karo->show();
    EXPECT_FALSE(karo->odakta());
    baska->setFocus();
    dugum->setFocus();
    EXPECT_TRUE(karo->odakta());
    EXPECT_EQ(karo->focusPolicy(), Qt::NoFocus);
}

TEST_F(OdakKaplamasiTesti, VerilenDugumKaroylaGitmez) {
    auto* dugum = new QPushButton(QStringLiteral("dugum"), pencere);
    auto* baska = new QPushButton(QStringLiteral("baska"), pencere);
    baska->move(0, 200);
    QPointer<OdakKaplamasi> karo = resimliKaro(pencere, std::nullopt, dugum);
    karo->move(300, 10);
    goster();
    delete karo;
    ASSERT_TRUE(dugum);
    dugum->setFocus();
    baska->setFocus();
    dugum->setFocus();
    EXPECT_TRUE(dugum->hasFocus());
}

} // namespace test_odak_kaplamasi
} // namespace zarvo::test
