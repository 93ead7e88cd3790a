#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace zarvo {

// Whether the interface language of `kod` writes right to left (Arabic and Persian).
bool sagdanSolaMi(const QString& kod);

// Puts the app in the language `secilen` (a code of `diller`; none, or a code outside them,
// follows the device's language): the current texts, Qt's own translations, the layout
// direction and the default locale for numbers and sizes. Every widget then gets
// QEvent::LanguageChange and sets its texts again in its changeEvent. Returns the locale in use.
QLocale diliUygula(const std::optional<QString>& secilen);

} // namespace zarvo
