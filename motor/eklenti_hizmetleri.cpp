/*
 * Looks up OpenGL functions through the calling thread's current Qt context, returning null when
 * none is current.
 */
#include "motor/eklenti_hizmetleri.h"

#include <QOpenGLContext>

namespace zarvo {

void* QtVideoCikisi::glIslevi(const char* ad) {
    const auto baglam = QOpenGLContext::currentContext();
    return baglam ? reinterpret_cast<void*>(baglam->getProcAddress(ad)) : nullptr;
}

} // namespace zarvo
