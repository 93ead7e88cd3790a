#pragma once

#include "app/icerik/program.h"
#include "app/oynatici/bilgi_paneli.h"
#include "app/oynatici/oynatici_paneli.h"
#include "app/oynatici/tam_ekran_denetimleri.h"
#include "app/oynatici/yuvarlak_dugme.h"

#include <QDateTime>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

class QKeyEvent;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class QAbstractButton;

namespace zarvo {

class BosPanel;
class VideoAlani;

// The seek mark in the interface's language: "−10 s", "+10 s" (with the minus sign).
QString sarmaIsareti(int saniye);

// The position a seek by `saniye` goes to from `konum`, not below zero and, with a known
// duration, not beyond it.
double sarmaHedefi(double konum, double sure, int saniye);

// Whether a point of the video area lies where the controls take the pointer: the bottom 96 px,
// or the circular button's corner at the top right.
bool denetimBolgesi(QPointF nokta, QSize boyut, int sagBosluk = 0);

// The player panel's view: the empty player until an entry opens; then the video area (at
// 16 : 9 with the information pane under it, or alone filling the panel in full screen). The
// video area owns the panel's keys and pointer: taps, double taps, the seek and volume keys.
class OynaticiGorunumu : public PanelGorunumu {
    Q_OBJECT
public:
    explicit OynaticiGorunumu(OynaticiPaneli& panel);

    // The video area holds the picture.
    QWidget* goruntuYeri() const override;
    void goruntuAta(QWidget* goruntu) override;
    bool dugmelerOdakta() const override;

    VideoAlani* videoAlani() const { return _video; }
    QWidget* bilgiPaneli() const { return _bilgi; }
    BosPanel* bosPanel() const { return _bos; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void _yenile();
    void _yerlestir();

    OynaticiPaneli& _panel;
    VideoAlani* _video;
    BilgiPaneliGorunumu* _bilgi;
    BosPanel* _bos;
    bool _tamEkran = false;
};

// A player panel with this view, owned by `ebeveyn`.
OynaticiPaneli* oynaticiPaneliKur(OynaticiGirdileri girdiler, QWidget* ebeveyn, OynaticiDuzeni duzen = {});

// The video area: the picture and, over it, the spinner, the mark, the circular button, the
// warning or resume strip and, in full screen, the bar of controls.
class VideoAlani : public QWidget {
    Q_OBJECT
public:
    explicit VideoAlani(OynaticiPaneli& panel, QWidget* ust);
    ~VideoAlani() override;

    // The panel's video view, which fills the area.
    void goruntuAta(QWidget* goruntu);
    void yenile();

    // The input routines.
    void sar(int saniye);
    void oynatDuraklat();
    void sesiDegistir(int adim);
    bool tus(QKeyEvent* olay);

    QAbstractButton* yuvarlakDugme() const { return _yuvarlak; }
    // The bar of controls in full screen.
    QWidget* denetimler() const { return _denetimler; }
    QWidget* serit() const { return _serit; }
    // Whether the keyboard focus is on the circular button or inside the bar.
    bool dugmelerOdakta() const;
    // The controls Tab goes round in full screen, in focus order: those shown and enabled.
    std::vector<QWidget*> sekmeDuraklari() const;

protected:
    bool event(QEvent* olay) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    bool focusNextPrevChild(bool sonraki) override;

private:
    void _izle(QWidget* w);
    void _basildi(QPointF yer);
    void _birakildi(QPointF yer);
    void _ciftDokunus(QPointF yer);
    void _yerlestir();
    void _seridiKur();
    QCoro::Task<> _sar(int saniye);
    QCoro::Task<> _oynatDuraklat();
    QCoro::Task<> _sesiDegistir(int adim);
    void _altyaziyiAyarla();

    OynaticiPaneli& _panel;
    QPointer<QWidget> _goruntu;
    QWidget* _donen;
    QLabel* _isaret;
    YuvarlakDugme* _yuvarlak;
    TamEkranDenetimleri* _denetimler;
    QWidget* _serit = nullptr;
    enum class SeritTuru { yok, uyari, devam } _seritTuru = SeritTuru::yok;

    // Tap detection, on the monotonic clock.
    std::optional<QPointF> _basilanYer;
    std::optional<std::chrono::steady_clock::time_point> _basilanZaman;
    std::optional<std::chrono::steady_clock::time_point> _sonDokunus;
    QPointF _sonDokunusYeri;
    QTimer _dokunusZamanlayicisi;
    // The last pointer event handled: a copy climbing to the parents is the same event.
    std::tuple<int, quint64, QPointF> _sonOlay{};
    // Focus moves while the children go: the area no longer follows it then.
    QMetaObject::Connection _odakBaglantisi;
    // Whether the area was last laid out for full screen, and who had the focus before it.
    bool _tamEkranda = false;
    QPointer<QWidget> _tamEkranOncesiOdak;
    QString _altyaziPuntosu; // as last written to the player
    QString _altyaziBoslugu; // the same
};

} // namespace zarvo
