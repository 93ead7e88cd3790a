#pragma once

#include "app/arayuz/tema.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace zarvo {

// Aligns `etiket`'s text at the leading edge of the layout's direction (with `dikey` as the
// vertical alignment), again whenever the direction changes; once per label. A label on its own aligns plain
// text by the text's direction, so a Latin title would stand at the left of an Arabic screen.
void basaHizala(QLabel* etiket, Qt::Alignment dikey);

// Outside text on one line, as wide as it needs and cut with an ellipsis when the place is
// shorter. Plain text only; it reads in the layout's direction.
class TekSatirEtiket : public QWidget {
    Q_OBJECT
public:
    explicit TekSatirEtiket(QWidget* ust = nullptr);
    TekSatirEtiket(const QString& metin, const QFont& yazi, QColor renk, QWidget* ust = nullptr);

    const QString& metin() const { return _metin; }
    void metinAta(const QString& metin);
    QColor renk() const { return _renk; }
    void renkAta(QColor renk);
    // The text as drawn at the current width.
    QString gorunenMetin() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* olay) override;

private:
    QString _metin;
    QColor _renk;
};

// Outside text in at most `enCokSatir` lines of its width; what does not fit ends the last line
// with an ellipsis. As high as the lines it shows need as drawn; plain text only.
class SatirSinirliEtiket : public QLabel {
    Q_OBJECT
public:
    SatirSinirliEtiket(const QFont& yazi, QColor renk, QWidget* ust = nullptr, int enCokSatir = 2);

    const QString& metin() const { return _metin; }
    void metinAta(const QString& metin);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    // The lines shown at `genislik`: up to `_enCokSatir`, the last cut with an ellipsis when needed.
    QStringList _satirlar(int genislik) const;
    void _sigdir();

    QString _metin;
    int _enCokSatir;
};

} // namespace zarvo
