#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "platform/cihaz_bilgisi.h"

#include <QDateTime>
#include <functional>
#include <optional>

class QLabel;

namespace zarvo {

class DurumServisi;
struct CalmaListesi;

// What the device is and what it plays from: the device id and app version, the selected
// playlist with its type and the provider subscription's end, and where to get support. It shows
// the status as it was when the page was built.
class BilgiEkrani : public Sayfa {
    Q_OBJECT
public:
    BilgiEkrani(
        DurumServisi& durum, std::optional<QDateTime> saglayiciBitis,
        std::function<CihazBilgisi()> cihazBilgisi = [] { return cihazBilgisiOku(); },
        QWidget* ust = nullptr);

    // "Xtream", "M3U link" or "—" for the type of `liste` (none: no playlist).
    static QString listeTuru(const CalmaListesi* liste);
    // The version row's value: "1.4.13 (50)", "—" when the facts hold no version.
    static QString surumMetni(const CihazBilgisi& bilgi);

protected:
    void changeEvent(QEvent* olay) override;

private:
    void _metinleriKoy();

    DurumServisi& _durum;
    std::optional<QDateTime> _saglayiciBitis;
    std::function<CihazBilgisi()> _cihazBilgisi;
    QWidget* _icerik = nullptr;
};

} // namespace zarvo
