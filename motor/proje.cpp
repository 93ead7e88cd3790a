/*
 * Derives an engine project's paths from a data folder and checks that they exist on disk.
 */
#include "motor/proje.h"

#include "motor/veri_klasoru.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {

MotorProjesi MotorProjesi::veriKlasorunden(const QString& veriKlasoru, std::vector<std::string> argumanlar) {
    QDir veri(veriKlasoru);
    MotorProjesi proje;
    proje.varlikKlasoru = veri.filePath(veri_klasoru::varlikKlasoru);
#ifdef Q_OS_WIN
    proje.icuVerisi = veri.filePath(veri_klasoru::icuVerisi);
#endif
    proje.uygulamaKodu = veri.filePath(veri_klasoru::uygulamaKodu);
    proje.argumanlar = std::move(argumanlar);
    return proje;
}

bool MotorProjesi::dosyalarTamam() const {
    // An empty ICU path passes, so outside Windows, where veriKlasorunden leaves it empty, only
    // the asset folder and the app code are checked.
    return QFileInfo(varlikKlasoru).isDir() && (icuVerisi.isEmpty() || QFileInfo(icuVerisi).isFile()) &&
           QFileInfo(uygulamaKodu).isFile();
}

} // namespace zarvo
