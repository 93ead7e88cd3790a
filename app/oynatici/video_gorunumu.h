#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <memory>
#include <vector>

class QOpenGLTextureBlitter;
class QWindow;

struct mpv_handle;
struct mpv_render_context;

namespace zarvo {

struct MpvIslevleri;
class VideoCikisi;

// Draws the player's picture with the library's OpenGL render API. It redraws only when the
// library says a new frame is due, reports every swap, and makes no blocking request to the
// player while it draws. Moved to another parent of the same window it keeps its context; when
// its context goes anyway, the render context goes with it and is made again for the next one.
//
// The picture is drawn straight into a native window of its own above the view and swapped
// there, as a player on its own draws into its window: the window's composition, which would draw
// the picture a second time and blend the whole window's widgets over it for every frame, is left
// out. What lies over the view (a bar, a badge, a warning, a notice) is drawn over the picture in
// that window from its own rendering, taken again whenever the window composes (anything shown,
// hidden, moved or repainted). Without that window (not exposed, no context) the picture is
// composed through the view as before. A grab of the view draws the current picture.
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
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void initializeGL() override;
    void paintGL() override;

private:
    static void _guncellemeGeldi(void* gorunum);
    void _kareGeldi();
    void _yolSec();
    void _ortuleriTopla();
    // A redraw that is not a new frame does not wait for a frame's time.
    void _dogrudanCiz(bool yeniKare);
    void _ortuleriCiz(QSize boyut, qreal oran);
    void _ciz(int cerceve, QSize boyut, bool yeniKare);
    void _dokulariBirak();
    void _birak();

    const MpvIslevleri* _mpv;
    // A widget over the picture as it was last drawn, where it lies in the view.
    struct Ortu {
        QRect alan;
        QImage resim;
    };

    mpv_handle* _tutamac;
    mpv_render_context* _cizim = nullptr;
    std::shared_ptr<VideoCikisi> _cikis;
    QMetaObject::Connection _baglamBaglantisi;
    QWindow* _pencere;
    QWidget* _pencereKabi;
    bool _dogrudan = false;
    bool _toplamaSirada = false;
    // Lowest first, as they are stacked; their textures are made again when they change.
    std::vector<Ortu> _ortuler;
    bool _ortulerDegisti = false;
    std::vector<unsigned> _dokular;
    std::unique_ptr<QOpenGLTextureBlitter> _kopyalayici;
};

} // namespace zarvo
