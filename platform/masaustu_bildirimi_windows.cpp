/*
 * Shows desktop notifications through one notification-area icon per key: a key's first show makes
 * the icon and later shows reuse it. Removing the key drops the map's reference to that icon.
 */
#include "platform/masaustu_bildirimi.h"
#include "platform/windows/bildirim_simgesi.h"

#include <QHash>

namespace zarvo {

struct MasaustuBildirimi::Ic {
    QHash<QString, std::shared_ptr<windows::BildirimSimgesi>> simgeler;
};

MasaustuBildirimi::MasaustuBildirimi(QObject* ebeveyn) : QObject(ebeveyn), _ic(std::make_unique<Ic>()) {}

MasaustuBildirimi::~MasaustuBildirimi() = default;

void MasaustuBildirimi::goster(const QString& anahtar, const BildirimIcerigi& icerik) {
    auto& simge = _ic->simgeler[anahtar];
    if (!simge) {
        simge = std::make_shared<windows::BildirimSimgesi>();
    }
    QString satir = icerik.govde;
    if (icerik.yuzde) {
        // With a percentage of 40, a body of "Copying" becomes "Copying · 40%".
        satir += QStringLiteral(" \u00b7 %1%").arg(*icerik.yuzde);
    }
    simge->goster(icerik.baslik.toStdWString(), satir.toStdWString());
}

void MasaustuBildirimi::kaldir(const QString& anahtar) {
    _ic->simgeler.remove(anahtar);
}

} // namespace zarvo
