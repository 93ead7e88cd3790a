/*
 * Builds the information pane from the OynaticiPaneli's state: channel name and category, then the
 * catch-up strip, the programme on air with a progress bar, or a no-guide note, and then a window
 * of guide rows. yenile runs on a 30 s timer and on language or direction changes. It rebuilds
 * through _kur only when a signature of everything shown differs from the last one. The block
 * above the guide is a child placed over the top of the scroll area by _ustuYerlestir, with a
 * viewport margin under it, while the guide rows are the scrolled widget. The scroll position is
 * kept unless a different programme has come on air, which is then scrolled to the top.
 */
#include "app/oynatici/bilgi_paneli.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/oynatici/gorunum_araclari.h"
#include "app/oynatici/oynatici_paneli.h"
#include "platform/gorev.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace zarvo {

using namespace std::chrono_literals;

namespace {

// A thin progress bar in the accent colour.
class InceCubuk : public QWidget {
public:
    // The bar is always 3 px high; its width follows the layout.
    InceCubuk(double oran, QWidget* ust) : QWidget(ust), _oran(oran) { setFixedHeight(3); }
    double oran() const { return _oran; }

protected:
    // In right-to-left layouts the painter is mirrored horizontally, so ilerlemeBoya's drawing
    // comes out as a mirror image that follows the reading direction.
    void paintEvent(QPaintEvent*) override {
        QPainter boya(this);
        boya.setRenderHint(QPainter::Antialiasing);
        QRectF alan(rect());
        if (layoutDirection() == Qt::RightToLeft) {
            boya.translate(width(), 0);
            boya.scale(-1, 1);
        }
        ilerlemeBoya(boya, alan, _oran, rgba(renk::vurgu));
    }

private:
    double _oran;
};

constexpr std::size_t oncekiSatirlar = 3; // guide rows shown before the programme on air

} // namespace

// Example with 30 programmes and enFazla 20: if the focus is at 10, ilk is 7 and 20 rows are
// shown. If the focus is at 25, ilk would be 22 with only 8 rows left, so it moves back to 10.
// With every programme over, ilk is 10. A guide of 5 rows always gives (0, 5).
std::pair<std::size_t, std::size_t> akisPenceresi(const std::vector<Program>& akis, const QDateTime& simdi,
                                                  std::size_t enFazla) {
    if (akis.empty() || enFazla == 0) {
        return {0, 0};
    }
    // The programme on air, else the first that is still to end.
    std::size_t odak = akis.size();
    // Takes the first programme whose end lies after simdi; odak stays at size when every
    // programme has ended.
    for (std::size_t i = 0; i < akis.size(); ++i) {
        if (akis[i].bitis > simdi) {
            odak = i;
            break;
        }
    }
    std::size_t ilk;
    if (odak == akis.size()) {
        ilk = akis.size() > enFazla ? akis.size() - enFazla : 0;
    } else {
        ilk = odak > oncekiSatirlar ? odak - oncekiSatirlar : 0;
        // Near the end of the guide the window keeps its full length.
        if (akis.size() - ilk < enFazla) {
            ilk = akis.size() > enFazla ? akis.size() - enFazla : 0;
        }
    }
    return {ilk, std::min(enFazla, akis.size() - ilk)};
}

// The timer's first tick comes after 30 s; until yenile is called the pane has no content widget.
BilgiPaneliGorunumu::BilgiPaneliGorunumu(OynaticiPaneli& panel, QWidget* ust)
    : QScrollArea(ust), _panel(panel) {
    setObjectName(QStringLiteral("bilgiPaneli"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zeminVer(this, renk::yuzey);
    // The bar of the programme on air moves on.
    _saat.setInterval(30s);
    connect(&_saat, &QTimer::timeout, this, &BilgiPaneliGorunumu::yenile);
    _saat.start();
}

// Each item that changes the shown widgets goes into the signature. Progress is quantised to 1/200
// steps. For a 60-minute programme a step is 18 s, so a 30 s tick usually changes the signature
// and rebuilds the pane to move the bar.
void BilgiPaneliGorunumu::yenile() {
    const auto simdi = _panel.simdi();
    const auto suAnki = _panel.suAnki();
    QStringList imza;
    if (const auto& k = _panel.kanal()) {
        imza << k->kimlik() << k->ad() << k->kategori() << QString::number(k->arsivGun());
    }
    if (const auto& t = _panel.tekrarProgrami()) {
        imza << QStringLiteral("t") << t->baslik << t->baslangic.toString(Qt::ISODate);
    }
    if (suAnki) {
        imza << QStringLiteral("s") << suAnki->baslik << suAnki->baslangic.toString(Qt::ISODate)
             << QString::number(int(suAnki->ilerleme(simdi) * 200));
    }
    const auto& akis = _panel.akis();
    const auto [ilk, sayi] = akisPenceresi(akis, simdi);
    imza << QString::number(akis.size()) << QString::number(ilk);
    for (std::size_t i = ilk; i < ilk + sayi; ++i) {
        imza << akis[i].baslik << QString::number(_panel.tekrarIzlenebilir(akis[i]))
             << QString::number(akis[i].suAndaMi(simdi));
    }
    imza << QString::number(int(layoutDirection()));
    // A missing content widget forces a build even when the signature is equal.
    if (imza == _imza && widget()) {
        return;
    }
    _imza = imza;
    _kur(suAnki, ilk, sayi, simdi);
}

void BilgiPaneliGorunumu::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange || olay->type() == QEvent::LayoutDirectionChange) {
        // Clearing the signature forces a rebuild: translated texts are not part of the signature.
        _imza.clear();
        yenile();
    }
    QScrollArea::changeEvent(olay);
}

void BilgiPaneliGorunumu::resizeEvent(QResizeEvent* olay) {
    _ustuYerlestir();
    QScrollArea::resizeEvent(olay);
}

// The block's height is its layout's height for the current width, because wrapped titles grow
// when narrow, capped at the pane's height. The top viewport margin of the same size pushes the
// guide below it. That is why this also runs on every resize.
void BilgiPaneliGorunumu::_ustuYerlestir() {
    if (!_ust) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int genislik = width();
    const QLayout* y = _ust->layout();
    const int h = std::min(height(), y->hasHeightForWidth() ? y->totalHeightForWidth(genislik)
                                                            : y->totalSizeHint().height());
    _ust->setGeometry(0, 0, genislik, h);
    setViewportMargins(0, h, 0, 0);
}

void BilgiPaneliGorunumu::_kur(const std::optional<Program>& suAnki, std::size_t ilk, std::size_t sayi,
                               const QDateTime& simdi) {
    const auto metin = Sozluk::su();
    // The old top block is a direct child of the scroll area, not of the content, so it has to be
    // deleted here. The old content is deleted by setWidget.
    delete std::exchange(_ust, nullptr);
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("bilgiIcerigi"));
    zeminVer(icerik, renk::yuzey);
    auto* y = new QVBoxLayout(icerik);
    y->setContentsMargins(16, 4, 16, 16);
    y->setSpacing(6);
    y->setAlignment(Qt::AlignTop);
    const auto& kanal = _panel.kanal();
    // Without a channel the pane keeps only an empty content widget, and _ustuYerlestir clears the
    // margin because _ust is null.
    if (!kanal) {
        setWidget(icerik);
        _ustuYerlestir();
        return;
    }
    auto* ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("bilgiUstu"));
    zeminVer(ust, renk::yuzey);
    auto* u = new QVBoxLayout(ust);
    u->setContentsMargins(16, 14, 16, 6);
    u->setSpacing(6);
    u->setAlignment(Qt::AlignTop);
    auto* ad = yazi(kanal->ad(), pikselYazisi(18, QFont::Bold), renk::yazi, ust, 2);
    ad->setObjectName(QStringLiteral("kanalAdi"));
    u->addWidget(ad);
    if (!kanal->kategori().isEmpty()) {
        auto* kategori = new TekSatirEtiket(kanal->kategori(), pikselYazisi(13), rgba(renk::soluk), ust);
        kategori->setObjectName(QStringLiteral("kategori"));
        u->addWidget(kategori);
    }
    u->addSpacing(6);
    // The catch-up strip takes precedence over the programme on air, and that over the no-guide
    // note.
    if (const auto& tekrar = _panel.tekrarProgrami()) {
        u->addWidget(_tekrarSeridi(*tekrar, ust));
    } else if (suAnki) {
        u->addWidget(_suAnkiProgram(*suAnki, simdi, ust));
    } else {
        auto* yok = yazi(metin->yayinAkisiYok(), pikselYazisi(13), renk::soluk, ust);
        yok->setObjectName(QStringLiteral("yayinAkisiYok"));
        u->addWidget(yok);
    }
    const auto& akis = _panel.akis();
    QWidget* yayindaki = nullptr;
    // A guide of a single programme gets no rows: that programme is already shown in the block
    // above.
    if (akis.size() > 1) {
        // The title goes with the rows before the one on air, above the top of the guide.
        auto* baslik = yazi(metin->yayinAkisi(), pikselYazisi(12, QFont::DemiBold), renk::soluk, icerik);
        baslik->setObjectName(QStringLiteral("yayinAkisiBasligi"));
        y->addWidget(baslik);
        for (std::size_t i = ilk; i < ilk + sayi; ++i) {
            auto* satir = _akisSatiri(akis[i], simdi, icerik);
            // Only the first on-air row in the window is remembered, as the scroll target.
            if (!yayindaki && akis[i].suAndaMi(simdi)) {
                yayindaki = satir;
            }
            y->addWidget(satir);
        }
    }
    // The offset is read before the content is replaced, so it can be restored afterwards.
    const int kaydirma = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    _ust = ust;
    _ust->show();
    _ustuYerlestir();
    setWidget(icerik);
    // The programme on air comes to the top of the guide, right below the programme block, when
    // it is a new one; otherwise the guide stays where the user left it.
    const QString odak =
        yayindaki && suAnki ? kanal->kimlik() + suAnki->baslangic.toString(Qt::ISODate) : QString();
    if (odak.isEmpty() || odak == _odak) {
        verticalScrollBar()->setValue(kaydirma);
        return;
    }
    _odak = odak;
    // The content is sized and its layout activated right away, so the row's y is final. The range
    // is set by hand because setValue clamps to the scroll bar's range, which would otherwise not
    // yet reflect the new content.
    const int genislik = viewport()->width();
    icerik->resize(genislik, std::max(viewport()->height(), icerik->hasHeightForWidth()
                                                                ? icerik->heightForWidth(genislik)
                                                                : icerik->sizeHint().height()));
    icerik->layout()->activate();
    verticalScrollBar()->setRange(0, std::max(0, icerik->height() - viewport()->height()));
    verticalScrollBar()->setValue(yayindaki->y());
}

// sutun is an out parameter set to the block's column, so callers can add widgets under the title;
// the final 2 lets the title wrap to two lines.
QWidget* BilgiPaneliGorunumu::_programBlogu(const QString& ad, int aralik, const QString& simgeAdi, QRgb renk,
                                            const QString& ustSatir, const Program& p, QWidget* ust,
                                            QVBoxLayout*& sutun) {
    auto* blok = new QWidget(ust);
    blok->setObjectName(ad);
    sutun = new QVBoxLayout(blok);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(aralik);
    auto* ust1 = satirYerlesimi(6);
    ust1->addWidget(new SimgeGorunumu(simgeAdi, 18, rgba(renk), blok));
    ust1->addWidget(yazi(ustSatir, pikselYazisi(13, QFont::Medium), renk, blok));
    ust1->addStretch();
    sutun->addLayout(ust1);
    sutun->addWidget(yazi(p.baslik, pikselYazisi(15, QFont::Bold), renk::yazi, blok, 2));
    return blok;
}

QWidget* BilgiPaneliGorunumu::_suAnkiProgram(const Program& p, const QDateTime& simdi, QWidget* ust) {
    QVBoxLayout* y;
    QWidget* blok =
        _programBlogu(QStringLiteral("suAnkiProgram"), 4, QStringLiteral("sensors"), renk::vurgu,
                      saatYazisi(p.baslangic) + QStringLiteral(" – ") + saatYazisi(p.bitis), p, ust, y);
    // The bar's fill comes from the programme's progress at simdi, taken once per build.
    y->addWidget(new InceCubuk(p.ilerleme(simdi), blok));
    return blok;
}

QWidget* BilgiPaneliGorunumu::_tekrarSeridi(const Program& p, QWidget* ust) {
    const auto metin = Sozluk::su();
    QVBoxLayout* y;
    QWidget* blok = _programBlogu(QStringLiteral("tekrarSeridi"), 6, QStringLiteral("history"), renk::uyari,
                                  metin->tekrarSaat(saatYazisi(p.baslangic)), p, ust, y);
    auto* dugme =
        new QPushButton(simge(QStringLiteral("sensors"), rgba(renk::vurgu)), metin->canliyaDon(), blok);
    dugme->setObjectName(QStringLiteral("canliyaDon"));
    dugme->setFocusPolicy(Qt::TabFocus);
    dugmeTuruVer(dugme, DugmeTuru::cerceveli);
    // The button runs canliyaDon as a background task and does not wait for it.
    connect(dugme, &QAbstractButton::clicked, this, [this] { arkaPlandaCalistir(_panel.canliyaDon()); });
    auto* satir = satirYerlesimi();
    satir->addWidget(dugme);
    satir->addStretch();
    y->addLayout(satir);
    return blok;
}

// Replayable programmes become flat buttons, and the others plain widgets. The labels ignore the
// mouse, so clicks anywhere on the row reach the button.
QWidget* BilgiPaneliGorunumu::_akisSatiri(const Program& p, const QDateTime& simdi, QWidget* ust) {
    const bool yayinda = p.suAndaMi(simdi);
    const bool dokunulur = _panel.tekrarIzlenebilir(p);
    QWidget* satir;
    if (dokunulur) {
        auto* dugme = new QPushButton(ust);
        dugme->setFocusPolicy(Qt::TabFocus);
        dugme->setCursor(Qt::PointingHandCursor);
        dugme->setFlat(true);
        dugme->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"
                           " QPushButton:hover { background-color: %1; }"
                           " QPushButton:focus { border: 3px solid %2; border-radius: 6px; }")
                .arg(renkCss(renk::yazi, 0.05), renkCss(renk::yazi)));
        // The programme is captured by value because the click comes long after this call returns.
        connect(dugme, &QAbstractButton::clicked, this,
                [this, p] { arkaPlandaCalistir(_panel.tekrarIzle(p)); });
        satir = dugme;
    } else {
        satir = new QWidget(ust);
    }
    satir->setObjectName(dokunulur ? QStringLiteral("akisSatiriTekrar") : QStringLiteral("akisSatiri"));
    satir->setProperty("baslik", p.baslik);
    satir->setMinimumHeight(34);
    auto* y = new QHBoxLayout(satir);
    y->setContentsMargins(6, 4, 6, 4);
    y->setSpacing(10);
    auto* saat = yazi(saatYazisi(p.baslangic), pikselYazisi(13, QFont::Medium),
                      yayinda ? renk::vurgu : renk::soluk, satir);
    // The time column is as wide as "00:00" plus 6 px in its font, so the titles line up from row
    // to row.
    saat->setFixedWidth(QFontMetrics(saat->font()).horizontalAdvance(QStringLiteral("00:00")) + 6);
    saat->setAttribute(Qt::WA_TransparentForMouseEvents);
    y->addWidget(saat);
    auto* baslik = new TekSatirEtiket(p.baslik, pikselYazisi(13.5, yayinda ? QFont::Bold : QFont::Normal),
                                      rgba(yayinda ? renk::yazi : renk::soluk), satir);
    baslik->setAttribute(Qt::WA_TransparentForMouseEvents);
    y->addWidget(baslik, 1);
    if (dokunulur) {
        auto* ikon = new SimgeGorunumu(QStringLiteral("replay"), 18, rgba(renk::soluk), satir);
        ikon->setAttribute(Qt::WA_TransparentForMouseEvents);
        y->addWidget(ikon);
    }
    return satir;
}

} // namespace zarvo
