#include "app/icerik/xmltv_ayristirici.h"

#include <QFile>
#include <QHash>
#include <zlib.h>

namespace zarvo {

namespace {

std::optional<int> sayi(QStringView metin) {
    bool tamam = false;
    const int deger = metin.toInt(&tamam);
    return tamam ? std::optional<int>(deger) : std::nullopt;
}


// The local clock's offset from UTC at a moment, cached per hour: a guide holds hundreds of
// thousands of times, and every conversion through the C library may read the zone file again.
int yerelFark(qint64 utcMs) {
    thread_local QHash<qint64, int> onbellek;
    const qint64 saat = utcMs / 3'600'000;
    auto it = onbellek.constFind(saat);
    if (it == onbellek.cend()) {
        if (onbellek.size() > 100'000) {
            onbellek.clear();
        }
        it = onbellek.insert(saat, QDateTime::fromMSecsSinceEpoch(saat * 3'600'000, Qt::LocalTime).offsetFromUtc());
    }
    return *it;
}

// Local wall-clock time of a moment, carrying its offset.
QDateTime yerelZaman(qint64 utcMs) { return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC, yerelFark(utcMs)); }

} // namespace

XmltvAyristirici::XmltvAyristirici(QSet<QString> kimlikler) : _kimlikler(std::move(kimlikler)) {}

std::optional<QDateTime> XmltvAyristirici::zamanCoz(QStringView metin) {
    const QStringView t = metin.trimmed();
    if (t.size() < 14) {
        return std::nullopt;
    }
    const auto yil = sayi(t.mid(0, 4));
    const auto ay = sayi(t.mid(4, 2));
    const auto gun = sayi(t.mid(6, 2));
    if (!yil || !ay || !gun) {
        return std::nullopt;
    }
    const int saat = sayi(t.mid(8, 2)).value_or(0);
    const int dakika = sayi(t.mid(10, 2)).value_or(0);
    const int saniye = sayi(t.mid(12, 2)).value_or(0);
    // Out-of-range fields roll over into the next unit, as a calendar does.
    const QDate tarih = QDate(*yil, 1, 1).addMonths(*ay - 1).addDays(*gun - 1);
    if (!tarih.isValid()) {
        return std::nullopt;
    }
    // The fields as if they were UTC.
    const qint64 alanlar =
        (tarih.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86'400'000 +
        (qint64(saat) * 3600 + qint64(dakika) * 60 + saniye) * 1000;
    if (t.size() >= 20) {
        const QStringView bolge = t.mid(15).trimmed();
        if (bolge.size() >= 5 && (bolge[0] == u'+' || bolge[0] == u'-')) {
            const qint64 fark =
                (qint64(sayi(bolge.mid(1, 2)).value_or(0)) * 3600 + sayi(bolge.mid(3, 2)).value_or(0) * 60) * 1000;
            return yerelZaman(bolge[0] == u'+' ? alanlar - fark : alanlar + fark);
        }
    }
    // Local fields: the offset at the guessed moment, checked once more at the moment it gives.
    const qint64 tahmin = alanlar - qint64(yerelFark(alanlar)) * 1000;
    return yerelZaman(alanlar - qint64(yerelFark(tahmin)) * 1000);
}

void XmltvAyristirici::ekle(QByteArrayView parca) {
    _okuyucu.addData(_cozucu.decode(parca));
    _oku();
}

std::vector<Program> XmltvAyristirici::bitir() {
    const QString kalan = _cozucu(QByteArrayView());
    if (!kalan.isEmpty()) {
        _okuyucu.addData(kalan);
    }
    _oku();
    if (_okuyucu.hasError() || !_okuyucu.atEnd()) {
        throw XmltvHatasi(QStringLiteral("%1 (%2:%3)")
                              .arg(_okuyucu.errorString())
                              .arg(_okuyucu.lineNumber())
                              .arg(_okuyucu.columnNumber()));
    }
    return std::move(_programlar);
}

void XmltvAyristirici::_oku() {
    static const QString programme = QStringLiteral("programme");
    static const QString title = QStringLiteral("title");
    static const QString desc = QStringLiteral("desc");
    while (!_okuyucu.atEnd()) {
        const auto tur = _okuyucu.readNext();
        if (tur == QXmlStreamReader::Invalid) {
            return; // more data to come, or an error that bitir() reports
        }
        switch (tur) {
        case QXmlStreamReader::StartElement: {
            const QStringView ad = _okuyucu.name();
            if (ad == programme) {
                const QXmlStreamAttributes nitelikler = _okuyucu.attributes();
                _baslik.clear();
                _kanal = nitelikler.hasAttribute(QLatin1String("channel"))
                             ? std::optional<QString>(nitelikler.value(QLatin1String("channel")).toString())
                             : std::nullopt;
                _baslangic = zamanCoz(nitelikler.value(QLatin1String("start")));
                _bitis = zamanCoz(nitelikler.value(QLatin1String("stop")));
                _programAcik = true;
                _hedef = Hedef::yok;
                _acilisKonumu = _okuyucu.characterOffset();
            } else if (_programAcik && ad == title) {
                // Guides may give a title per language; the first one is the one shown.
                _hedef = _baslik.isEmpty() ? Hedef::baslik : Hedef::yok;
            } else if (_programAcik && ad == desc) {
                _hedef = Hedef::aciklama;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (_hedef == Hedef::baslik) {
                _baslik += _okuyucu.text();
            }
            break;
        case QXmlStreamReader::EndElement: {
            const QStringView ad = _okuyucu.name();
            if (ad == title || ad == desc) {
                _hedef = Hedef::yok;
            } else if (ad == programme) {
                // A self-closing element ends where it began: it yields nothing.
                const bool kendiKapanan = _okuyucu.characterOffset() == _acilisKonumu;
                if (_programAcik && !kendiKapanan && _kanal && _baslangic && _bitis && *_baslangic < *_bitis) {
                    if (const QString* kimlik = _kanalKimligi(*_kanal)) {
                        _programlar.push_back(Program{*kimlik, *_baslangic, *_bitis, _baslik.trimmed()});
                    }
                }
                _programAcik = false;
                _hedef = Hedef::yok;
                _kanal.reset();
                _baslangic.reset();
                _bitis.reset();
            }
            break;
        }
        default:
            break;
        }
    }
}

const QString* XmltvAyristirici::_kanalKimligi(const QString& kanal) {
    // The kept programmes share one copy of each channel id.
    if (!_kimlikler.isEmpty()) {
        const auto it = _kimlikler.constFind(kanal);
        return it == _kimlikler.cend() ? nullptr : &*it;
    }
    return &*_gorulenKanallar.insert(kanal);
}

std::vector<Program> XmltvAyristirici::coz(const QString& metin, const QSet<QString>& kimlikler) {
    XmltvAyristirici a(kimlikler);
    a._okuyucu.addData(metin);
    a._oku();
    return a.bitir();
}

struct GzipAcici::Akis {
    z_stream z{};
    bool hazir = false;
    bool bitti = false;
};

GzipAcici::GzipAcici(qint64 enFazla) : _akis(std::make_unique<Akis>()), _enFazla(enFazla) {}

GzipAcici::~GzipAcici() {
    if (_akis->hazir) {
        inflateEnd(&_akis->z);
    }
}

void GzipAcici::_gec(QByteArrayView parca, const Cikis& cikis) {
    _cikan += parca.size();
    if (_cikan > _enFazla) {
        throw XmltvHatasi(QStringLiteral("guide larger than %1 bytes").arg(_enFazla));
    }
    if (!parca.isEmpty()) {
        cikis(parca);
    }
}

void GzipAcici::ekle(QByteArrayView parca, const Cikis& cikis) {
    if (_kip == Kip::belirsiz) {
        _bas.append(parca);
        // Gzip needs more than five bytes and the two signature bytes up front.
        if (_bas.size() <= 5) {
            return;
        }
        _kip = (quint8(_bas[0]) == 0x1F && quint8(_bas[1]) == 0x8B) ? Kip::gzip : Kip::duz;
        const QByteArray bas = std::exchange(_bas, {});
        ekle(bas, cikis);
        return;
    }
    if (_kip == Kip::duz) {
        _gec(parca, cikis);
    } else {
        _coz(parca, cikis);
    }
}

void GzipAcici::_coz(QByteArrayView parca, const Cikis& cikis) {
    Akis& a = *_akis;
    if (!a.hazir) {
        if (inflateInit2(&a.z, 15 + 16) != Z_OK) {
            throw XmltvHatasi(QStringLiteral("gzip decoder could not start"));
        }
        a.hazir = true;
    }
    a.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parca.data()));
    a.z.avail_in = uInt(parca.size());
    char tampon[64 * 1024];
    while (a.z.avail_in > 0) {
        if (a.bitti) {
            if (*a.z.next_in != 0x1F) {
                break; // padding after the last member, as some servers append
            }
            // Another gzip member follows the one that ended.
            inflateReset(&a.z);
            a.bitti = false;
        }
        a.z.next_out = reinterpret_cast<Bytef*>(tampon);
        a.z.avail_out = sizeof tampon;
        const int sonuc = inflate(&a.z, Z_NO_FLUSH);
        if (sonuc != Z_OK && sonuc != Z_STREAM_END && sonuc != Z_BUF_ERROR) {
            throw XmltvHatasi(QStringLiteral("gzip data is damaged"));
        }
        _gec(QByteArrayView(tampon, qsizetype(sizeof tampon - a.z.avail_out)), cikis);
        if (sonuc == Z_STREAM_END) {
            a.bitti = true;
        } else if (sonuc == Z_BUF_ERROR && a.z.avail_out > 0) {
            break;
        }
    }
}

void GzipAcici::bitir(const Cikis& cikis) {
    if (_kip == Kip::belirsiz) {
        _kip = Kip::duz;
        _gec(std::exchange(_bas, {}), cikis);
    } else if (_kip == Kip::gzip && !_akis->bitti) {
        throw XmltvHatasi(QStringLiteral("gzip data is cut off"));
    }
}

std::vector<Program> xmltvDosyasiniOku(const QString& yol, const QSet<QString>& kimlikler, qint64 enFazla) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        throw XmltvHatasi(QStringLiteral("guide file cannot be read"));
    }
    XmltvAyristirici ayristirici(kimlikler);
    GzipAcici acici(enFazla);
    const auto besle = [&](QByteArrayView cikti) {
        ayristirici.ekle(cikti);
    };
    QByteArray parca(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 okunan = dosya.read(parca.data(), parca.size());
        if (okunan < 0) {
            throw XmltvHatasi(QStringLiteral("guide file cannot be read"));
        }
        if (okunan == 0) {
            break;
        }
        acici.ekle(QByteArrayView(parca.constData(), okunan), besle);
    }
    acici.bitir(besle);
    return ayristirici.bitir();
}

} // namespace zarvo
