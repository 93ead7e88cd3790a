#pragma once

#include <QOpenGLWidget>
#include <memory>

struct mpv_handle;
struct mpv_render_context;

namespace zarvo {

struct MpvIslevleri;
class VideoCikisi;

// Draws the player's picture with the library's OpenGL render API. It redraws only when the
// library says a new frame is due, reports every swap, and makes no blocking request to the
// player while it draws. Moved to another parent of the same window it keeps its context; when
// its context goes anyway, the render context goes with it and is made again for the next one.
class VideoGorunumu : public QOpenGLWidget {
    Q_OBJECT

public:
    // `mpv` are the loaded library's functions, `tutamac` the player's handle (null: black).
    VideoGorunumu(const MpvIslevleri* mpv, mpv_handle* tutamac, QWidget* ebeveyn);
    ~VideoGorunumu() override;

    // The host's video output service, which every view draws through from then on; without
    // one, Qt's current context.
    static void cikisKur(std::shared_ptr<VideoCikisi> cikis);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    static void _guncellemeGeldi(void* gorunum);
    void _birak();

    const MpvIslevleri* _mpv;
    mpv_handle* _tutamac;
    mpv_render_context* _cizim = nullptr;
    std::shared_ptr<VideoCikisi> _cikis;
    QMetaObject::Connection _baglamBaglantisi;
};

} // namespace zarvo
