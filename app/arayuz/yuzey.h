#pragma once

#include "app/arayuz/tema.h"

#include <QWidget>
#include <optional>

namespace zarvo {

// A rounded surface behind other views: a fill and an optional border drawn inside the edge.
// Chips, pills, framed corner buttons and panels stand on it.
class Yuzey : public QWidget {
    Q_OBJECT
public:
    Yuzey(QColor zemin, std::optional<Kenar> kenar, qreal yaricap, QWidget* ust = nullptr);

    void zeminAta(QColor zemin);
    void kenarAta(std::optional<Kenar> kenar);
    QColor zemin() const { return _zemin; }
    const std::optional<Kenar>& kenar() const { return _kenar; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _zemin;
    std::optional<Kenar> _kenar;
    qreal _yaricap;
};

} // namespace zarvo
