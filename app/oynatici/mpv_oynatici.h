#pragma once

#include "app/oynatici/oynatici.h"
#include "app/veri/kayitlar.h"

#include <QPointer>
#include <atomic>

struct mpv_handle;

namespace zarvo {

struct MpvIslevleri;
class VideoGorunumu;

// The player over libmpv: the only owner of its handle. The library's wakeup callback queues
// one drain of its event queue on the user-interface thread; every request is asynchronous. The
// handle is destroyed on a worker thread, so a stream that hangs cannot freeze the closing.
class MpvOynatici : public Oynatici {
    Q_OBJECT

public:
    // The buffer holds `arabellekMiB` MiB ahead and behind; `ekAyarlar` are options set before
    // the player starts, after the app's fixed safe settings (which they cannot undo).
    explicit MpvOynatici(int arabellekMiB, const SiraliMetinHaritasi& ekAyarlar = {},
                         QObject* ebeveyn = nullptr);
    ~MpvOynatici() override;

    // False when the library could not be loaded or started or refused one of the app's fixed
    // settings; every request then fails.
    bool hazir() const { return _tutamac != nullptr; }
    QWidget* goruntuOlustur(QWidget* ebeveyn) override;

protected:
    void _komutGonder(quint64 kimlik, const QVariantMap& komut) override;
    void _okumaGonder(quint64 kimlik, const QString& ad) override;
    void _yazmaGonder(quint64 kimlik, const QString& ad, const QString& deger) override;

private:
    static void _uyandir(void* oynatici);
    void _bosalt();
    void _basarisiz(quint64 kimlik);

    const MpvIslevleri* _mpv; // null when the library could not be loaded
    mpv_handle* _tutamac = nullptr;
    std::atomic<bool> _bosaltmaSirada{false};
    QPointer<VideoGorunumu> _gorunum;
};

} // namespace zarvo
