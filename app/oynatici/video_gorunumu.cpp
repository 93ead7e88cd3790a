#include "app/oynatici/video_gorunumu.h"

#include "app/oynatici/mpv_kitapligi.h"
#include "motor/eklenti_hizmetleri.h"

#include <QBackingStore>
#include <QEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLTextureBlitter>
#include <QPaintEngine>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>
#include <mutex>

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

void VideoGorunumu::surucuyuYukle() {
    // Once, so that Qt's OpenGL support for the display is set up by one thread only.
    static std::once_flag yuklendi;
    std::call_once(yuklendi, [] {
        QOpenGLContext baglam;
        baglam.create();
    });
}

VideoGorunumu::VideoGorunumu(const MpvIslevleri* mpv, mpv_handle* tutamac, QWidget* ebeveyn)
    : QWidget(ebeveyn), _mpv(mpv), _tutamac(tutamac), _pencere(new QWindow) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    _pencere->setSurfaceType(QSurface::OpenGLSurface);
    if (_tutamac && _baglamiKur()) {
        _pencere->setFormat(_baglam->format());
    }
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
    _pencereyiIzle();
}

VideoGorunumu::~VideoGorunumu() {
    _pencere->removeEventFilter(this);
    if (_izlenen) {
        _izlenen->removeEventFilter(this);
    }
    if (!_cizim) {
        return;
    }
    const bool guncel = _baglam->makeCurrent(_yuzey.get());
    if (guncel) {
        _dokulariBirak();
        _kopyalayici.reset();
    }
    _mpv->render_context_free(_cizim);
    if (guncel) {
        _baglam->doneCurrent();
    }
}

bool VideoGorunumu::_baglamiKur() {
    // Waits for the load a worker may have begun rather than loading the driver beside it.
    surucuyuYukle();
    auto baglam = std::make_unique<QOpenGLContext>();
    if (!baglam->create()) {
        return false;
    }
    // Where the context is made current while the picture's window is not on the screen.
    auto yuzey = std::make_unique<QOffscreenSurface>();
    yuzey->setFormat(baglam->format());
    yuzey->create();
    if (!yuzey->isValid() || !baglam->makeCurrent(yuzey.get())) {
        return false;
    }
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
        baglam->doneCurrent();
        return false;
    }
    _mpv->render_context_set_update_callback(_cizim, &VideoGorunumu::_guncellemeGeldi, this);
    baglam->doneCurrent();
    _yuzey = std::move(yuzey);
    _baglam = std::move(baglam);
    return true;
}

void VideoGorunumu::_pencereyiIzle() {
    QWidget* pencere = window();
    if (pencere == _izlenen) {
        return;
    }
    if (_izlenen) {
        _izlenen->removeEventFilter(this);
    }
    _izlenen = pencere;
    _izlenen->installEventFilter(this);
}

void VideoGorunumu::_dokulariBirak() {
    if (!_dokular.empty()) {
        _baglam->functions()->glDeleteTextures(GLsizei(_dokular.size()), _dokular.data());
        _dokular.clear();
    }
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

bool VideoGorunumu::event(QEvent* olay) {
    const bool sonuc = QWidget::event(olay);
    switch (olay->type()) {
    case QEvent::Show:
        _pencereyiIzle();
        _yolSec();
        break;
    case QEvent::Hide:
        _yolSec();
        break;
    case QEvent::ParentChange:
        _pencereyiIzle();
        break;
    default:
        break;
    }
    return sonuc;
}

bool VideoGorunumu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _pencere && olay->type() == QEvent::Expose && _dogrudan) {
        _dogrudanCiz(false);
    } else if (nesne == _izlenen && olay->type() == QEvent::UpdateRequest && _cizim &&
               !std::exchange(_toplamaSirada, true)) {
        // The window repaints whenever anything in it is shown, hidden, moved or repainted: what
        // lies over the picture is taken again once it has, from the event loop.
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
    return QWidget::eventFilter(nesne, olay);
}

void VideoGorunumu::_dogrudanCiz(bool yeniKare) {
    if (!_cizim || !_pencere->isExposed() || !_baglam->makeCurrent(_pencere)) {
        update();
        return;
    }
    const qreal oran = _pencere->devicePixelRatio();
    const QSize boyut = _pencere->size() * oran;
    _ciz(_baglam->defaultFramebufferObject(), boyut, yeniKare);
    if (!_ortuler.empty()) {
        _ortuleriCiz(boyut, oran);
    }
    _baglam->swapBuffers(_pencere);
    _mpv->render_context_report_swap(_cizim);
    _baglam->doneCurrent();
}

QImage VideoGorunumu::_ekranDisiResim(QSize boyut, qreal oran) {
    if (boyut.isEmpty() || !_baglam->makeCurrent(_yuzey.get())) {
        return {};
    }
    QImage resim;
    {
        QOpenGLFramebufferObject cerceve(boyut);
        if (cerceve.isValid()) {
            _ciz(cerceve.handle(), boyut, false);
            resim = cerceve.toImage().convertToFormat(QImage::Format_RGB32);
        }
    }
    _baglam->doneCurrent();
    resim.setDevicePixelRatio(oran);
    return resim;
}

void VideoGorunumu::paintEvent(QPaintEvent*) {
    QPainter boyaci(this);
    // A paint into the window's own drawing while the picture's window covers the view is never
    // seen; a grab, or a paint before that window is on the screen, shows the picture.
    QBackingStore* depo = backingStore();
    const bool ortulu = _dogrudan && _pencere->isExposed() && depo && boyaci.paintEngine() &&
                        boyaci.paintEngine()->paintDevice() == depo->paintDevice();
    if (_cizim && !ortulu) {
        const qreal oran = devicePixelRatioF();
        const QImage resim = _ekranDisiResim(size() * oran, oran);
        if (!resim.isNull()) {
            boyaci.drawImage(rect(), resim);
            return;
        }
    }
    boyaci.fillRect(rect(), Qt::black);
}

void VideoGorunumu::_ortuleriCiz(QSize boyut, qreal oran) {
    QOpenGLFunctions* gl = _baglam->functions();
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

void VideoGorunumu::_ciz(unsigned cerceve, QSize boyut, bool yeniKare) {
    mpv_opengl_fbo fbo{int(cerceve), boyut.width(), boyut.height(), 0};
    // The picture's top at the framebuffer's last row, as OpenGL and the image read back keep it.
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

} // namespace zarvo
