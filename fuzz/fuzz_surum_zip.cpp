// The update's version record (the bytes as JSON) and the zip name checks (the bytes as a package).
#include "app/veri/guncelleme_paketi.h"
#include "app/veri/surum_kaydi.h"
#include "fuzz/fuzz_ortak.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    const Json deger = Json::parse(veri, veri + boyut, nullptr, false);
    if (!deger.is_discarded()) {
        SurumKaydi::cozumle(deger);
    }
    static QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("paket.zip"));
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly) ||
        dosya.write(reinterpret_cast<const char*>(veri), qint64(boyut)) != qint64(boyut)) {
        fuzz::bozuk("the package file cannot be written");
    }
    dosya.close();
    try {
        zipAdlariniDenetle(yol);
    } catch (const MetinliHata&) {
    }
    return 0;
}
