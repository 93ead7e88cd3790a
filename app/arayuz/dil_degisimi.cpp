/*
 * Switches the running app's language. A chosen code, or else the device's first interface
 * language, is resolved to a locale that sets the dictionary, the default QLocale and the layout
 * direction. Qt's own qtbase translation is then swapped through a single translator kept for the
 * app's lifetime.
 */
#include "app/arayuz/dil_degisimi.h"

#include "app/dil/dil.h"
#include "app/dil/sozluk.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace zarvo {

namespace {

std::unique_ptr<QTranslator>& qtCevirisi() {
    // A function-local static, so the installed translator lives until the next call replaces it.
    static std::unique_ptr<QTranslator> ceviri;
    return ceviri;
}

QLocale yerelSec(const std::optional<QString>& secilen) {
    if (const auto dil = dilBul(secilen)) {
        return dil->yerel();
    }
    const QStringList cihaz = QLocale::system().uiLanguages();
    // An empty list of device languages is passed on as none.
    return cihazYereliniCozumle(cihaz.isEmpty() ? std::nullopt : std::optional<QString>(cihaz.first()));
}

} // namespace

bool sagdanSolaMi(const QString& kod) {
    return kod == QLatin1String("ar") || kod == QLatin1String("fa");
}

QLocale diliUygula(const std::optional<QString>& secilen) {
    const QLocale yerel = yerelSec(secilen);
    const QString kod = dilKodu(yerel.name());
    Sozluk::ata(lookupMetin(kod));
    QLocale::setDefault(yerel);
    QGuiApplication::setLayoutDirection(sagdanSolaMi(kod) ? Qt::RightToLeft : Qt::LeftToRight);

    // Removing and installing a translator each tell every widget; without either (English, or a
    // language Qt has no translation of) the widgets are told here.
    bool bildirildi = false;
    auto& ceviri = qtCevirisi();
    if (ceviri) {
        QCoreApplication::removeTranslator(ceviri.get());
        ceviri.reset();
        bildirildi = true;
    }
    auto yeni = std::make_unique<QTranslator>();
    // If loading or installing fails, the new translator is freed at the end of scope and none
    // stays installed.
    if (yeni->load(yerel, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(yeni.get())) {
        ceviri = std::move(yeni);
        bildirildi = true;
    }
    if (!bildirildi) {
        QEvent olay(QEvent::LanguageChange);
        // Sent at once to the application object, which hands the event to its widgets just as it
        // does after an installed translator.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &olay);
    }
    return yerel;
}

} // namespace zarvo
