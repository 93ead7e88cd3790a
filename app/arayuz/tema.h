#pragma once

#include <QFont>
#include <QPalette>
#include <QRgb>
#include <QString>
#include <QStyle>
#include <optional>

class QAbstractButton;
class QFrame;
class QLabel;
class QWidget;

namespace zarvo {

// A font of `piksel` logical pixels; half pixels (12.5, 11.5) are kept through the point size.
QFont pikselYazisi(qreal piksel, QFont::Weight kalinlik = QFont::Normal);

// The app's palette. The theme sets some of these as its own entries; views use the rest, and the
// same values, directly.
namespace renk {
inline constexpr QRgb zemin = 0xFF080B12;        // screen background; text on filled buttons
inline constexpr QRgb yuzey = 0xFF0F131E;        // cards and panels
inline constexpr QRgb yuzeyUstu = 0xFF161B29;    // notices, chips, placeholders, boxes inside panels
inline constexpr QRgb cizgi = 0xFF232A3B;        // thin borders and outlines
inline constexpr QRgb yazi = 0xFFE9EDF5;         // main text; the focus frame
inline constexpr QRgb soluk = 0xFF95A1B8;        // secondary lines, tagline, imprint
inline constexpr QRgb vurgu = 0xFF38BDF8;        // filled and text buttons, progress, selection
inline constexpr QRgb ikinciVurgu = 0xFF8B5CF6;  // second accent
inline constexpr QRgb hata = 0xFFF87171;         // errors and failures
inline constexpr QRgb uyari = 0xFFFB923C;        // strips and badges that ask for attention
inline constexpr QRgb basari = 0xFF34D399;       // active, downloaded
inline constexpr QRgb cihazUyarisi = 0xFFE0B44A; // the device warning row
} // namespace renk

// A border drawn inside a control's edge.
struct Kenar {
    qreal kalinlik = 0;
    QRgb renk = 0;
    friend bool operator==(const Kenar&, const Kenar&) = default;
};

inline constexpr qreal odakCercevesiKalinligi = 3;
// The width of every vertical scroll bar (and height of a horizontal one), its margins included.
inline constexpr int kaydirmaCubuguKalinligi = 8;

// The side every kind of button gets: the 3 px light frame while the control has the focus,
// otherwise `taban` (none when not given). Hover, press and disabled states do not count.
std::optional<Kenar> _odakKenarligi(std::optional<Kenar> taban, QStyle::State durum);

// Text styles of the dark theme; every one draws in the main text colour.
enum class YaziStili {
    ekran,       // 36
    manset,      // 24
    baslik,      // 22
    baslikOrta,  // 16 medium
    baslikKucuk, // 14 medium
    govdeBuyuk,  // 16
    govde,       // 14, the application font
    govdeKucuk,  // 12
    etiket,      // 14 medium, buttons
    etiketKucuk  // 12 medium
};
QFont yaziTipi(YaziStili stil);

// The app's look: a palette over the platform's plain style, the base font and a style sheet with
// the control styles. Every screen inherits it from the application.
struct Tema {
    QString stilAdi;
    QPalette palet;
    QFont yazi;
    QString stilSayfasi;
    friend bool operator==(const Tema&, const Tema&) = default;
};

// A colour of the palette at `opaklik` (0 to 1) of its opacity.
inline QRgb opaklikla(QRgb renk, qreal opaklik) {
    return qRgba(qRed(renk), qGreen(renk), qBlue(renk), qRound(opaklik * 255));
}

// A colour of the palette as style sheets write it, at `opaklik` (0 to 1) of its opacity: style
// sheets take their colours from here, never typed.
QString renkCss(QRgb renk, qreal opaklik = 1);

// Builds the theme; every call gives a new, equal one.
Tema zarvoTemasi();

// Installs `tema` on the running application.
void temayiKur(const Tema& tema);

// Kinds of buttons. A QPushButton without a kind is outlined, a QToolButton is an icon button.
enum class DugmeTuru { dolu, cerceveli, metin, simge };
void dugmeTuruVer(QAbstractButton* dugme, DugmeTuru tur);

// An outlined button that asks for attention: accent text and a 1.4 px accent side (the focus
// frame still replaces the side while it has the focus).
void vurguluYap(QAbstractButton* dugme, bool vurgulu);

// Gives `cerceve` the card look: surface colour, rounded corners, thin outline.
void kartYap(QFrame* cerceve);

// Gives `gorunum`'s text the colour `renk`, on any background it is placed on.
void yaziRengiVer(QWidget* gorunum, QRgb renk);

// Muted text, plain, wrapping; `boyut` in pixels, fractions kept.
QLabel* solukYazi(const QString& metin, qreal boyut, QWidget* ust = nullptr);

} // namespace zarvo
