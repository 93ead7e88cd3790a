/*
 * Fills the device facts from the Windows reader, converting its wide strings to QString; the
 * reported display argument is ignored, since the reader finds the display itself.
 */
#include "platform/cihaz_bilgisi.h"
#include "platform/windows/cihaz_bilgileri.h"

namespace zarvo {

// Windows finds the first view's display itself.
CihazBilgisi cihazBilgisiOku(std::optional<QSize>) {
    const auto windows = windows::windowsBilgileriOku();
    CihazBilgisi bilgi;
    bilgi.urunAdi = QString::fromStdWString(windows.urunAdi);
    bilgi.gorunenSurum = QString::fromStdWString(windows.gorunenSurum);
    bilgi.yapi = qint64(windows.yapi);
    bilgi.makineKimligi = QString::fromStdWString(windows.makineKimligi);
    bilgi.cekirdek = int(windows.cekirdek);
    bilgi.bellekMb = qint64(windows.bellekMb);
    // A zero or negative width leaves the display unset.
    if (windows.ekranGenislik > 0) {
        bilgi.ekran = QSize(int(windows.ekranGenislik), int(windows.ekranYukseklik));
    }
    bilgi.uygulamaSurumu = QString::fromStdWString(windows.urunSurumu);
    return bilgi;
}

} // namespace zarvo
