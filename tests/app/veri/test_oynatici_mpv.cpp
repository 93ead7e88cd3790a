#include "app/veri/oynatici_secenekleri.h"
#include "tests/app/veri/oynatici_deger_durumlari.h"

#include <QString>
#include <QStringList>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>
#include <mpv/client.h>

namespace test_oynatici_mpv {

// The filter checked against the player library itself: the names it lets through are the
// library's own, the values it lets through are taken, and the fixed settings hold.
namespace {

using namespace zarvo;

struct MpvSil {
    void operator()(mpv_handle* h) const { mpv_terminate_destroy(h); }
};

class OynaticiKitapligi : public ::testing::Test {
protected:
    std::unique_ptr<mpv_handle, MpvSil> mpv;

    void SetUp() override {
        std::setlocale(LC_NUMERIC, "C");
        mpv.reset(mpv_create());
        ASSERT_TRUE(mpv);
        for (const auto& [ad, deger] : oynaticiSabitAyarlari()) {
            ASSERT_EQ(mpv_set_option_string(mpv.get(), ad.toUtf8().constData(), deger.toUtf8().constData()),
                      0)
                << ad.toStdString();
        }
        ASSERT_EQ(mpv_set_option_string(mpv.get(), "vo", "null"), 0);
        ASSERT_EQ(mpv_set_option_string(mpv.get(), "ao", "null"), 0);
        ASSERT_EQ(mpv_initialize(mpv.get()), 0);
    }

    QString oku(const QString& ozellik) const {
        char* metin = mpv_get_property_string(mpv.get(), ozellik.toUtf8().constData());
        const QString sonuc = metin ? QString::fromUtf8(metin) : QString();
        mpv_free(metin);
        return sonuc;
    }
};

TEST_F(OynaticiKitapligi, SabitAyarlarBaslatmadanSonraYerinde) {
    for (const auto& [ad, deger] : oynaticiSabitAyarlari()) {
        EXPECT_EQ(oku(QStringLiteral("options/") + ad), deger) << ad.toStdString();
    }
}

TEST_F(OynaticiKitapligi, GecenHerAdKitapliginKendiAdi) {
    const QStringList adlar = oku(QStringLiteral("options")).split(QLatin1Char(','));
    ASSERT_GT(adlar.size(), 500);
    qsizetype gecen = 0;
    for (const QString& ad : adlar) {
        if (oynaticiSecenegiGecerli(ad)) {
            ++gecen;
            EXPECT_EQ(oku(QStringLiteral("option-info/%1/name").arg(ad)), ad) << ad.toStdString();
        }
    }
    for (const auto& d : test::oynaticiDegerDurumlari) {
        EXPECT_TRUE(adlar.contains(QString::fromUtf8(d.ad))) << d.ad;
    }
    EXPECT_GT(gecen, 0);
}

TEST_F(OynaticiKitapligi, GecenHerDegerKitaplikcaAlinir) {
    const QString profiller = oku(QStringLiteral("profile-list"));
    for (const auto& d : test::oynaticiDegerDurumlari) {
        if (!d.gecerli) {
            continue;
        }
        if (QLatin1String(d.ad) == QLatin1String("profile") &&
            !profiller.contains(QStringLiteral("\"name\":\"%1\"").arg(QString::fromUtf8(d.deger)))) {
            continue; // a profile of another version of the library
        }
        EXPECT_EQ(mpv_set_property_string(mpv.get(), d.ad, d.deger), 0) << d.ad << "=" << d.deger;
    }
}

} // namespace

} // namespace test_oynatici_mpv
