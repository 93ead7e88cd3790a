/*
 * Tests the session measurer and the watchdog's pure decisions against a fixed clock. A session
 * gives a report only from 20 s on. The report's text carries the samples, speeds, stalls and
 * reopen count fed in beforehand. The watchdog table checks when a stall or a lack of progress
 * leads to waiting, reopening or giving up.
 */
#include "app/oynatici/oturum_olcer.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace test_oturum_olcer {

using namespace std::chrono_literals;

// A fixed start, so every time below is an exact offset from it.
const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);

QDateTime sonra(qint64 ms) {
    return t0.addMSecs(ms);
}

TEST(OturumOlcer, ShortSessionReportsNothing) {
    OturumOlcer kisa("canli", t0);
    EXPECT_FALSE(kisa.bitir(sonra(19'999)));
    OturumOlcer yeterli("canli", t0);
    EXPECT_TRUE(yeterli.bitir(sonra(20'000)));
}

TEST(OturumOlcer, ReportTextAndFigures) {
    OturumOlcer o("film", t0);
    o.yukseklik = 1080;
    o.kareHizi = 25;
    o.donanim = "vaapi-copy!";
    o.sunucu = "h.tv:80";
    o.ornek(100, 0);   // base
    o.ornek(110, 3.0); // 10 with a full buffer
    o.ornek(5, 0);     // restarted: 5
    o.ornek(20, 1.0);  // 15
    o.hizOrnegi(125'000, 2'000'000);
    o.hizOrnegi(std::nullopt, -1);
    o.takilmaBasladi(sonra(10'000));
    o.takilmaBasladi(sonra(11'000)); // same stall
    o.takilmaBitti(sonra(12'500));
    o.takilmaBasladi(sonra(590'000));
    o.yenidenAcma = 1;
    // tm=12500: the first stall, from 10,000 to 12,500, is 2,500 ms, and its repeated start counts
    // once; the second, still open at the end, adds 600,000 − 590,000 = 10,000.
    const auto r = o.bitir(sonra(600'000));
    ASSERT_TRUE(r);
    // k=30 adds 10, 5 and 15 from the samples.
    EXPECT_EQ(r->saniye, 600);
    EXPECT_EQ(r->takilma, 2);
    EXPECT_EQ(r->dakikadaDusme, 3); // 30 in 10 min
    EXPECT_EQ(r->donanim, "vaapi-copy");
    EXPECT_EQ(
        r->ek,
        "bo=film;h=1080;f=25;y=vaapi-copy;k=30;kd=10;b=15000;t=2;tm=12500;bk=1;sv=h.tv:80;hz=1000;br=2000");
}

TEST(OturumOlcer, FrameRateOutsideRangeAndEmptyDecoder) {
    OturumOlcer o("canli", t0);
    o.kareHizi = 300;
    const auto r = o.bitir(sonra(30'000));
    // A frame rate of 300 comes out as 0, and an unset decoder as "no".
    EXPECT_EQ(r->ek, "bo=canli;h=0;f=0;y=no;k=0;kd=0;b=0;t=0;tm=0;bk=0");
    EXPECT_EQ(r->donanim, "no");
}

TEST(Bekci, DecisionsAndLiveEdge) {
    struct Durum {
        int sayi;
        std::chrono::milliseconds ilerlemesiz, takilma;
        BekciKarari karar;
    };
    // Ten seconds of either no progress or stall reopens; after two reopens the same wait gives
    // up.
    const std::vector<Durum> tablo{
        {0, 9'999ms, 9'999ms, BekciKarari::bekle}, {0, 10s, 0ms, BekciKarari::yenidenAc},
        {1, 0ms, 10s, BekciKarari::yenidenAc},     {2, 10s, 0ms, BekciKarari::vazgec},
        {2, 5s, 5s, BekciKarari::bekle},
    };
    for (const auto& d : tablo) {
        EXPECT_EQ(bekciKarari(d.sayi, d.ilerlemesiz, d.takilma), d.karar)
            << d.sayi << " " << d.ilerlemesiz.count();
    }
    // 18,000 catches up and 14,999 does not, only with the first flag set and the second clear.
    EXPECT_TRUE(canliyaYetisilmeli(18'000, true, false));
    EXPECT_FALSE(canliyaYetisilmeli(14'999, true, false));
    EXPECT_FALSE(canliyaYetisilmeli(18'000, false, false));
    EXPECT_FALSE(canliyaYetisilmeli(18'000, true, true));
}

} // namespace test_oturum_olcer
} // namespace zarvo
