#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace zarvo {

// An outcome of a start-up attempt: the event's value in ms and its text.
using AcilisSonucu = std::pair<qint64, QString>;

// One start-up attempt of the player: from the open request until the first frame ("ok"), the
// failure ("hata") or its abandonment ("vaz"); it yields at most one outcome.
class AcilisDenemesi {
public:
    AcilisDenemesi(QDateTime baslangic, QString sunucu, QString bolum);

    const QDateTime& baslangic() const { return _baslangic; }
    const QString& sunucu() const { return _sunucu; }
    const QString& bolum() const { return _bolum; }
    const std::optional<QDateTime>& akisZamani() const { return _akisZamani; }
    const std::optional<QDateTime>& ilkHata() const { return _ilkHata; }
    const QStringList& iletiler() const { return _iletiler; }
    bool bitti() const { return _bitti; }
    QString ag{};

    // Sets the time the stream opened unless set; gives the stored time.
    QDateTime akisAcildi(const QDateTime& zaman);
    void hataGoruldu(const QDateTime& zaman, const QString& metin);
    // Keeps a distinct, non-empty text, at most 20 of them, in order of arrival.
    void ileti(const QString& metin);

    std::optional<AcilisSonucu> ok(const QDateTime& simdi, int yukseklik, bool kare, const QString& kodek,
                                   const QString& donanim);
    // Only once an error was seen.
    std::optional<AcilisSonucu> hata(bool sunucuYanitladi);
    std::optional<AcilisSonucu> vaz(const QDateTime& simdi);

    // Whole ms from `a` to `b`, within 0 and 600,000.
    static qint64 ms(const QDateTime& a, const QDateTime& b);

private:
    bool _bitir();

    QDateTime _baslangic;
    QString _sunucu, _bolum;
    std::optional<QDateTime> _akisZamani, _ilkHata;
    QStringList _iletiler;
    bool _bitti = false;
};

// The host of a stream address in lower case, with ":" and the port (explicit, else the
// scheme's usual one for http, https, rtmp and rtsp); "" when it has no host.
QString sunucuAdresi(const QString& adres);

// Every address in a text reduced to its scheme and host: user info, path and query vanish
// (a lone "/" stays, a longer rest becomes "/…").
QString adresleriKirp(const QString& metin);

struct AcilisEkiParcalari {
    QString ag;
    std::optional<qint64> bm{};
    QString bo, s, sv;
    qint64 h = 0;
    std::optional<qint64> hk{}, ik{};
    QString m{};
    std::optional<QString> n{};
    QString v{}, y{};
};
// The text of an "acilis" event: "s=…;n=…;…;m=…", each part at most 40 characters, the whole at
// most 255.
QString acilisEki(const AcilisEkiParcalari& p);

struct AcilisNedeni {
    std::optional<qint64> hk;
    QString m;
    QString n;
};
// Whether a text holds an HTTP status ("HTTP error 404", "Server returned 4XX").
bool httpDurumuVar(const QString& metin);

// Why an attempt failed, from the texts it collected.
AcilisNedeni acilisNedeni(const QStringList& iletiler, bool sunucuYanitladi);

} // namespace zarvo
