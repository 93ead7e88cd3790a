#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace zarvo {

// Scale to fit: lays `icerik` out at the available width (its width less `yanPay` on each side),
// never narrower than `enAzGenislik` nor than the content can be, at the height it needs there,
// and scales the whole of it down uniformly when the space is narrower or lower than that. Never
// enlarged, never scrolled; kept at the top centre.
class OlcekliKap : public QGraphicsView {
    Q_OBJECT
public:
    OlcekliKap(QWidget* icerik, int enAzGenislik, int yanPay = 0, QWidget* ust = nullptr);

    qreal olcek() const { return transform().m11(); }
    QWidget* icerik() const { return _icerik; }

    // Lays the content out again (after a change of what it holds, say), from now on never narrower
    // than `enAzGenislik`.
    void sigdir(int enAzGenislik);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void changeEvent(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _odakAlmayiAta();

    QWidget* _icerik;
    QGraphicsProxyWidget* _vekil;
    int _enAzGenislik;
    int _yanPay;
};

} // namespace zarvo
