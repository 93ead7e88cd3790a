/*
 * Builds classified catalog errors from provider statuses, network failures and app faults, and
 * maps them to user and report texts. Every factory goes through the constructor, so each detail
 * is redacted once when the error is made. The user text is chosen first by source and then, for
 * provider errors, by refusal and status code.
 */
#include "app/icerik/icerik_hatasi.h"

#include "app/dil/sozluk.h"
#include "platform/kirpma.h"

#include <QStringList>

#ifndef ZARVO_YIGIN_ISARETI
#error "ZARVO_YIGIN_ISARETI (the build setting that marks the app's own stack frames) is not set"
#endif

namespace zarvo {

QString hataKaynagiAdi(HataKaynagi kaynak) {
    switch (kaynak) {
    case HataKaynagi::saglayici:
        return QStringLiteral("saglayici");
    case HataKaynagi::ag:
        return QStringLiteral("ag");
    case HataKaynagi::uygulama:
        // The app source, and any value outside the three named ones, falls through to "uygulama".
        break;
    }
    return QStringLiteral("uygulama");
}

IcerikHatasi::IcerikHatasi(HataKaynagi kaynak, std::optional<int> kod, const QString& ayrinti,
                           bool reddedildi)
    : _kaynak(kaynak), _kod(kod), _ayrinti(gizliBilgiyiKirp(ayrinti)), _reddedildi(reddedildi) {}

IcerikHatasi IcerikHatasi::durumKodu(int kod, const QString& ayrinti) {
    return IcerikHatasi(HataKaynagi::saglayici, kod, ayrinti);
}

IcerikHatasi IcerikHatasi::agdan(const AgArizasi& ariza, bool cevrimici) {
    const QString ayrinti = kisaTeknikMetin(ariza.metin());
    // Only a local write failure is blamed on the app; every other failure depends on whether the
    // device was online.
    if (ariza.tur() == AgArizaTuru::yazilamadi) {
        return IcerikHatasi(HataKaynagi::uygulama, std::nullopt, ayrinti);
    }
    return IcerikHatasi(cevrimici ? HataKaynagi::saglayici : HataKaynagi::ag, std::nullopt, ayrinti);
}

IcerikHatasi IcerikHatasi::uygulama(const QString& hataMetni, const QString& yigin) {
    QString ayrinti = kisaTeknikMetin(hataMetni);
    const QString isaret = QStringLiteral(ZARVO_YIGIN_ISARETI);
    const QStringList satirlar = yigin.split(QLatin1Char('\n'));
    for (const QString& satir : satirlar) {
        // Without the emptiness check an empty marker would match every line, because every text
        // contains the empty text.
        if (!isaret.isEmpty() && satir.contains(isaret)) {
            // Only the first matching line is appended, trimmed, for example "timeout @ <frame
            // line>".
            ayrinti += QStringLiteral(" @ ") + satir.trimmed();
            break;
        }
    }
    return IcerikHatasi(HataKaynagi::uygulama, std::nullopt, ayrinti);
}

QString IcerikHatasi::kullaniciMetni() const {
    const auto metin = Sozluk::su();
    switch (_kaynak) {
    case HataKaynagi::uygulama:
        return metin->hataUygulama();
    case HataKaynagi::ag:
        return metin->hataInternetYok();
    case HataKaynagi::saglayici:
        break;
    }
    // A refusal, 401 or 403 is tested before 404, so a refused answer with 404 still shows the
    // refusal text; any other code, or no code at all, shows the server text.
    if (_reddedildi || _kod == 401 || _kod == 403) {
        return metin->hataSaglayiciRed();
    }
    if (_kod == 404) {
        return metin->hataSaglayiciAdres();
    }
    return metin->hataSaglayiciSunucu();
}

QString IcerikHatasi::metin() const {
    QString sonuc = QStringLiteral("IcerikHatasi(") + kaynakKodu();
    if (_kod) {
        // The code appears only when given, for example "IcerikHatasi(saglayici 404): not found".
        sonuc += QLatin1Char(' ') + QString::number(*_kod);
    }
    return sonuc + QStringLiteral("): ") + _ayrinti;
}

QString kisaTeknikMetin(const QString& metin) {
    // Example: "a\n  b\tc " becomes "a b c"; the cut to 200 characters happens after the folding.
    return metin.simplified().left(200);
}

} // namespace zarvo
