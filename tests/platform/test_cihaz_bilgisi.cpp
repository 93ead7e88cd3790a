/*
 * Checks the device-information readers. Linux details are read from files under a given root
 * directory, and a screen size is passed through unchanged. An application version is split at its
 * "+" into version and build, and the Windows product name is adjusted by build number. The core
 * and memory counts only need to be positive; every other case is a fixed input with a fixed
 * expected output.
 */
#include "platform/cihaz_bilgisi.h"
#include "platform/cihaz_bilgisi_linux.h"
#include "platform/windows/urun_adi.h"
#include "tests/ortak/test_yardim.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_cihaz_bilgisi {

using namespace zarvo;

TEST(CihazBilgisi, LinuxDosyalarindanOkunur) {
    const auto bilgi = linuxBilgileriOku(test::fixtureYolu(QStringLiteral("cihaz")));
    EXPECT_EQ(bilgi.urunAdi, QStringLiteral("Debian GNU/Linux"));
    EXPECT_EQ(bilgi.gorunenSurum, QStringLiteral("12"));
    EXPECT_EQ(bilgi.makineKimligi, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(bilgi.yapi, 0);
    EXPECT_GT(bilgi.cekirdek, 0);
    EXPECT_GT(bilgi.bellekMb, 0);
    EXPECT_EQ(bilgi.uygulamaSurumu, QStringLiteral("1.4.13+50"));
}

TEST(CihazBilgisi, EksikDosyalarBosKalir) {
    QTemporaryDir bos;
    // With an empty temporary directory as the root, none of the files exists; the text fields
    // come back empty and the call does not fail.
    const auto bilgi = linuxBilgileriOku(bos.path());
    EXPECT_TRUE(bilgi.urunAdi.isEmpty());
    EXPECT_TRUE(bilgi.gorunenSurum.isEmpty());
    EXPECT_TRUE(bilgi.makineKimligi.isEmpty());
}

TEST(CihazBilgisi, EkranPencereninBildirdigidir) {
    EXPECT_EQ(cihazBilgisiOku(QSize(2560, 1440)).ekran, QSize(2560, 1440));
    // With no size given, ekran stays nullopt instead of holding an empty size.
    EXPECT_EQ(cihazBilgisiOku().ekran, std::nullopt);
}

TEST(CihazBilgisi, UrunSurumuParcalanir) {
    struct Durum {
        const char* metin;
        const char* surum;
        int yapi;
    };
    // The part after "+" counts as the build only when it is a number, so "2.0+x" keeps "2.0" with
    // build 0. Without "+" the build is 0, and empty text gives an empty version and 0.
    for (const auto& d : {Durum{"1.4.13+50", "1.4.13", 50}, Durum{"1.4.13", "1.4.13", 0},
                          Durum{"2.0+x", "2.0", 0}, Durum{"", "", 0}}) {
        EXPECT_EQ(surumParcasi(QString::fromLatin1(d.metin)), QString::fromLatin1(d.surum)) << d.metin;
        EXPECT_EQ(yapiParcasi(QString::fromLatin1(d.metin)), d.yapi) << d.metin;
    }
}

TEST(CihazBilgisi, OnBirYapisindaOnOnBirOkunur) {
    struct Durum {
        const wchar_t* ad;
        unsigned long yapi;
        const wchar_t* beklenen;
    };
    // From build 22000 on, each "10" in the expected name reads "11", so "2010" becomes "2011" and
    // "Windows 100" becomes "Windows 110". At 21999 the name is left as it is, and an empty name
    // stays empty.
    for (const auto& d :
         {Durum{L"Windows 10 Pro", 22631, L"Windows 11 Pro"},
          Durum{L"Windows 10 Pro", 21999, L"Windows 10 Pro"},
          Durum{L"Windows 10 Enterprise LTSC 2010", 22000, L"Windows 11 Enterprise LTSC 2011"},
          Durum{L"Windows 100", 22000, L"Windows 110"}, Durum{L"", 26100, L""}}) {
        EXPECT_EQ(windows::urunAdiniDuzelt(d.ad, d.yapi), std::wstring(d.beklenen));
    }
}

} // namespace test_cihaz_bilgisi
