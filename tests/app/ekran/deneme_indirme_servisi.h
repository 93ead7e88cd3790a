#pragma once

#include "app/icerik/indirme_servisi.h"
#include "platform/ag.h"
#include "platform/indirme_yoneticisi.h"
#include "tests/ortak/test_yardim.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

namespace zarvo::test {

// What the app's root gives the download service: a download manager and an HTTP client.
struct IndirmeOrtaklari {
    explicit IndirmeOrtaklari(const QString& klasor)
        : yonetici(QDir(klasor).filePath(QStringLiteral("yonetici")),
                   IndirmeServisi::klasoru(QDir(klasor).filePath(QStringLiteral("destek")))) {}
    AgIstemcisi istemci;
    IndirmeYoneticisi yonetici;
};

// The app's download service over `katalog`, with its manager in "yonetici" and its support
// folder "destek" under `klasor`, started and installed as the app's one while it lives. Dialogs
// still open go before it, as they may hold it.
class DenemeIndirmeServisi : private IndirmeOrtaklari, public IndirmeServisi {
public:
    DenemeIndirmeServisi(YerelKatalog& katalog, const QString& klasor)
        : IndirmeOrtaklari(klasor),
          IndirmeServisi(katalog, IndirmeOrtaklari::yonetici, IndirmeOrtaklari::istemci,
                         QDir(klasor).filePath(QStringLiteral("destek"))) {
        tamamla(baslat());
        ata(this);
    }
    ~DenemeIndirmeServisi() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w)) {
                delete w;
            }
        }
        ata(nullptr);
    }
};

} // namespace zarvo::test
