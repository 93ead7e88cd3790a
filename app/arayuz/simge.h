#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace zarvo {

// Icons come from the Material Design icon font, embedded in the library, and are named by the
// font's ligature names: "live_tv", "movie", "settings", "info_outline", "translate" ...

// The icon font at `boyut` logical pixels.
QFont simgeYaziTipi(qreal boyut);

// The icon `ad` in `renk`, `boyut` by `boyut` logical pixels, drawn for the device pixel ratio
// `oran`.
QPixmap simgeResmi(const QString& ad, qreal boyut, QColor renk, qreal oran = 1.0);

// The icon `ad` for buttons and actions: drawn anew at whatever size they ask for; its disabled
// form is faded.
QIcon simge(const QString& ad, QColor renk);

// The name of the arrow that leads back: it points to the leading edge of the writing direction.
QString geriOkuAdi(Qt::LayoutDirection yon);

// An icon as a view of its own, `boyut` by `boyut`, for rows and cards.
class SimgeGorunumu : public QWidget {
    Q_OBJECT
public:
    SimgeGorunumu(const QString& ad, qreal boyut, QColor renk, QWidget* ust = nullptr);

    const QString& ad() const { return _ad; }
    QColor renk() const { return _renk; }
    qreal boyut() const { return _boyut; }
    void adAta(const QString& ad);
    void renkAta(QColor renk);
    void boyutAta(qreal boyut);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _ad;
    qreal _boyut;
    QColor _renk;
};

} // namespace zarvo
