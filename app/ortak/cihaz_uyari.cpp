/*
 * Turns a status warning code into a short line and a longer explanation. Both are looked up
 * through a pair of Metin member functions, and any code other than "hd" or "wifi" gets the
 * general pair. CihazUyariSatiri follows DurumServisi: each change reruns _yenile, which stores
 * the code, hides the row when the code is empty and sets the text. Its content is built by the
 * OdakKaplamasi factory, which sets either _metin (one cut-short line) or _sarilan (wrapping text)
 * according to Satir, and _metniKoy writes to whichever exists. A click opens a one-button dialog
 * with the explanation of the current code.
 */
#include "app/ortak/cihaz_uyari.h"

#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"
#include "app/veri/durum_servisi.h"
#include "platform/gorev.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace zarvo {

namespace {
const QString bilgiSimgesi = QStringLiteral("info_outline");
}

namespace {

// The row's text and the dialog's explanation of one code.
struct UyariMetinleri {
    QString (Metin::*kisa)() const;
    QString (Metin::*aciklama)() const;
};

// Codes are compared exactly, so an unknown or differently cased code falls back to the general
// texts.
UyariMetinleri uyariMetinleri(const QString& kod) {
    if (kod == QLatin1String("hd")) {
        return {&Metin::cihazUyariHd, &Metin::cihazUyariAciklamaHd};
    }
    if (kod == QLatin1String("wifi")) {
        return {&Metin::cihazUyariWifi, &Metin::cihazUyariAciklamaWifi};
    }
    return {&Metin::cihazUyariGenel, &Metin::cihazUyariAciklamaGenel};
}

} // namespace

QString cihazUyariMetni(const Metin& metin, const QString& kod) {
    return (metin.*uyariMetinleri(kod).kisa)();
}

QString cihazUyariAciklamasi(const Metin& metin, const QString& kod) {
    return (metin.*uyariMetinleri(kod).aciklama)();
}

QCoro::Task<> cihazUyariAciklamasiniGoster(QWidget* baglam, QString kod) {
    const auto metin = Sozluk::su();
    // The dialog is parented to the window of baglam; with no baglam it has no parent.
    auto* diyalog = new TekDugmeliDiyalog(
        baglam ? baglam->window() : nullptr, {metin->cihazDurumu(), bilgiSimgesi, renk::cihazUyarisi},
        TekDugmeliDiyalog::metinIcerigi(cihazUyariAciklamasi(*metin, kod)), metin->tamam());
    // Closing the dialog deletes it, so nothing else frees it.
    diyalog->setAttribute(Qt::WA_DeleteOnClose);
    co_await diyalog->goster();
}

CihazUyariSatiri::CihazUyariSatiri(DurumServisi* durum, bool buyuk, QWidget* ust, Satir satir)
    : QWidget(ust), _durum(durum), _buyuk(buyuk) {
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    _hedef = new OdakKaplamasi(
        [this, buyuk, satir](QWidget*) {
            auto* icerik = new QWidget;
            auto* satirlar = new QHBoxLayout(icerik);
            satirlar->setContentsMargins(6, 4, 6, 4);
            satirlar->setSpacing(6);
            _simge = new SimgeGorunumu(bilgiSimgesi, buyuk ? 18 : 16, QColor::fromRgba(renk::cihazUyarisi));
            const QFont yazi = pikselYazisi(buyuk ? 13 : 12.5, QFont::DemiBold);
            QWidget* metin = nullptr;
            if (satir == Satir::tek) {
                metin = _metin = new TekSatirEtiket({}, yazi, QColor::fromRgba(renk::cihazUyarisi));
            } else {
                _sarilan = yaziEtiketi(yazi, renk::cihazUyarisi);
                _sarilan->setWordWrap(true);
                basaHizala(_sarilan, Qt::AlignVCenter);
                metin = _sarilan;
            }
            // Beside the first line when the text wraps.
            satirlar->addWidget(_simge, 0, satir == Satir::tek ? Qt::Alignment() : Qt::AlignTop);
            satirlar->addWidget(metin, 1);
            return icerik;
        },
        8.0, nullptr, this);
    // A button does not shrink below its text; this one may, and then cuts the text short or
    // wraps it.
    _hedef->setSizePolicy(QSizePolicy::Preferred, satir == Satir::tek ? _hedef->sizePolicy().verticalPolicy()
                                                                      : QSizePolicy::Preferred);
    duzen->addWidget(_hedef, 0, Qt::AlignLeading | Qt::AlignVCenter);
    connect(_hedef, &QAbstractButton::clicked, this, [this] {
        // The code is read at click time, so a click after the warning has cleared opens nothing.
        if (!_kod.isEmpty()) {
            arkaPlandaCalistir(cihazUyariAciklamasiniGoster(this, _kod));
        }
    });
    // Without a service the code is always empty and the row stays hidden.
    if (_durum) {
        connect(_durum, &DurumServisi::degisti, this, &CihazUyariSatiri::_yenile);
    }
    _yenile();
}

void CihazUyariSatiri::_yenile() {
    const QString kod = _durum && _durum->durum() ? _durum->durum()->cihazUyari : QString();
    _kod = kod;
    // Without a code the row takes no space and nothing in it can take the focus.
    if (kod.isEmpty()) {
        hide();
    } else if (parentWidget()) {
        show();
    }
    _metniKoy();
}

void CihazUyariSatiri::_metniKoy() {
    const QString metin = _kod.isEmpty() ? QString() : cihazUyariMetni(*Sozluk::su(), _kod);
    // _metin is set only for Satir::tek; otherwise the wrapping label holds the text.
    if (_metin) {
        _metin->metinAta(metin);
    } else {
        _sarilan->setText(metin);
    }
}

void CihazUyariSatiri::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        // The code is kept, so a language change only needs the text looked up again.
        _metniKoy();
    }
    QWidget::changeEvent(olay);
}

} // namespace zarvo
