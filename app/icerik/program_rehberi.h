#pragma once

#include "app/icerik/kanal.h"
#include "app/icerik/program.h"
#include "app/veri/kayitlar.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zarvo {

class AgIstemcisi;

// The programme guide, held in memory for one playlist at a time: an M3U playlist's XMLTV
// document (downloaded to a temporary file, inflated and parsed as a stream off the
// user-interface thread), or an Xtream playlist's short guides, asked per channel and kept.
// The synchronisation service owns one and hands it the catalog reads it needs.
class ProgramRehberi : public QObject {
    Q_OBJECT
public:
    struct Kaynaklar {
        // The guide address stored with the playlist's last download ("" when none).
        std::function<QCoro::Task<QString>(QString listeKimligi)> akisAdresiOku;
        // The distinct channel ids of the playlist's entries.
        std::function<QCoro::Task<QSet<QString>>(QString listeKimligi)> kanalKimlikleri;
        // The provider's short guide of one channel of an Xtream playlist.
        std::function<QCoro::Task<std::vector<Program>>(CalmaListesi liste, QString kanalKimligi)> kisaAkis;
        // The service's error text, shared with its sync errors; none clears it.
        std::function<void(std::optional<QString>)> hataMetniAta;
    };

    // The programmes of each channel id, in order of their start.
    using KanalAkislari = QHash<QString, std::vector<Program>>;

    // Bounds of a guide download and of what it may inflate to.
    static constexpr qint64 enFazlaIndirme = qint64(512) << 20;
    static constexpr qint64 enFazlaAcilmis = qint64(2) << 30;

    ProgramRehberi(AgIstemcisi& istemci, Kaynaklar kaynaklar, QObject* ebeveyn = nullptr);

    // Loads the playlist's guide; never fails. A load already running is not joined.
    QCoro::Task<> akisEsitle(CalmaListesi liste, bool zorla = false);
    QCoro::Task<bool> akisVarMi(CalmaListesi liste);
    QCoro::Task<std::vector<Program>> kanalAkisi(CalmaListesi liste, Kanal kanal);

    bool akisYukleniyor() const { return _yukleniyor; }
    const std::optional<QString>& akisListesi() const { return _akisListesi; }

    // The guide addresses of a stored value: a header may list several, separated by commas.
    static QStringList akisAdresleri(const QString& adres);

signals:
    void degisti();

private:
    QCoro::Task<KanalAkislari> _xmltvAkisi(const CalmaListesi& liste);
    QCoro::Task<KanalAkislari> _xmltvIndir(QString adres, QString liste,
                                           std::optional<QSet<QString>>& kimlikler);

    AgIstemcisi& _istemci;
    Kaynaklar _kaynaklar;
    KanalAkislari _akis;
    std::optional<QString> _akisListesi;
    bool _yukleniyor = false;
};

} // namespace zarvo
