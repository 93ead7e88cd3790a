#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace zarvo {

// The bar at the top of a pushed page: the back control of the page stack and the title, with
// room for actions at the trailing end.
class SayfaCubugu : public QWidget {
    Q_OBJECT
public:
    explicit SayfaCubugu(QWidget* ust = nullptr);
    QLabel* baslik() const { return _baslik; }
    QHBoxLayout* islemler() const { return _islemler; }

protected:
    void changeEvent(QEvent* olay) override;

private:
    QToolButton* _geri;
    QLabel* _baslik;
    QHBoxLayout* _islemler;
};

} // namespace zarvo
