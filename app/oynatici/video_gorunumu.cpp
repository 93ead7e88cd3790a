#include "app/oynatici/video_gorunumu.h"

#include "app/oynatici/mpv_kitapligi.h"
#include "motor/eklenti_hizmetleri.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTextureBlitter>
#include <QVBoxLayout>
#include <QWindow>

namespace zarvo {

namespace {

std::shared_ptr<VideoCikisi>& videoCikisi() {
    static std::shared_ptr<VideoCikisi> cikis = std::make_shared<QtVideoCikisi>();
    return cikis;
}

void* glAdresi(void* cikis, const char* ad) {
    return static_cast<VideoCikisi*>(cikis)->glIslevi(ad);
}

QRect penceredeAlani(const QWidget& w) {
    return QRect(w.mapTo(w.window(), QPoint()), w.size());
}

} // namespace

void VideoGorunumu::cikisKur(std::shared_ptr<VideoCikisi> cikis) {
    videoCikisi() = cikis ? std::move(cikis) : std::make_shared<QtVideoCikisi>();
}

VideoGorunumu::VideoGorunumu(const MpvIslevleri* mpv, mpv_handle* tutamac, QWidget* ebeveyn)
    : QOpenGLWidget(ebeveyn), _mpv(mpv), _tutamac(tutamac), _pencere(new QWindow) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The view's context draws into this window too: the same format.
    _pencere->setSurfaceType(QSurface::OpenGLSurface);
    _pencere->setFormat(format());
    // Pointer events go through it to the widgets under it, as over the view itself.
    _pencere->setFlag(Qt::WindowTransparentForInput);
    _pencere->installEventFilter(this);
    _pencereKabi = QWidget::createWindowContainer(_pencere, this);
    _pencereKabi->setAttribute(Qt::WA_TransparentForMouseEvents);
    _pencereKabi->setFocusPolicy(Qt::NoFocus);
    _pencereKabi->hide();
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(_pencereKabi);

    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (_cizim && !_dogrudan) {
            _mpv->render_context_report_swap(_cizim);
        }
    });
    // The window composes whenever anything in it is shown, hidden, moved or repainted: what
    // lies over the picture is taken again then, from the event loop rather than inside Qt's
    // composition.
    connect(this, &QOpenGLWidget::aboutToCompose, this, [this] {
        if (!std::exchange(_toplamaSirada, true)) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    _toplamaSirada = false;
                    _yolSec();
                    if (_dogrudan) {
                        const bool vardi = !_ortuler.empty();
                        _ortuleriTopla();
                        // Not exposed yet, the window's first exposure draws them.
                        if ((vardi || !_ortuler.empty()) && _pencere->isExposed()) {
                            _dogrudanCiz(false);
                        }
                    }
                },
                Qt::QueuedConnection);
        }
    });
}

VideoGorunumu::~VideoGorunumu() {
    // The base class destroys the context after this destructor: its last signal must not reach
    // a view that is no longer one.
    disconnect(_baglamBaglantisi);
    _pencere->removeEventFilter(this);
    _birak();
}

void VideoGorunumu::_birak() {
    _dogrudan = false;
    _pencereKabi->hide();
    if (!_cizim) {
        return;
    }
    makeCurrent();
    _dokulariBirak();
    _kopyalayici.reset();
    _mpv->render_context_free(_cizim);
    _cizim = nullptr;
    doneCurrent();
}

void VideoGorunumu::_dokulariBirak() {
    if (!_dokular.empty()) {
        context()->functions()->glDeleteTextures(GLsizei(_dokular.size()), _dokular.data());
        _dokular.clear();
    }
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
    // From one of the library's threads: the frame is drawn on the user-interface thread.
    QMetaObject::invokeMethod(static_cast<VideoGorunumu*>(gorunum), &VideoGorunumu::_kareGeldi,
                              Qt::QueuedConnection);
}

void VideoGorunumu::_kareGeldi() {
    _yolSec();
    if (_dogrudan) {
        _dogrudanCiz(true);
    } else {
        update();
    }
}

void VideoGorunumu::_yolSec() {
    const bool dogrudan = _cizim && isVisible();
    if (dogrudan == _dogrudan) {
        return;
    }
    _dogrudan = dogrudan;
    _pencereKabi->setVisible(dogrudan);
    if (dogrudan) {
        _ortuleriTopla();
    } else {
        update();
    }
}

void VideoGorunumu::_ortuleriTopla() {
    const QRect alan = penceredeAlani(*this);
    const qreal oran = devicePixelRatioF();
    std::vector<Ortu> ortuler;
    const auto ekle = [&](QObject* nesne) {
        auto* w = qobject_cast<QWidget*>(nesne);
        if (!w || w == _pencereKabi || w->isWindow() || !w->isVisible()) {
            return;
        }
        const QRect yer = penceredeAlani(*w);
        if (!yer.intersects(alan)) {
            return;
        }
        QImage resim(w->size() * oran, QImage::Format_RGBA8888_Premultiplied);
        resim.setDevicePixelRatio(oran);
        resim.fill(Qt::transparent);
        w->render(&resim, QPoint(), QRegion(),
                  w->autoFillBackground() ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                                          : QWidget::RenderFlags(QWidget::DrawChildren));
        ortuler.push_back({yer.translated(-alan.topLeft()), std::move(resim)});
    };
    for (QObject* cocuk : children()) {
        ekle(cocuk);
    }
    // Widgets later among their parent's children are drawn above the ones before them, and a
    // parent's later children above everything inside the earlier ones.
    for (QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QObjectList& kardesler = w->parentWidget()->children();
        for (qsizetype i = kardesler.indexOf(w) + 1; i < kardesler.size(); ++i) {
            ekle(kardesler[i]);
        }
    }
    _ortuler = std::move(ortuler);
    _ortulerDegisti = true;
}

bool VideoGorunumu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _pencere && olay->type() == QEvent::Expose && _dogrudan) {
        _dogrudanCiz(false);
    }
    return QOpenGLWidget::eventFilter(nesne, olay);
}

void VideoGorunumu::_dogrudanCiz(bool yeniKare) {
    QOpenGLContext* baglam = context();
    if (!_cizim || !baglam || !_pencere->isExposed() || !baglam->makeCurrent(_pencere)) {
        update();
        return;
    }
    const qreal oran = _pencere->devicePixelRatio();
    const QSize boyut = _pencere->size() * oran;
    _ciz(int(baglam->defaultFramebufferObject()), boyut, yeniKare);
    if (!_ortuler.empty()) {
        _ortuleriCiz(boyut, oran);
    }
    baglam->swapBuffers(_pencere);
    _mpv->render_context_report_swap(_cizim);
    baglam->doneCurrent();
}

void VideoGorunumu::_ortuleriCiz(QSize boyut, qreal oran) {
    QOpenGLFunctions* gl = context()->functions();
    if (!_kopyalayici) {
        _kopyalayici = std::make_unique<QOpenGLTextureBlitter>();
        if (!_kopyalayici->create()) {
            _kopyalayici.reset();
            return;
        }
    }
    if (std::exchange(_ortulerDegisti, false)) {
        _dokulariBirak();
        _dokular.resize(_ortuler.size());
        gl->glGenTextures(GLsizei(_dokular.size()), _dokular.data());
        // The player's drawing leaves its own upload settings behind.
        gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        for (size_t i = 0; i < _ortuler.size(); ++i) {
            const QImage& resim = _ortuler[i].resim;
            gl->glBindTexture(GL_TEXTURE_2D, _dokular[i]);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, resim.width(), resim.height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, resim.constBits());
        }
    }
    gl->glViewport(0, 0, boyut.width(), boyut.height());
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glEnable(GL_BLEND);
    // The widgets' rendering holds premultiplied colours.
    gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _kopyalayici->bind();
    const QRect tum(QPoint(), boyut);
    for (size_t i = 0; i < _ortuler.size(); ++i) {
        const QRect& alan = _ortuler[i].alan;
        const QRectF hedef(QPointF(alan.topLeft()) * oran, QSizeF(alan.size()) * oran);
        _kopyalayici->blit(_dokular[i], QOpenGLTextureBlitter::targetTransform(hedef, tum),
                           QOpenGLTextureBlitter::OriginTopLeft);
    }
    _kopyalayici->release();
    gl->glDisable(GL_BLEND);
}

void VideoGorunumu::_ciz(int cerceve, QSize boyut, bool yeniKare) {
    mpv_opengl_fbo fbo{cerceve, boyut.width(), boyut.height(), 0};
    int ters = 1;
    int bekle = yeniKare ? 1 : 0;
    mpv_render_param parametreler[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &ters},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &bekle},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    _mpv->render_context_render(_cizim, parametreler);
}

void VideoGorunumu::paintGL() {
    if (!_cizim) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    _ciz(int(defaultFramebufferObject()), size() * devicePixelRatioF(), true);
}

} // namespace zarvo
