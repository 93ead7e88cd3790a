#pragma once

#include <QWidget>

class QOpenGLWidget;

namespace zarvo {

class SayfaYigini;

// The view the app hands to the engine: its page stack fills it. It holds a hidden OpenGL view
// from the start: the first OpenGL view in a window that is already shown makes Qt re-create the
// window's native surface, so the player's video view, shown later, must not be the first one.
class KokGorunum : public QWidget {
    Q_OBJECT
public:
    explicit KokGorunum(QWidget* ust = nullptr);

    // The app's pages; the root puts its first screen at the bottom.
    SayfaYigini* yigin() const { return _yigin; }

private:
    SayfaYigini* _yigin;
    QOpenGLWidget* _glTutucu;
};

} // namespace zarvo
