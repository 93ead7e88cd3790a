// The download manager's persisted task records: a damaged store never stops the manager.
#include "fuzz/fuzz_ortak.h"
#include "platform/indirme_yoneticisi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    static QTemporaryDir klasor;
    QFile dosya(QDir(klasor.path()).filePath(QStringLiteral("indirme_gorevleri.json")));
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        dosya.write(reinterpret_cast<const char*>(veri), qint64(boyut)) != qint64(boyut)) {
        fuzz::bozuk("the task store cannot be written");
    }
    dosya.close();
    // The downloads folder the seeds name; nothing is written there, as nothing is started.
    IndirmeYoneticisi yonetici(klasor.path(), QStringLiteral("/zarvo/indirilen"));
    for (const QString& kimlik : yonetici.kayitliGorevler()) {
        yonetici.kayit(kimlik);
    }
    return 0;
}
