#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLineEdit>
#include <QTimer>
#include <optional>

class QScrollArea;

namespace zarvo {

class TekSatirEtiket;

// An on/off switch: a track that is the accent colour while on, with its knob at the trailing end.
// Space, Enter and a click toggle it; the light frame shows the focus.
class AnahtarDugmesi : public QAbstractButton {
    Q_OBJECT
public:
    explicit AnahtarDugmesi(QWidget* ust = nullptr);
    QSize sizeHint() const override { return {46, 28}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// A progress ring: an arc of the accent colour for a known fraction, else a quarter arc that
// turns while the ring is shown.
class IlerlemeHalkasi : public QWidget {
    Q_OBJECT
public:
    IlerlemeHalkasi(int boyut, qreal kalinlik, QWidget* ust = nullptr);

    // None: undetermined, the ring turns. A fraction is kept between 0 and 1.
    void oranAta(std::optional<qreal> oran);
    std::optional<qreal> oran() const { return _oran; }
    bool donuyor() const { return _zaman.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void _zamanlayiciyiAyarla();

    qreal _kalinlik;
    std::optional<qreal> _oran;
    QTimer _zaman;
    int _aci = 0;
};

// While `mesgul`, `dugme` shows a small turning ring in its icon's place (its label stays where it
// is); after that its own icon again.
void simgeYerindeDonen(QAbstractButton* dugme, bool mesgul);

// What every screen shows while it waits for its content: a turning ring of the accent colour,
// centred in the space it is given.
class BeklemeGorunumu : public QWidget {
    Q_OBJECT
public:
    explicit BeklemeGorunumu(QWidget* ust = nullptr);
    IlerlemeHalkasi* halka() const { return _halka; }

private:
    IlerlemeHalkasi* _halka;
};

// A rounded pill in one colour: a small dot, the text (semi-bold, one line, cut with an
// ellipsis), the colour at 12 % behind and at 35 % around.
class HapRozet : public QWidget {
    Q_OBJECT
public:
    HapRozet(const QString& metin, QColor renk, qreal yaziBoyutu = 12, QWidget* ust = nullptr);

    void metinAta(const QString& metin);
    void renkAta(QColor renk);
    QColor renk() const { return _renk; }
    TekSatirEtiket* etiket() const { return _etiket; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _renk;
    TekSatirEtiket* _etiket;
    QWidget* _nokta;
};

// A short code field (PINs): at most `enFazla` characters, no counter, optionally masked with
// "•" and optionally digits only. Enter gives returnPressed; the arrows Left and Right stay in
// the field.
class KodAlani : public QLineEdit {
    Q_OBJECT
public:
    struct Ayar {
        QString etiket; // shown while empty
        bool maskeli = true;
        bool yalnizRakam = true;
        int enFazla = 6;
    };
    explicit KodAlani(const Ayar& ayar, QWidget* ust = nullptr);
};

// A frameless scroll area whose content follows its width. It takes no focus itself: a Tab
// stop there would show no mark, and the focus moves among what it holds, each control scrolled
// into view as it takes the focus.
QScrollArea* kaydirmaAlani(QWidget* ust = nullptr);

} // namespace zarvo
