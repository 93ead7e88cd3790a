#include "app/oynatici/video_gorunumu.h"

#include "app/oynatici/mpv_kitapligi.h"
#include "motor/eklenti_hizmetleri.h"

#include <QBackingStore>
#include <QChildEvent>
#include <QCoreApplication>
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
#include <algorithm>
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
    _ustleriIzle();
}

VideoGorunumu::~VideoGorunumu() {
    _pencere->removeEventFilter(this);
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

void VideoGorunumu::_izle(QWidget* w, bool icindekiler) {
    if (w == _pencereKabi) {
        return;
    }
    // Installed once however often: Qt moves a filter installed again to the front.
    w->installEventFilter(this);
    if (!icindekiler) {
        return;
    }
    for (QObject* cocuk : w->children()) {
        if (auto* c = qobject_cast<QWidget*>(cocuk); c && !c->isWindow()) {
            _izle(c, true);
        }
    }
}

void VideoGorunumu::_ustleriIzle() {
    // The view's parents and every widget beside it on the way up: one of them raised, shown or
    // moved changes what lies over the picture. Those above it are watched whole as they are
    // taken.
    for (QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        _izle(w->parentWidget(), false);
        for (QObject* kardes : w->parentWidget()->children()) {
            if (auto* k = qobject_cast<QWidget*>(kardes); k && k != w && !k->isWindow()) {
                _izle(k, false);
            }
        }
    }
}

void VideoGorunumu::_dokulariBirak() {
    for (Ortu& ortu : _ortuler) {
        if (ortu.doku) {
            _atilanDokular.push_back(std::exchange(ortu.doku, 0));
        }
    }
    if (!_atilanDokular.empty()) {
        _baglam->functions()->glDeleteTextures(GLsizei(_atilanDokular.size()), _atilanDokular.data());
        _atilanDokular.clear();
    }
}

void VideoGorunumu::_guncellemeGeldi(void* gorunum) {
    // From one of the library's threads: the frame is drawn on the user-interface thread.
    QMetaObject::invokeMethod(static_cast<VideoGorunumu*>(gorunum), &VideoGorunumu::_kareGeldi,
                              Qt::QueuedConnection);
}

void VideoGorunumu::_kareGeldi() {
    _yolSec();
    if (!_dogrudan) {
        update();
        return;
    }
    // A repaint of the window still waiting is done first, so that this frame goes to the display
    // with the widgets as they are now, and the window beside the picture is drawn as it is now.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    if (_yerlerDegisti || !_kirliler.isEmpty()) {
        _ortuleriTopla();
    }
    _dogrudanCiz(true);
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

void VideoGorunumu::_toplamaIste() {
    if (!_cizim || std::exchange(_toplamaSirada, true)) {
        return;
    }
    // Once the change is done (a widget shown with its children, a layout applied): the next frame
    // takes it too, should it come first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            _toplamaSirada = false;
            _yolSec();
            if (_dogrudan && (_yerlerDegisti || !_kirliler.isEmpty()) && _ortuleriTopla() &&
                _pencere->isExposed()) {
                // Not exposed yet, the window's first exposure draws them.
                _dogrudanCiz(false);
            }
        },
        Qt::QueuedConnection);
}

bool VideoGorunumu::_ortuleriTopla() {
    const QRect alan = penceredeAlani(*this);
    const qreal oran = devicePixelRatioF();
    std::vector<Ortu> ortuler;
    bool degisti = false;
    const auto ekle = [&](QObject* nesne) {
        auto* w = qobject_cast<QWidget*>(nesne);
        if (!w || w == _pencereKabi || w->isWindow()) {
            return;
        }
        // Watched while hidden or elsewhere too: it may come over the picture.
        _izle(w, true);
        if (!w->isVisible()) {
            return;
        }
        const QRect yer = penceredeAlani(*w);
        if (!yer.intersects(alan)) {
            return;
        }
        const auto onceki =
            std::find_if(_ortuler.begin(), _ortuler.end(), [w](const Ortu& o) { return o.widget == w; });
        Ortu ortu;
        if (onceki != _ortuler.end()) {
            ortu = std::move(*onceki);
            onceki->widget = nullptr;
            onceki->doku = 0;
        }
        const QRect yeri = yer.translated(-alan.topLeft());
        degisti = degisti || onceki == _ortuler.end() || ortu.alan != yeri;
        if (onceki == _ortuler.end() || _kirliler.contains(w) || ortu.resim.size() != w->size() * oran) {
            QImage resim(w->size() * oran, QImage::Format_RGBA8888_Premultiplied);
            resim.setDevicePixelRatio(oran);
            resim.fill(Qt::transparent);
            _ciziliyor = true;
            w->render(&resim, QPoint(), QRegion(),
                      w->autoFillBackground() ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                                              : QWidget::RenderFlags(QWidget::DrawChildren));
            _ciziliyor = false;
            ortu.resim = std::move(resim);
            ortu.yuklenecek = true;
            degisti = true;
        }
        ortu.widget = w;
        ortu.alan = yeri;
        ortuler.push_back(std::move(ortu));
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
    // What went keeps its texture only until the context is next current.
    for (Ortu& giden : _ortuler) {
        if (giden.widget || giden.doku) {
            if (giden.doku) {
                _atilanDokular.push_back(giden.doku);
            }
            degisti = true;
        }
    }
    _ortuler = std::move(ortuler);
    _kirliler.clear();
    _yerlerDegisti = false;
    return degisti;
}

void VideoGorunumu::_degisti(QWidget* w, QEvent::Type tur) {
    // The widget over the picture that holds `w`: its rendering changes.
    QWidget* ust = w;
    while (ust && ust->parentWidget() && ust->parentWidget() != this &&
           !ust->parentWidget()->isAncestorOf(this)) {
        ust = ust->parentWidget();
    }
    const bool kendisi = ust == w;
    if (tur != QEvent::Paint) {
        _yerlerDegisti = true;
    }
    // Its moving changes only where it is drawn.
    if (ust && ust != this && !ust->isAncestorOf(this) && !(kendisi && tur == QEvent::Move)) {
        _kirliler.insert(ust);
    }
    _toplamaIste();
}

bool VideoGorunumu::event(QEvent* olay) {
    const bool sonuc = QWidget::event(olay);
    switch (olay->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
        // Its window, or the widgets beside it, may be others now.
        _ustleriIzle();
        _yerlerDegisti = true;
        _yolSec();
        _toplamaIste();
        break;
    case QEvent::Hide:
        _yolSec();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        _yerlerDegisti = true;
        _toplamaIste();
        break;
    default:
        break;
    }
    return sonuc;
}

bool VideoGorunumu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _pencere) {
        if (olay->type() == QEvent::Expose && _dogrudan) {
            // A new size is drawn with the widgets where they are now.
            QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
            if (_yerlerDegisti || !_kirliler.isEmpty()) {
                _ortuleriTopla();
            }
            _dogrudanCiz(false);
        }
        return false;
    }
    if (_ciziliyor || !_cizim) {
        return false;
    }
    switch (olay->type()) {
    case QEvent::ChildAdded:
        // A new widget beside the view is watched as the widgets over the picture are next taken.
        if (auto* cocuk = qobject_cast<QWidget*>(static_cast<QChildEvent*>(olay)->child());
            cocuk && !cocuk->isWindow() && nesne != this &&
            !static_cast<QWidget*>(nesne)->isAncestorOf(this)) {
            _izle(cocuk, true);
        }
        [[fallthrough]];
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
    case QEvent::ChildRemoved:
        if (auto* w = qobject_cast<QWidget*>(nesne)) {
            _degisti(w, olay->type());
        }
        break;
    default:
        break;
    }
    return false;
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
    // The render API times its frames by the swaps it is told of: a redraw of the same frame is
    // none.
    if (yeniKare) {
        _mpv->render_context_report_swap(_cizim);
    }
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
    if (!_atilanDokular.empty()) {
        gl->glDeleteTextures(GLsizei(_atilanDokular.size()), _atilanDokular.data());
        _atilanDokular.clear();
    }
    bool ayarlandi = false;
    for (Ortu& ortu : _ortuler) {
        if (!ortu.yuklenecek) {
            continue;
        }
        if (!std::exchange(ayarlandi, true)) {
            // The player's drawing leaves its own upload settings behind.
            gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
            gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        if (!ortu.doku) {
            gl->glGenTextures(1, &ortu.doku);
            gl->glBindTexture(GL_TEXTURE_2D, ortu.doku);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            gl->glBindTexture(GL_TEXTURE_2D, ortu.doku);
        }
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ortu.resim.width(), ortu.resim.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, ortu.resim.constBits());
        ortu.yuklenecek = false;
    }
    gl->glViewport(0, 0, boyut.width(), boyut.height());
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glEnable(GL_BLEND);
    // The widgets' rendering holds premultiplied colours.
    gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _kopyalayici->bind();
    const QRect tum(QPoint(), boyut);
    for (const Ortu& ortu : _ortuler) {
        const QRectF hedef(QPointF(ortu.alan.topLeft()) * oran, QSizeF(ortu.alan.size()) * oran);
        _kopyalayici->blit(ortu.doku, QOpenGLTextureBlitter::targetTransform(hedef, tum),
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
