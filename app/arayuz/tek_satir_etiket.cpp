/*
 * Provides two labels for outside text and a helper for leading-edge alignment. TekSatirEtiket
 * paints one line itself, elided to its current width, and reports its full width as its size
 * hint. SatirSinirliEtiket is a QLabel whose shown text is rebuilt by _satirlar whenever the text
 * or the width changes. _satirlar breaks the text with QTextLayout into at most _enCokSatir lines
 * and elides the last one. heightForWidth runs the same breaking, so the height the layout grants
 * matches the lines drawn. basaHizala attaches a child object that applies the leading alignment
 * again on each layout direction change.
 */
#include "app/arayuz/tek_satir_etiket.h"

#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

namespace zarvo {

TekSatirEtiket::TekSatirEtiket(QWidget* ust)
    : TekSatirEtiket({}, QFont(), QColor::fromRgba(renk::yazi), ust) {}

TekSatirEtiket::TekSatirEtiket(const QString& metin, const QFont& yazi, QColor renk, QWidget* ust)
    : QWidget(ust), _metin(metin), _renk(renk) {
    setFont(yazi);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TekSatirEtiket::metinAta(const QString& metin) {
    // The same text returns early and skips a relayout and repaint.
    if (metin == _metin) {
        return;
    }
    _metin = metin;
    updateGeometry();
    update();
}

void TekSatirEtiket::renkAta(QColor renk) {
    _renk = renk;
    update();
}

QString TekSatirEtiket::gorunenMetin() const {
    // Elision uses the current width, so the drawn text changes with every resize, not only with
    // metinAta.
    return fontMetrics().elidedText(_metin, Qt::ElideRight, width());
}

QSize TekSatirEtiket::sizeHint() const {
    const QFontMetrics olcu = fontMetrics();
    // One pixel beyond the advance keeps the last glyph from being elided by rounding at exactly
    // this width.
    return {olcu.horizontalAdvance(_metin) + 1, olcu.height()};
}

QSize TekSatirEtiket::minimumSizeHint() const {
    const QFontMetrics olcu = fontMetrics();
    // The minimum is the width of two ellipses, or the whole text if it is narrower: an advance of
    // 10 with an ellipsis of 8 gives min(11, 16) = 11.
    return {std::min(sizeHint().width(), olcu.horizontalAdvance(QStringLiteral("…")) * 2), olcu.height()};
}

void TekSatirEtiket::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setPen(_renk);
    // AlignLeading resolves by the widget's layout direction, so the line starts at the right in a
    // right-to-left layout.
    boya.drawText(rect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, gorunenMetin());
}

void TekSatirEtiket::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::FontChange) {
        // A new font changes the metrics that both size hints come from.
        updateGeometry();
    }
    QWidget::changeEvent(olay);
}

SatirSinirliEtiket::SatirSinirliEtiket(const QFont& yazi, QColor renk, QWidget* ust, int enCokSatir)
    : QLabel(ust), _enCokSatir(std::max(1, enCokSatir)) {
    setTextFormat(Qt::PlainText);
    setFont(yazi);
    yaziRengiVer(this, renk.rgba());
    // The width comes from the layout; the height follows the lines shown in it.
    QSizePolicy kural(QSizePolicy::Ignored, QSizePolicy::Fixed);
    kural.setHeightForWidth(true);
    setSizePolicy(kural);
    basaHizala(this, Qt::AlignTop);
}

void SatirSinirliEtiket::metinAta(const QString& metin) {
    _metin = metin;
    _sigdir();
}

void SatirSinirliEtiket::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    // A new width can break the text differently, so the shown lines are rebuilt after the base
    // class handles the resize.
    _sigdir();
}

int SatirSinirliEtiket::heightForWidth(int genislik) const {
    const QMargins kenar = contentsMargins();
    // The lines are broken at the content width, excluding the margins that contentsRect also
    // leaves out in _sigdir.
    const QStringList satirlar = _satirlar(genislik - kenar.left() - kenar.right());
    // The height the label draws these lines in; a line high also while empty.
    const QFontMetrics olcu = fontMetrics();
    const int yukseklik = olcu.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                            Qt::AlignLeft | Qt::AlignTop, satirlar.join(QLatin1Char('\n')))
                              .height();
    // The margins are added back, and an empty text still takes one line's height.
    return std::max(yukseklik, olcu.height()) + kenar.top() + kenar.bottom();
}

QStringList SatirSinirliEtiket::_satirlar(int genislik) const {
    // A width of 0 or below is treated as 1 pixel, so layout still runs and produces lines.
    genislik = std::max(1, genislik);
    QTextLayout dizgi(_metin, font());
    dizgi.beginLayout();
    QStringList satirlar;
    for (int satir = 0; satir < _enCokSatir; ++satir) {
        QTextLine s = dizgi.createLine();
        if (!s.isValid()) {
            break;
        }
        s.setLineWidth(genislik);
        // On the last allowed line, with text still beyond it, the rest of the text from this line
        // on is collapsed to single spaces and elided to the width. With two lines allowed and
        // text needing three, the second line shows the second and third elided together.
        if (satir == _enCokSatir - 1 && s.textStart() + s.textLength() < _metin.size()) {
            satirlar << fontMetrics().elidedText(_metin.mid(s.textStart()).simplified(), Qt::ElideRight,
                                                 genislik);
        } else {
            // trimmed drops the spaces left at a line's break.
            satirlar << _metin.mid(s.textStart(), s.textLength()).trimmed();
        }
    }
    dizgi.endLayout();
    return satirlar;
}

void SatirSinirliEtiket::_sigdir() {
    // The lines go to QLabel as one text joined by newlines; the label's own wrapping is not used.
    setText(_satirlar(contentsRect().width()).join(QLatin1Char('\n')));
}

namespace {

// Sets its label's alignment again when the layout's direction changes.
class BasaHizalayici : public QObject {
public:
    // Parented to the label, the helper is destroyed with it.
    BasaHizalayici(QLabel* etiket, Qt::Alignment dikey) : QObject(etiket), _etiket(etiket), _dikey(dikey) {
        etiket->installEventFilter(this);
        hizala();
    }
    void hizala() {
        // visualAlignment turns AlignLeft into an absolute left or right by the direction, so the
        // label no longer aligns by the text's own direction.
        _etiket->setAlignment(QStyle::visualAlignment(_etiket->layoutDirection(), Qt::AlignLeft | _dikey));
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (nesne == _etiket && olay->type() == QEvent::LayoutDirectionChange) {
            hizala();
        }
        // Returning false lets the label handle the direction change as usual.
        return false;
    }

private:
    QLabel* _etiket;
    Qt::Alignment _dikey;
};

} // namespace

void basaHizala(QLabel* etiket, Qt::Alignment dikey) {
    // Only the vertical bits of dikey are kept; each call adds another helper to the label.
    new BasaHizalayici(etiket, dikey & Qt::AlignVertical_Mask);
}

} // namespace zarvo
