#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

namespace zarvo {

// Service of the URL launcher plug-in: opens an address in the default browser. Only http and
// https addresses are opened; false for any other or when the system refuses.
class UrlAcici {
public:
    virtual ~UrlAcici() = default;
    virtual bool ac(const QUrl& adres) = 0;
};

// Published by the host itself under `eklenti::ilkEkran`: the display that shows the app's first
// view, in physical pixels, for the device facts (off Windows the system cannot be asked for it).
struct IlkEkran {
    QSize fizikselPiksel;
};

// Service of the share plug-in: hands a text to the system (on the desktop, the clipboard).
class Paylasim {
public:
    virtual ~Paylasim() = default;
    virtual void metinPaylas(const QString& metin) = 0;
};

} // namespace zarvo
