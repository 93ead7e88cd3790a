/*
 * Gives each task state the text name saved with tasks, and joins a task's folder and file name
 * into its path.
 */
#include "platform/indirme_gorevi.h"

#include <QDir>

namespace zarvo {

QString gorevDurumuAdi(GorevDurumu durum) {
    switch (durum) {
    case GorevDurumu::kuyrukta:
        return QStringLiteral("enqueued");
    case GorevDurumu::calisiyor:
        return QStringLiteral("running");
    case GorevDurumu::tamamlandi:
        return QStringLiteral("complete");
    case GorevDurumu::bulunamadi:
        return QStringLiteral("notFound");
    case GorevDurumu::basarisiz:
        return QStringLiteral("failed");
    case GorevDurumu::iptal:
        return QStringLiteral("canceled");
    case GorevDurumu::denemeBekliyor:
        return QStringLiteral("waitingToRetry");
    case GorevDurumu::duraklatildi:
        return QStringLiteral("paused");
    }
    // Reached only by a value outside the enum: an empty name.
    return {};
}

QString IndirmeGorevi::dosyaYolu() const {
    // An absolute dosyaAdi would come back unchanged from filePath.
    return QDir(klasor).filePath(dosyaAdi);
}

} // namespace zarvo
