#pragma once

#include <QWidget>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;

namespace zarvo {

class CubukDugmesi;
class OynaticiPaneli;

// The bar of controls in full screen: the seek bar and under it play/pause, volume, the
// position, the resolution badge, the device warning, then the panel's track, size, fit and
// from-start buttons. `oynatDuraklat` is what its play button does.
class TamEkranDenetimleri : public QWidget {
public:
    TamEkranDenetimleri(OynaticiPaneli& panel, std::function<void()> oynatDuraklat, QWidget* ust);

    // One row or two for the width `genislik`: one while every control fits at its full size,
    // the device warning's text whole too.
    void genisligeGore(int genislik);
    void yenile();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    OynaticiPaneli& _panel;
    QWidget* _konum;
    QBoxLayout* _satirlar;
    QHBoxLayout* _sag;
    CubukDugmesi* _oynat;
    CubukDugmesi* _ses;
    QLabel* _yer;
    double _oncekiSes = 100;
};

} // namespace zarvo
