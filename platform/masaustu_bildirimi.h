#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace zarvo {

// What one desktop notification shows.
struct BildirimIcerigi {
    QString baslik;
    QString govde;
    std::optional<int> yuzde; // progress 0..100; none when not known
    bool suruyor = false;     // a task under way: the notification stays until replaced
};

// Desktop notifications, each under a key of the caller's and replaced in place while the key
// stays. Linux: the desktop's notification service over D-Bus, silently nothing where none runs;
// Windows: an icon in the shell's notification area whose tip and balloon show the title and the
// body with the percentage. A click opens nothing.
class MasaustuBildirimi : public QObject {
public:
    explicit MasaustuBildirimi(QObject* ebeveyn = nullptr);
    ~MasaustuBildirimi() override;

    void goster(const QString& anahtar, const BildirimIcerigi& icerik);
    void kaldir(const QString& anahtar);

private:
    struct Ic;
    std::unique_ptr<Ic> _ic;
};

} // namespace zarvo
