/*
 * Builds the dialog that asks for one or more PINs: a title row, a content column that
 * aciklamaEkle, alanEkle and notEkle fill in call order, and cancel and confirm buttons that close
 * it with false or true. Fields are kept in _alanlar in the order added, and metin reads them back
 * by that index after the answer.
 */
#include "app/ekran/pin_diyalogu.h"

#include "app/arayuz/denetimler.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo {

PinDiyalogu::PinDiyalogu(QWidget* ust, const QString& baslik, const QString& evetMetni, const QString& simge)
    : SoruDiyalogu(ust) {
    setWindowTitle(baslik);
    setMinimumWidth(360);
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(24, 20, 24, 16);
    dikey->setSpacing(12);
    auto* ustYazi = new QLabel(this);
    ustYazi->setObjectName(QStringLiteral("baslik"));
    ustYazi->setTextFormat(Qt::PlainText);
    ustYazi->setText(baslik);
    ustYazi->setWordWrap(true);
    ustYazi->setFont(yaziTipi(YaziStili::baslikOrta));
    auto* ustSatir = new QHBoxLayout;
    ustSatir->setSpacing(8);
    if (!simge.isEmpty()) {
        ustSatir->addWidget(new SimgeGorunumu(simge, 22, QColor::fromRgba(renk::vurgu), this));
    }
    ustSatir->addWidget(ustYazi, 1);
    dikey->addLayout(ustSatir);
    _icerik = new QVBoxLayout;
    _icerik->setSpacing(8);
    dikey->addLayout(_icerik);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* vazgec = new QPushButton(Sozluk::su()->vazgec(), this);
    vazgec->setObjectName(QStringLiteral("hayir"));
    dugmeTuruVer(vazgec, DugmeTuru::metin);
    auto* evetDugmesi = new QPushButton(evetMetni, this);
    evetDugmesi->setObjectName(QStringLiteral("evet"));
    dugmeTuruVer(evetDugmesi, DugmeTuru::metin);
    // Enter belongs to the fields; a default button would take it from them.
    for (QPushButton* d : {vazgec, evetDugmesi}) {
        // Both flags are cleared because either one lets a QDialog press the button on Enter.
        d->setAutoDefault(false);
        d->setDefault(false);
        dugmeler->addWidget(d);
    }
    connect(vazgec, &QPushButton::clicked, this, &SoruDiyalogu::hayir);
    connect(evetDugmesi, &QPushButton::clicked, this, &SoruDiyalogu::evet);
    dikey->addLayout(dugmeler);
}

void PinDiyalogu::aciklamaEkle(const QString& metin) {
    _icerik->addWidget(solukYazi(metin, 13, this));
}

KodAlani* PinDiyalogu::alanEkle(const QString& etiket, bool rakamlar, bool maskeli) {
    auto* ad = new QLabel(this);
    ad->setTextFormat(Qt::PlainText);
    ad->setText(etiket);
    // Every field is capped at six characters, whatever the dialog asks for.
    auto* alan = new KodAlani({QString(), maskeli, rakamlar, 6}, this);
    // The names follow the order added: the first field is "alan0", the second "alan1".
    alan->setObjectName(QStringLiteral("alan%1").arg(_alanlar.size()));
    ad->setBuddy(alan);
    _icerik->addWidget(ad);
    _icerik->addWidget(alan);
    // Each new field takes over the previous field's Enter: the previous field's link to evet is
    // removed and its Enter moves the focus here. With three fields, Enter in the first two moves
    // forward and only the last answers true.
    if (!_alanlar.isEmpty()) {
        KodAlani* onceki = _alanlar.last();
        disconnect(onceki, &QLineEdit::returnPressed, this, nullptr);
        connect(onceki, &QLineEdit::returnPressed, alan, [alan] { alan->setFocus(Qt::TabFocusReason); });
    }
    connect(alan, &QLineEdit::returnPressed, this, &SoruDiyalogu::evet);
    _alanlar.append(alan);
    return alan;
}

void PinDiyalogu::notEkle(const QString& metin) {
    _icerik->addWidget(solukYazi(metin, 12, this));
}

QString PinDiyalogu::metin(int alan) const {
    // QList::value gives a null pointer for an index outside the list, so an unknown field reads
    // as an empty string.
    return _alanlar.value(alan) ? _alanlar.value(alan)->text() : QString();
}

void PinDiyalogu::showEvent(QShowEvent* olay) {
    SoruDiyalogu::showEvent(olay);
    // The focus is set after the base show so that the first field, not the first button, is the
    // one that takes typing.
    if (!_alanlar.isEmpty()) {
        _alanlar.first()->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace zarvo
