#pragma once

#include "motor/ikili_ulak.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace zarvo {

// What the engine gives the app's entry function: the app's end of the messenger, the place of
// its root view, its arguments, its asset folder and the services the host's plug-ins publish.
class UygulamaBaglami {
public:
    virtual ~UygulamaBaglami() = default;

    virtual IkiliUlak& ulak() = 0;
    // The root view fills the engine's view, which owns it; the first frame follows.
    virtual void kokGorunumuCalistir(QWidget* kok) = 0;
    virtual const std::vector<std::string>& argumanlar() const = 0;
    virtual QString varlikKlasoru() const = 0;
    // Runs when the engine stops, before the messenger and the root view go away.
    virtual void durunca(std::function<void()> is) = 0;

    // The service that the plug-in of that name published, or none.
    template <class T> std::shared_ptr<T> hizmet(const std::string& eklentiAdi) const {
        return std::static_pointer_cast<T>(_hizmet(eklentiAdi));
    }

protected:
    virtual std::shared_ptr<void> _hizmet(const std::string& eklentiAdi) const = 0;
};

// The app library exports this function with C linkage under the name below; the engine calls it
// once, from the event loop, after the host has registered its plug-ins and channels.
using UygulamaGirisi = void(UygulamaBaglami& baglam);
inline constexpr const char* uygulamaGirisSembolu = "zarvo_uygulama_girisi";

} // namespace zarvo
