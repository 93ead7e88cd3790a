#include "app/ekran/yetiskin_pin.h"

#include "app/arayuz/gezinme/bildirim.h"
#include "app/dil/sozluk.h"
#include "app/ekran/pin_diyalogu.h"
#include "app/veri/tercihler.h"

#include <QPointer>

namespace zarvo {

QCoro::Task<bool> yetiskinPinSor(QWidget* cagiran, Tercihler& tercihler) {
    if (yetiskinPinGirildi) {
        co_return true;
    }
    const QPointer<QWidget> self(cagiran);
    const auto metin = Sozluk::su();
    QPointer<PinDiyalogu> diyalog =
        new PinDiyalogu(cagiran, metin->pinGerekli(), metin->ac(), QStringLiteral("lock"));
    // Letters pass: they never match, and the prompt does not say why.
    diyalog->alanEkle(metin->pinAlani(), false, true);
    diyalog->notEkle(metin->pinUnuttum());
    auto soru = diyalog->sor();
    const bool evet = co_await soru;
    const QString girilen = diyalog ? diyalog->metin(0) : QString();
    delete diyalog.data();
    if (!evet) {
        co_return false;
    }
    const bool dogru = tercihler.pinDogruMu(girilen);
    if (dogru) {
        yetiskinPinGirildi = true;
        if (self) {
            // The notice of a wrong try just before would stand over the adult area.
            Bildirim::geriAl(self, metin->pinYanlis());
        }
    } else if (self && self->isVisible()) {
        Bildirim::goster(self, metin->pinYanlis());
    }
    co_return dogru;
}

} // namespace zarvo
