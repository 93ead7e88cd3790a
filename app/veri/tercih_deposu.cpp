/*
 * Reads and writes the preferences INI through one QSettings member. Reads go through `metin`,
 * which accepts only a stored text; `mantik` and `tamsayi` parse that text. Every write or removal
 * then calls `kaydet`, which syncs the file and throws TercihYazmaHatasi naming the key when
 * QSettings reports an error.
 */
#include "app/veri/tercih_deposu.h"

#include <QStandardPaths>

namespace zarvo {

QString TercihYazmaHatasi::metin() const {
    return QStringLiteral("TercihYazmaHatasi: %1").arg(_anahtar);
}

TercihDeposu::TercihDeposu(const QString& dosyaYolu) : _ayarlar(dosyaYolu, QSettings::IniFormat) {}

QString TercihDeposu::varsayilanDosyaYolu() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/tercihler.ini");
}

std::optional<QString> TercihDeposu::metin(const QString& anahtar) const {
    const QVariant deger = _ayarlar.value(anahtar);
    // A list or a map (a foreign file) is no text.
    if (!deger.isValid() || deger.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return deger.toString();
}

std::optional<bool> TercihDeposu::mantik(const QString& anahtar) const {
    const auto deger = metin(anahtar);
    // Only the exact texts "true" and "false" count, the forms a bool QVariant turns into in
    // `yaz`; "True", "1" or an absent key read as none.
    if (deger == QStringLiteral("true")) {
        return true;
    }
    if (deger == QStringLiteral("false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<qint64> TercihDeposu::tamsayi(const QString& anahtar) const {
    const auto deger = metin(anahtar);
    bool sayi = false;
    // An absent or non-text value leaves `sayi` false and reads as none; "12x" and a number beyond
    // the qint64 range also fail toLongLong.
    const qint64 sonuc = deger ? deger->toLongLong(&sayi) : 0;
    return sayi ? std::optional<qint64>(sonuc) : std::nullopt;
}

bool TercihDeposu::iceriyor(const QString& anahtar) const {
    return _ayarlar.contains(anahtar);
}

void TercihDeposu::yaz(const QString& anahtar, const QVariant& deger) {
    // Stored as text, so a value reads the same from this process's cache and from the file.
    _ayarlar.setValue(anahtar, deger.toString());
    kaydet(anahtar);
}

void TercihDeposu::sil(const QString& anahtar) {
    _ayarlar.remove(anahtar);
    kaydet(anahtar);
}

void TercihDeposu::kaydet(const QString& anahtar) {
    // sync writes the pending change and rereads the file; the status after it carries any access
    // or format error.
    _ayarlar.sync();
    if (_ayarlar.status() != QSettings::NoError) {
        throw TercihYazmaHatasi(anahtar);
    }
}

} // namespace zarvo
