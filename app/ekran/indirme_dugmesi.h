#pragma once

#include "app/icerik/indirme.h"
#include "app/icerik/indirme_servisi.h"
#include "app/icerik/kanal.h"
#include "app/oynatici/oynatici_paneli.h"

#include <QDialog>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace zarvo {

class IlerlemeHalkasi;
class TercihDeposu;

// The decision of the download confirmation; `vazgec` also when it is dismissed.
enum class IndirmeKarari { indir, vazgec, indirilemez };

// What the download button and its confirmation read besides the download service.
struct IndirmeOrtami {
    // The plain preferences; none when they cannot be read.
    std::shared_ptr<TercihDeposu> tercihDeposu;
    // Whether a player panel plays a stream from the network right now.
    std::function<bool()> agdanOynuyor = [] {
        return false;
    };
};

// The size line's facts, apart from the dialog: short of space leaves under 300 MiB free.
bool yerYetersiz(const std::optional<IndirmeBilgisi>& bilgi);
QString boyutSatiri(bool yukleniyor, const std::optional<IndirmeBilgisi>& bilgi);

// The confirmation before a new download: probes the size and the free space once, shows them,
// blocks a download that would leave the device short of space, warns about a competing
// download or network playback, and explains once where downloads go.
class IndirmeOnayi : public QDialog {
    Q_OBJECT
public:
    static inline const QString bilgiGorulduAnahtari = QStringLiteral("indirme_bilgi_goruldu");

    IndirmeOnayi(Kanal kanal, IndirmeOrtami ortam, QWidget* ust);
    ~IndirmeOnayi() override;

    // The probe, run once when the dialog opens.
    QCoro::Task<> _yukle();
    void _indir();
    void kararVer(IndirmeKarari karar);

    bool yukleniyor() const { return _yukleniyor; }
    bool bilgiGoster() const { return _bilgiGoster; }
    QPushButton* indirDugmesi() const { return _indirDugmesi; }
    QPushButton* vazgecDugmesi() const { return _vazgecDugmesi; }
    QString boyutYazisi() const;
    bool siraUyarisiGorunur() const;
    bool baglantiUyarisiGorunur() const;

signals:
    // Emitted once, with the decision.
    void karar(IndirmeKarari karar);

protected:
    void done(int sonuc) override;

private:
    void _kur();

    Kanal _kanal;
    IndirmeOrtami _ortam;
    std::optional<IndirmeBilgisi> _bilgi;
    bool _yukleniyor = true;
    bool _bilgiGoster = false;
    bool _karar = false;
    QLabel* _boyut = nullptr;
    IlerlemeHalkasi* _halka = nullptr;
    QLabel* _yetersiz = nullptr;
    QLabel* _sirada = nullptr;
    QWidget* _baglanti = nullptr;
    QWidget* _bilgiSatirlari = nullptr;
    QPushButton* _indirDugmesi = nullptr;
    QPushButton* _vazgecDugmesi = nullptr;
};

// Shows the confirmation over `baglam`'s window (not over `baglam`, which may go away while it
// shows) and completes with the decision.
QCoro::Task<IndirmeKarari> indirmeOnayiGoster(QWidget* baglam, Kanal kanal, IndirmeOrtami ortam);

// The download state of a film or episode, and its action: delete a finished download after a
// question, confirm a new one, cancel one that waits or runs. Takes no space for an entry that
// cannot be downloaded; follows the download service's notices.
class IndirmeDugmesi : public QToolButton {
    Q_OBJECT
public:
    IndirmeDugmesi(Kanal kanal, QString listeKimligi, bool kucuk, IndirmeOrtami ortam,
                   QWidget* ust = nullptr);

    const Kanal& kanal() const { return _kanal; }
    bool kucuk() const { return _kucuk; }
    // The label of the current state (the tooltip in the compact form).
    QString etiket() const;
    QColor renk() const;

    // The action of a tap; runs to its end also when the button goes away meanwhile.
    static QCoro::Task<> _dokunuldu(QPointer<QWidget> baglam, Kanal kanal, QString listeKimligi,
                                    IndirmeOrtami ortam);

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    void _yenile();

    Kanal _kanal;
    QString _listeKimligi;
    bool _kucuk;
    IndirmeOrtami _ortam;
    std::optional<Indirme> _kayit;
    IlerlemeHalkasi* _halka = nullptr; // the compact form's ring of a running download
};

} // namespace zarvo
