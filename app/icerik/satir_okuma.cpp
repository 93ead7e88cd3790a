#include "app/icerik/satir_okuma.h"

namespace zarvo {

namespace {

const QVariant* deger(const Satir& satir, QLatin1String sutun) {
    for (const auto& [ad, deger] : satir) {
        if (ad == sutun) {
            return deger.isNull() ? nullptr : &deger;
        }
    }
    return nullptr;
}

} // namespace

QString satirMetni(const Satir& satir, QLatin1String sutun) {
    const QVariant* d = deger(satir, sutun);
    return d ? d->toString() : QString();
}

qint64 satirSayisi(const Satir& satir, QLatin1String sutun) {
    const QVariant* d = deger(satir, sutun);
    if (!d) {
        return 0;
    }
    switch (d->typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return d->toLongLong();
    default:
        return 0;
    }
}

} // namespace zarvo
