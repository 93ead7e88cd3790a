#pragma once

#include <QString>
#include <exception>

namespace zarvo {

// Base of the typed errors the app throws. `metin()` is the text form that may be shown,
// reported or stored; it is built from the error's own fields, never from a library's
// error string (those can carry whole addresses with credentials).
class MetinliHata : public std::exception {
public:
    virtual QString metin() const = 0;
    const char* what() const noexcept override;

private:
    mutable QByteArray _what;
};

} // namespace zarvo
