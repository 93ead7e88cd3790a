#include "app/kok_gorunum.h"

#include "app/arayuz/gezinme/sayfa_yigini.h"

#include <QOpenGLWidget>
#include <QVBoxLayout>

namespace zarvo {

KokGorunum::KokGorunum(QWidget* ust)
    : QWidget(ust), _yigin(new SayfaYigini(this)), _glTutucu(new QOpenGLWidget(this)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(_yigin);
    // Outside the layout and never shown: its presence alone gives the window an OpenGL surface.
    _glTutucu->setGeometry(0, 0, 1, 1);
    _glTutucu->hide();
}

} // namespace zarvo
