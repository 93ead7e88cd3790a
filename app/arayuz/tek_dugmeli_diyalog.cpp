/*
 * Builds a dialog on SoruDiyalogu with a column of parts: a title row with an optional icon, an
 * optional content widget the dialog takes over, and a button row pushed to the trailing end by a
 * stretch. Its single button reports evet. IkiDugmeliSoru slips a "no" button into that same row
 * before it and makes that button the first focus. showEvent gives focus to the chosen view and
 * defers scrolling it into view. ikiDugmeliSor creates a question, awaits its answer, and
 * schedules its deletion if it still exists.
 */
#include "app/arayuz/tek_dugmeli_diyalog.h"

#include "app/arayuz/gezinme/odak_kapsami.h"
#include "app/arayuz/simge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// A glyph at the end of a line may reach past its advance (an Arabic final noon does), and a
// label cuts what it draws outside itself: a little room on both sides keeps it whole.
void yanPayiVer(QLabel* etiket) {
    // Three pixels on the left and right, none above or below, so wrapping and line height are
    // unchanged.
    etiket->setContentsMargins(3, 0, 3, 0);
}

} // namespace

TekDugmeliDiyalog::TekDugmeliDiyalog(QWidget* ust, const Baslik& baslik, QWidget* icerik,
                                     const QString& dugmeMetni, DugmeTuru dugmeTuru)
    : SoruDiyalogu(ust), _baslik(new QLabel(this)), _dugme(new QPushButton(dugmeMetni, this)) {
    _dugme->setObjectName(QStringLiteral("evet"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(24, 24, 24, 20);
    sutun->setSpacing(16);

    auto* baslikSatiri = new QHBoxLayout;
    baslikSatiri->setSpacing(10);
    if (!baslik.simge.isEmpty()) {
        baslikSatiri->addWidget(
            new SimgeGorunumu(baslik.simge, 24, QColor::fromRgba(baslik.simgeRengi), this));
    }
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setText(baslik.metin);
    _baslik->setFont(yaziTipi(YaziStili::baslik));
    _baslik->setWordWrap(true);
    yanPayiVer(_baslik);
    baslikSatiri->addWidget(_baslik, 1);
    sutun->addLayout(baslikSatiri);

    if (icerik) {
        // Reparenting makes the dialog own the content, so it is destroyed with the dialog.
        icerik->setParent(this);
        sutun->addWidget(icerik);
    }

    dugmeTuruVer(_dugme, dugmeTuru);
    // As the default button it is the one Enter presses.
    _dugme->setDefault(true);
    connect(_dugme, &QPushButton::clicked, this, &SoruDiyalogu::evet);
    _dugmeSatiri = new QHBoxLayout;
    _dugmeSatiri->addStretch(1);
    _dugmeSatiri->addWidget(_dugme);
    sutun->addLayout(_dugmeSatiri);
}

QLabel* TekDugmeliDiyalog::metinIcerigi(const QString& metin) {
    auto* etiket = new QLabel;
    etiket->setTextFormat(Qt::PlainText);
    etiket->setText(metin);
    etiket->setWordWrap(true);
    etiket->setFont(yaziTipi(YaziStili::govde));
    yanPayiVer(etiket);
    // The bounds make long text wrap within 320 to 520 pixels instead of stretching the dialog or
    // squeezing into a narrow column.
    etiket->setMinimumWidth(320);
    etiket->setMaximumWidth(520);
    return etiket;
}

QCoro::Task<> TekDugmeliDiyalog::goster() {
    co_await sor();
}

void TekDugmeliDiyalog::showEvent(QShowEvent* olay) {
    SoruDiyalogu::showEvent(olay);
    // _ilkOdak is a QPointer, so a first-focus view that has been destroyed reads as null and the
    // main button takes the focus instead.
    QWidget* ilk = _ilkOdak ? _ilkOdak.data() : _dugme;
    ilk->setFocus(Qt::OtherFocusReason);
    // A first focus further down a scrolling content is scrolled into view, once the content
    // is laid out (its layout requests are still queued).
    QTimer::singleShot(0, ilk, [ilk] { gorunurYap(ilk); });
}

IkiDugmeliSoru::IkiDugmeliSoru(QWidget* ust, const QString& soru, QWidget* icerik, const QString& hayirMetni,
                               const QString& evetMetni)
    : TekDugmeliDiyalog(ust, {soru, {}}, icerik, evetMetni, DugmeTuru::dolu),
      _hayir(new QPushButton(hayirMetni, this)) {
    _hayir->setObjectName(QStringLiteral("hayir"));
    dugmeTuruVer(_hayir, DugmeTuru::metin);
    connect(_hayir, &QPushButton::clicked, this, &SoruDiyalogu::hayir);
    // Index 0 is the stretch, so inserting at 1 puts "no" after it and before "yes".
    _dugmeSatiri->insertWidget(1, _hayir);
    _dugmeSatiri->setSpacing(8);
    ilkOdakAta(_hayir);
}

QCoro::Task<bool> ikiDugmeliSor(QWidget* ust, const QString& soru, const QString& icerik,
                                const QString& hayirMetni, const QString& evetMetni) {
    // A QPointer, because the dialog may be destroyed while the coroutine waits, for instance with
    // its parent.
    const QPointer<IkiDugmeliSoru> diyalog =
        new IkiDugmeliSoru(ust, soru, icerik.isEmpty() ? nullptr : TekDugmeliDiyalog::metinIcerigi(icerik),
                           hayirMetni, evetMetni);
    const bool evet = co_await diyalog->sor();
    if (diyalog) {
        // deleteLater, not delete, so the dialog is not freed while events about its closing may
        // still be handled.
        diyalog->deleteLater();
    }
    co_return evet;
}

} // namespace zarvo
