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

// Service of the player library's plug-in: where the player library the process runs on lives.
struct OynaticiKitapligi {
    QString yol;
};

// The player library by the name the dynamic loader finds: the library of the client API's major
// version the app is built with (its loader checks the two agree).
inline constexpr const char* oynaticiKitapligiAdi = "libmpv.so.2";

// Service of the video output plug-in: the OpenGL functions of the current context, through which
// the player's render API draws the picture into the video view; null for a function it lacks.
class VideoCikisi {
public:
    virtual ~VideoCikisi() = default;
    virtual void* glIslevi(const char* ad) = 0;
};

// The desktop's video output: Qt's current OpenGL context.
class QtVideoCikisi : public VideoCikisi {
public:
    void* glIslevi(const char* ad) override;
};

} // namespace zarvo
