/*
 * Typed reads of one column of a Satir row, found by a linear search on the column name. A null
 * value reads the same as a missing column.
 */
#include "app/icerik/satir_okuma.h"

namespace zarvo {

namespace {

const QVariant* deger(const Satir& satir, QLatin1String sutun) {
    for (const auto& [ad, deger] : satir) {
        if (ad == sutun) {
            // The first column with the name decides, even when its value is null.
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

std::optional<qint64> satirTamSayisi(const Satir& satir, QLatin1String sutun) {
    const QVariant* d = deger(satir, sutun);
    if (!d) {
        return std::nullopt;
    }
    // Only integer types count. A text "42" or a double gives none rather than a conversion.
    switch (d->typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return d->toLongLong();
    default:
        return std::nullopt;
    }
}

qint64 satirSayisi(const Satir& satir, QLatin1String sutun) {
    return satirTamSayisi(satir, sutun).value_or(0);
}

} // namespace zarvo
