#pragma once

#include <QString>

namespace zarvo {

// What the manager reports of a task, in the order a task can pass through them.
enum class GorevDurumu {
    kuyrukta,
    calisiyor,
    tamamlandi,
    bulunamadi,
    basarisiz,
    iptal,
    denemeBekliyor,
    duraklatildi
};

QString gorevDurumuAdi(GorevDurumu durum);

// The titles of a task's desktop notification while it runs, once complete and after a failure,
// in the language of the moment the task was built; the body is the task's display name. A task
// without them shows no notification.
struct BildirimMetinleri {
    QString indiriliyor;
    QString indirildi;
    QString hata;
};

// One download handed to the manager. `ustVeri` travels back with every update, so the caller
// can match updates to its own records.
struct IndirmeGorevi {
    QString gorevKimligi;
    QString adres;
    QString dosyaAdi;
    QString klasor; // absolute folder of the final file
    QString gorunenAd;
    QString ustVeri;
    int yenidenDeneme = 2;
    bool duraklatilabilir = true;
    BildirimMetinleri bildirim;

    QString dosyaYolu() const;
};

} // namespace zarvo
