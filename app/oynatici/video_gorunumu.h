#pragma once

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLTextureBlitter;
class QWindow;

struct mpv_handle;
struct mpv_render_context;

namespace zarvo {

struct MpvIslevleri;
class VideoCikisi;

// Draws the player's picture with the library's OpenGL render API, in an OpenGL context of its
// own, straight into a native window of its own that covers the view, and swaps there, as a
// player on its own draws into its window. The app's window is never composed through OpenGL:
// its first frame waits for no OpenGL driver, and the first view in a window already shown does
// not make Qt re-create that window's native window. It redraws only when the library says a new
// frame is due, reports every swap, and makes no blocking request to the player while it draws.
//
// What lies over the view (a bar, a badge, a warning, a notice) is drawn over the picture in that
// window from its own rendering: a widget's rendering is taken again when it paints, the list and
// places when any of them is shown, hidden, moved, resized or restacked, or the view's place in its
// window changes, and always before the next frame is drawn. Only what changed is uploaded again.
// A grab of the view, and a paint while that window is not on the screen, draw the current picture
// rendered off the screen.
class VideoGorunumu : public QWidget {
    Q_OBJECT

public:
    // `mpv` are the loaded library's functions, `tutamac` the player's handle (null: black). The
    // render context is made here, so the player can open a file at once.
    VideoGorunumu(const MpvIslevleri* mpv, mpv_handle* tutamac, QWidget* ebeveyn);
    ~VideoGorunumu() override;

    // The host's video output service, which every view draws through from then on; without
    // one, Qt's current context.
    static void cikisKur(std::shared_ptr<VideoCikisi> cikis);

    // Loads the OpenGL driver by making a context and letting it go, once, on the first thread
    // that calls (a caller meanwhile waits for it): called on a worker before the first view is
    // made, the user-interface thread does not wait for the driver.
    static void surucuyuYukle();

protected:
    bool event(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    static void _guncellemeGeldi(void* gorunum);
    bool _baglamiKur();
    void _kareGeldi();
    void _yolSec();
    // Watches `w` (and with `icindekiler` everything in it) for what changes what lies over the
    // picture.
    void _izle(QWidget* w, bool icindekiler);
    void _ustleriIzle();
    void _degisti(QWidget* w, QEvent::Type tur);
    void _toplamaIste();
    // Whether anything over the picture is other than it was drawn.
    bool _ortuleriTopla();
    // A redraw that is not a new frame does not wait for a frame's time.
    void _dogrudanCiz(bool yeniKare);
    QImage _ekranDisiResim(QSize boyut, qreal oran);
    void _ortuleriCiz(QSize boyut, qreal oran);
    void _ciz(unsigned cerceve, QSize boyut, bool yeniKare);
    void _dokulariBirak();

    const MpvIslevleri* _mpv;
    // A widget over the picture as it was last drawn, where it lies in the view, and its texture
    // (0 until uploaded).
    struct Ortu {
        QPointer<QWidget> widget;
        QRect alan;
        QImage resim;
        unsigned doku = 0;
        bool yuklenecek = true;
    };

    mpv_handle* _tutamac;
    // Made before the context, which may use it until it goes.
    std::unique_ptr<QOffscreenSurface> _yuzey;
    std::unique_ptr<QOpenGLContext> _baglam;
    mpv_render_context* _cizim = nullptr;
    std::shared_ptr<VideoCikisi> _cikis;
    QWindow* _pencere;
    QWidget* _pencereKabi;
    bool _dogrudan = false;
    bool _toplamaSirada = false;
    // Lowest first, as they are stacked.
    std::vector<Ortu> _ortuler;
    // Which widgets lie over the picture, or where, may have changed.
    bool _yerlerDegisti = true;
    // Widgets over the picture whose drawing changed since they were last rendered.
    QSet<QWidget*> _kirliler;
    // Rendering a widget sends it paint events that are no change of it.
    bool _ciziliyor = false;
    // Textures of widgets no longer over the picture, deleted when the context is next current.
    std::vector<unsigned> _atilanDokular;
    std::unique_ptr<QOpenGLTextureBlitter> _kopyalayici;
};

} // namespace zarvo
