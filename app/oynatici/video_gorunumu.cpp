#include "app/oynatici/video_gorunumu.h"

#include "app/oynatici/mpv_kitapligi.h"
#include "motor/eklenti_hizmetleri.h"

#include <QOpenGLContext>

namespace zarvo {

namespace {

std::shared_ptr<VideoCikisi>& videoCikisi() {
    static std::shared_ptr<VideoCikisi> cikis = std::make_shared<QtVideoCikisi>();
    return cikis;
}

void* glAdresi(void* cikis, const char* ad) {
    return static_cast<VideoCikisi*>(cikis)->glIslevi(ad);
}

} // namespace

void VideoGorunumu::cikisKur(std::shared_ptr<VideoCikisi> cikis) {
    videoCikisi() = cikis ? std::move(cikis) : std::make_shared<QtVideoCikisi>();
}

VideoGorunumu::VideoGorunumu(const MpvIslevleri* mpv, mpv_handle* tutamac, QWidget* ebeveyn)
    : QOpenGLWidget(ebeveyn), _mpv(mpv), _tutamac(tutamac) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (_cizim) {
            _mpv->render_context_report_swap(_cizim);
        }
    });
}

VideoGorunumu::~VideoGorunumu() {
    // The base class destroys the context after this destructor: its last signal must not reach
    // a view that is no longer one.
    disconnect(_baglamBaglantisi);
    _birak();
}

void VideoGorunumu::_birak() {
    if (!_cizim) {
        return;
    }
    makeCurrent();
    _mpv->render_context_free(_cizim);
    _cizim = nullptr;
    doneCurrent();
}

void VideoGorunumu::initializeGL() {
    if (!_tutamac || _cizim) {
        return;
    }
    // A context that goes (a move to another window) takes the render context with it first.
    _baglamBaglantisi = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &VideoGorunumu::_birak);
    // Held for the render context's life: a later change of service leaves this one in place.
    _cikis = videoCikisi();
    mpv_opengl_init_params gl{glAdresi, _cikis.get()};
    char api[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param parametreler[] = {
        {MPV_RENDER_PARAM_API_TYPE, api},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (_mpv->render_context_create(&_cizim, _tutamac, parametreler) < 0) {
        _cizim = nullptr;
        return;
    }
    _mpv->render_context_set_update_callback(_cizim, &VideoGorunumu::_guncellemeGeldi, this);
}

void VideoGorunumu::_guncellemeGeldi(void* gorunum) {
    // From one of the library's threads: the redraw is queued to the user-interface thread.
    QMetaObject::invokeMethod(static_cast<VideoGorunumu*>(gorunum), qOverload<>(&QWidget::update),
                              Qt::QueuedConnection);
}

void VideoGorunumu::paintGL() {
    if (!_cizim) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal oran = devicePixelRatioF();
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * oran), int(height() * oran), 0};
    int ters = 1;
    mpv_render_param parametreler[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &ters},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    _mpv->render_context_render(_cizim, parametreler);
}

} // namespace zarvo
