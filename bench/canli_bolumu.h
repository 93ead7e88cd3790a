#pragma once

#include "app/icerik/kanal.h"

#include <QList>

namespace zarvo::bench {

// A generated live section of `adet` entries in 60 categories, each named and addressed by its
// number; the entries of `ilkler` come first and are counted in.
inline QList<Kanal> canliBolumu(int adet, QList<Kanal> ilkler = {}) {
    QList<Kanal> kanallar = std::move(ilkler);
    kanallar.reserve(adet);
    for (int i = int(kanallar.size()); i < adet; ++i) {
        KanalAlanlari a;
        a.kimlik = QString::number(i);
        a.ad = QStringLiteral("Kanal %1 HD").arg(i, 6, 10, QLatin1Char('0'));
        a.kategori = QStringLiteral("Kategori %1").arg(i % 60);
        a.logo = QStringLiteral("http://127.0.0.1:1/logo/%1.png").arg(i % 500);
        a.adres = QStringLiteral("http://saglayici.example:8080/live/u/p/%1.ts").arg(i);
        kanallar.append(Kanal(std::move(a)));
    }
    return kanallar;
}

} // namespace zarvo::bench
