/*
 * Builds the full-screen control bar over the video. `KonumCubugu` draws the panel's position as a
 * fraction of its duration; a press or drag holds its own fraction until release, and only then
 * asks the panel to seek. `TamEkranDenetimleri` lays the player's controls and the panel's buttons
 * out on one row or two, which `genisligeGore` chooses from the width the host gives it. `yenile`
 * runs on each play, position, duration and volume signal and refreshes the icons, the position
 * text and whether the seek bar shows.
 */
#include "app/oynatici/tam_ekran_denetimleri.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/ortak/cihaz_uyari.h"
#include "app/oynatici/gorunum_araclari.h"
#include "app/oynatici/oynatici.h"
#include "app/oynatici/oynatici_denetimleri.h"
#include "app/oynatici/oynatici_paneli.h"
#include "platform/gorev.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <optional>
#include <utility>

namespace zarvo {

namespace {

// The seek bar of the full-screen controls: a click or a drag seeks.
class KonumCubugu : public QWidget {
public:
    KonumCubugu(OynaticiPaneli& panel, QWidget* ust) : QWidget(ust), _panel(panel) {
        setObjectName(QStringLiteral("konumCubugu"));
        setFixedHeight(18);
        setCursor(Qt::PointingHandCursor);
        // The position comes with every frame: the bar is drawn again only when its mark moves.
        connect(&panel, &OynaticiPaneli::konumDegisti, this, [this] {
            // `_cizilenYer` is set in `paintEvent` and starts at -1, so the first report always
            // repaints. Later ones repaint only when the mark's pixel moves.
            if (_isaretYeri() != _cizilenYer) {
                update();
            }
        });
    }

protected:
    double _gosterilenOran() const {
        const double sure = std::chrono::duration<double>(_panel.sure()).count();
        const double konum = std::chrono::duration<double>(_panel.konum()).count();
        // A drag in progress wins over the panel's position. With no duration the fraction is 0.
        // For example, 30 s of 120 s gives 0.25, so the mark sits at pixel 100 on a 400 px bar.
        return std::clamp(_surukle ? *_surukle : (sure > 0 ? konum / sure : 0), 0.0, 1.0);
    }
    int _isaretYeri() const { return qRound(width() * _gosterilenOran()); }
    double _oran(QPointF p) const {
        // `std::max(1, width())` keeps a zero-width bar from dividing by zero. Right-to-left
        // layouts mirror the fraction: x = 50 on a 200 px bar gives 0.25, or 0.75 when mirrored.
        double x = std::clamp(p.x() / std::max(1, width()), 0.0, 1.0);
        return layoutDirection() == Qt::RightToLeft ? 1 - x : x;
    }
    // A press only starts the drag; nothing is sought until the button is released.
    void mousePressEvent(QMouseEvent* olay) override {
        if (olay->button() == Qt::LeftButton) {
            _surukle = _oran(olay->position());
            update();
        }
    }
    void mouseMoveEvent(QMouseEvent* olay) override {
        if (_surukle) {
            _surukle = _oran(olay->position());
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* olay) override {
        if (olay->button() != Qt::LeftButton || !_surukle) {
            return;
        }
        const double sure = std::chrono::duration<double>(_panel.sure()).count();
        // The drag is cleared before seeking, so the bar shows the panel's position again. A
        // release at 0.25 of 120 s seeks to 30 s.
        const double hedef = *std::exchange(_surukle, std::nullopt) * sure;
        if (sure > 0) {
            // The seek task is handed to `arkaPlandaCalistir` rather than awaited inside the event
            // handler.
            arkaPlandaCalistir(
                _panel.git(std::chrono::duration_cast<Sure>(std::chrono::duration<double>(hedef))));
        }
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter boya(this);
        boya.setRenderHint(QPainter::Antialiasing);
        // Painting is mirrored so that, right to left, the filled part grows from the right edge.
        if (layoutDirection() == Qt::RightToLeft) {
            boya.translate(width(), 0);
            boya.scale(-1, 1);
        }
        const double oran = _gosterilenOran();
        // Remembered so the `konumDegisti` handler can tell whether the mark has moved since this
        // paint.
        _cizilenYer = _isaretYeri();
        const QRectF cizgi(0, height() / 2.0 - 2, width(), 4);
        ilerlemeBoya(boya, cizgi, oran, rgba(renk::vurgu));
        boya.setBrush(Qt::white);
        boya.drawEllipse(QPointF(cizgi.width() * std::clamp(oran, 0.0, 1.0), height() / 2.0), 6, 6);
    }

private:
    OynaticiPaneli& _panel;
    std::optional<double> _surukle;
    int _cizilenYer = -1;
};

} // namespace

TamEkranDenetimleri::TamEkranDenetimleri(OynaticiPaneli& panel, std::function<void()> oynatDuraklat,
                                         QWidget* ust)
    : QWidget(ust), _panel(panel) {
    setObjectName(QStringLiteral("tamEkranDenetimleri"));
    auto* y = new QVBoxLayout(this);
    y->setContentsMargins(16, 14, 16, 8);
    y->setSpacing(2);
    _konum = new KonumCubugu(panel, this);
    y->addWidget(_konum);
    // The player's own controls on the left, the panel's on the right: on one row where both
    // fit whole, else the panel's on a row of their own under them.
    _satirlar = new QBoxLayout(QBoxLayout::LeftToRight);
    _satirlar->setSpacing(4);
    y->addLayout(_satirlar);
    auto* cubuk = satirYerlesimi(4);
    // Stretch factor 1 gives the player's controls the spare width of a shared row.
    _satirlar->addLayout(cubuk, 1);
    _sag = satirYerlesimi(4);
    _satirlar->addLayout(_sag);

    _oynat = new CubukDugmesi(QStringLiteral("pause"), this);
    _oynat->setObjectName(QStringLiteral("oynatDugmesi"));
    connect(_oynat, &QAbstractButton::clicked, this, std::move(oynatDuraklat));
    cubuk->addWidget(_oynat);
    _ses = new CubukDugmesi(QStringLiteral("volume_up"), this);
    _ses->setObjectName(QStringLiteral("sesDugmesi"));
    // The button toggles mute. Above zero, the level is remembered and set to 0; at zero, the
    // remembered level is restored, which starts at 100. An unknown level counts as 100. Example:
    // clicking at 70 gives 0, and clicking again gives 70.
    connect(_ses, &QAbstractButton::clicked, this, [this] {
        const double simdiki = _panel.oynatici().sesDuzeyi().value_or(100);
        const int hedef = simdiki > 0 ? 0 : int(_oncekiSes);
        if (simdiki > 0) {
            _oncekiSes = simdiki;
        }
        // The player and the level are passed as coroutine parameters rather than captured:
        // parameters are copied into the coroutine frame, while captures die with this temporary
        // lambda.
        arkaPlandaCalistir([](Oynatici& o, int h) -> QCoro::Task<> {
            co_await o.sesDuzeyiAta(h);
        }(_panel.oynatici(), hedef));
    });
    cubuk->addWidget(_ses);
    _yer = yazi(QString(), pikselYazisi(13, QFont::Medium), renk::yazi, this);
    _yer->setObjectName(QStringLiteral("konumYazisi"));
    cubuk->addWidget(_yer);
    cubuk->addSpacing(8);
    cubuk->addWidget(new CozunurlukRozeti(panel.oynatici(), this));
    cubuk->addSpacing(8);
    // Its full width while there is room; it gives way (its text cut) only when there is not.
    cubuk->addWidget(new CihazUyariSatiri(panel.girdiler().ortam.durum, true, this));
    cubuk->addStretch(1);
    // A leading stretch pushes the panel's buttons to the right end of their row.
    _sag->addStretch(1);
    _sag->addWidget(new SesIziDugmesi(panel.oynatici(), this));
    _sag->addWidget(new AltyaziIziDugmesi(panel.oynatici(), this));
    _sag->addWidget(new AltyaziBoyutuDugmesi(panel, this));
    _sag->addWidget(new EnBoyDugmesi(panel, this));
    _sag->addWidget(new BastanBaslatDugmesi(panel, this));

    auto& o = panel.oynatici();
    connect(&o, &Oynatici::oynamaDegisti, this, &TamEkranDenetimleri::yenile);
    connect(&panel, &OynaticiPaneli::konumDegisti, this, &TamEkranDenetimleri::yenile);
    connect(&o, &Oynatici::sureDegisti, this, &TamEkranDenetimleri::yenile);
    connect(&o, &Oynatici::sesDuzeyiDegisti, this, &TamEkranDenetimleri::yenile);
    yenile();
}

void TamEkranDenetimleri::genisligeGore(int genislik) {
    // Adds the size-hint widths of the row's items, skipping hidden widgets, plus one spacing
    // between each pair. For example, items of 30, 40 and 50 px with spacing 4 give 128.
    const auto genisligi = [](QLayout* satir) {
        int toplam = 0, adet = 0;
        for (int i = 0; i < satir->count(); ++i) {
            QLayoutItem* oge = satir->itemAt(i);
            if (oge->widget() && oge->widget()->isHidden()) {
                continue;
            }
            toplam += oge->spacerItem() ? oge->spacerItem()->sizeHint().width()
                                        : (oge->widget() ? oge->widget()->sizeHint().width() : 0);
            ++adet;
        }
        return toplam + std::max(0, adet - 1) * satir->spacing();
    };
    const QMargins k = layout()->contentsMargins();
    // Item 0 of `_satirlar` is the player's row. Both rows must fit beside each other, plus the
    // spacing between them.
    const int gereken = genisligi(_satirlar->itemAt(0)->layout()) + _satirlar->spacing() + genisligi(_sag);
    // The bar's side margins are taken off first. An 800 px width leaves 768 px for the controls.
    const auto yon =
        gereken <= genislik - k.left() - k.right() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is changed only when it differs, and `activate` applies the new layout at
    // once.
    if (_satirlar->direction() != yon) {
        _satirlar->setDirection(yon);
        layout()->activate();
    }
}

void TamEkranDenetimleri::yenile() {
    auto& o = _panel.oynatici();
    _oynat->ikonAta(o.oynuyor() ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    const double ses = o.sesDuzeyi().value_or(100);
    // Icons by level: at or below 0 muted, below 50 low, otherwise high.
    _ses->ikonAta(ses <= 0 ? QStringLiteral("volume_off")
                           : (ses < 50 ? QStringLiteral("volume_down") : QStringLiteral("volume_up")));
    // A live stream's position counts from wherever its server began (it can be below zero)
    // and its duration is only what is buffered: neither means anything to the viewer.
    const bool canli = _panel.tur() == OynatmaTuru::canli;
    const Sure konum = std::max(Sure{0}, _panel.konum());
    const Sure sure =
        std::chrono::duration_cast<Sure>(std::chrono::duration<double>(std::max(0.0, o.sure().value_or(0))));
    // Every frame brings a position; the bar repaints only when the text it shows changes.
    const QString yer = canli ? QString()
                              : (sure > Sure{0} ? sureYazisi(konum) + QStringLiteral(" / ") + sureYazisi(sure)
                                                : sureYazisi(konum));
    // Setting the text only when it differs avoids a relayout on every position report.
    if (yer != _yer->text()) {
        _yer->setText(yer);
    }
    _yer->setVisible(!canli);
    // The seek bar needs an open entry that is not live and has a known duration.
    _konum->setVisible(_panel.kanal() && !canli && sure > Sure{0});
}

void TamEkranDenetimleri::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    // Fades from transparent at the top to black with alpha 200 at the bottom, so the controls
    // read over any picture.
    QLinearGradient gecis(0, 0, 0, height());
    gecis.setColorAt(0, QColor(0, 0, 0, 0));
    gecis.setColorAt(1, QColor(0, 0, 0, 200));
    boya.fillRect(rect(), gecis);
}

} // namespace zarvo
