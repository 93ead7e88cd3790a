/*
 * Merges two sources into one lifecycle state: the application's state changes and the minimising
 * or restoring of any top-level widget. Both sources go through `bildir`, which stores the state
 * and emits `degisti` only when it differs from the stored one. The filter is installed on the
 * application, so it sees the window-state events of every top-level widget.
 */
#include "app/oynatici/yasam_dongusu.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace zarvo {

UygulamaYasamDongusu& UygulamaYasamDongusu::su() {
    static auto* kaynak = new UygulamaYasamDongusu; // lives as long as the application
    return *kaynak;
}

// The instance is made on the first call to `su`. It is parented to the application and connected
// only if a QGuiApplication exists by then, so a call made earlier gets an instance that never
// follows the application.
UygulamaYasamDongusu::UygulamaYasamDongusu() : QObject(QCoreApplication::instance()) {
    if (auto* uygulama = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(uygulama, &QGuiApplication::applicationStateChanged, this,
                &UygulamaYasamDongusu::_uygulamaDurumu);
        uygulama->installEventFilter(this);
    }
}

void UygulamaYasamDongusu::bildir(YasamDurumu durum) {
    if (durum != _durum) {
        _durum = durum;
        emit degisti(durum);
    }
}

void UygulamaYasamDongusu::_uygulamaDurumu(Qt::ApplicationState durum) {
    switch (durum) {
    case Qt::ApplicationActive:
        bildir(YasamDurumu::resumed);
        break;
    case Qt::ApplicationInactive:
        // A minimised window already made the app paused.
        if (_durum != YasamDurumu::paused) {
            bildir(YasamDurumu::inactive);
        }
        break;
    // Hidden and suspended both count as paused.
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        bildir(YasamDurumu::paused);
        break;
    }
}

bool UygulamaYasamDongusu::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::WindowStateChange) {
        auto* pencere = qobject_cast<QWidget*>(nesne);
        if (pencere && pencere->isWindow()) {
            if (pencere->isMinimized()) {
                bildir(YasamDurumu::paused);
            } else if (_durum == YasamDurumu::paused) {
                bildir(QGuiApplication::applicationState() == Qt::ApplicationActive ? YasamDurumu::resumed
                                                                                    : YasamDurumu::inactive);
            }
        }
    }
    // The event is always passed on; the filter never consumes one.
    return QObject::eventFilter(nesne, olay);
}

} // namespace zarvo
