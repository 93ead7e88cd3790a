#pragma once

#include <QString>

namespace zarvo {

// The details of a movie or series; an empty text means the value is not given.
struct IcerikBilgisi {
    QString ozet{};
    QString tur{};
    QString yil{};
    QString sure{};
    QString puan{};
    QString oyuncular{};
    QString yonetmen{};
    QString afis{};
    QString arkaPlan{};
    QString sayfa{}; // the content-details service's page key
    QString tmdbId{};
    bool hazirlaniyor = false; // the content-details service is still preparing the page

    // This record's texts, each filled from `diger` where it is empty; the backdrop, the page
    // key and the preparing flag stay this record's.
    IcerikBilgisi birlestir(const IcerikBilgisi& diger) const;
    // Nothing worth showing: not being prepared and none of summary, genre, year, length,
    // rating and cast given.
    bool bosMu() const;
};

// A rating as shown: the text read as a decimal number (a comma counts as the point), written
// with one decimal when positive; anything else gives an empty text.
QString puanYazisi(QString metin);

} // namespace zarvo
