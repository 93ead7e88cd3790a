#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <optional>

class QPainter;

namespace zarvo {

// Paints the 3 px light focus frame inside `alan`, with rounded corners of `yaricap` (square
// when none). Views that draw their tiles themselves (item rows, drop-downs) use it too.
void odakCercevesiCiz(QPainter& boya, const QRectF& alan, std::optional<qreal> yaricap = std::nullopt);

// Wraps a tile or row and paints the 3 px light focus frame above it while its focus node holds
// the primary focus. Without a caller's node the wrapper is the node itself: it takes the focus,
// and a click or an activation key emits `clicked`. With a caller's node (a button inside the
// tile, say) the wrapper only watches it and leaves it to the caller.
class OdakKaplamasi : public QAbstractButton {
    Q_OBJECT
public:
    // `builder` receives the focus node in use and returns the view to wrap.
    using Kurucu = std::function<QWidget*(QWidget* dugum)>;

    explicit OdakKaplamasi(const Kurucu& builder, std::optional<qreal> borderRadius = std::nullopt,
                           QWidget* focusNode = nullptr, QWidget* ust = nullptr);
    ~OdakKaplamasi() override;

    QWidget* dugum() const { return _dugum; }
    bool odakta() const { return _odakta; }
    std::optional<qreal> borderRadius() const { return _borderRadius; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent*) override {}
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _degisti();

    std::optional<qreal> _borderRadius;
    QPointer<QWidget> _dugum;
    QWidget* _cerceve = nullptr;
    bool _odakta = false;
};

} // namespace zarvo
