#pragma once

#include "app/dil/uretilen/metin.h"
#include "platform/hata.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace zarvo {

// One interface language.
struct Dil {
    QString kod; // two-letter lower-case language code
    QString ad;  // the language's name in its own language

    // A locale that holds only the language code.
    QLocale yerel() const { return QLocale(kod); }
};

// The nineteen interface languages, in the order of the language dialog.
const QList<Dil>& diller();

// The entry whose code equals `kod` exactly (case-sensitive); none for none and any other text.
std::optional<Dil> dilBul(const std::optional<QString>& kod);

// The first two characters of `metin`, lower-cased, when they are a supported code; else none.
std::optional<QString> desteklenenDil(QStringView metin);

// The language subtag of a locale name ("pt-BR", "zh_Hant_TW", "mo") lower-cased, with a
// deprecated code replaced by its preferred value ("mo" gives "ro").
QString dilKodu(QStringView yerelAdi);

// The supported locales, one per entry of `diller` in its order.
QList<QLocale> desteklenenYereller();

// Picks the app's locale from the device's first preferred locale (none when the platform
// reports none): the first supported locale with the same language code, else English.
QLocale cihazYereliniCozumle(const std::optional<QString>& cihazYereli,
                             const QList<QLocale>& desteklenen = desteklenenYereller());

// A new catalog for the language of `yerelAdi`; throws DesteklenmeyenDilHatasi for any other.
std::shared_ptr<const Metin> lookupMetin(QStringView yerelAdi);

class DesteklenmeyenDilHatasi : public MetinliHata {
public:
    explicit DesteklenmeyenDilHatasi(QString yerelAdi) : _yerelAdi(std::move(yerelAdi)) {}
    QString metin() const override;

private:
    QString _yerelAdi;
};

} // namespace zarvo
