#pragma once

#include "platform/aralikli_bildirici.h"
#include "platform/masaustu_bildirimi.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace zarvo {

struct IndirmeGorevi;
enum class GorevDurumu;

// The desktop notification of each download task that carries notification texts: the text of
// its state over its display name, with the progress, one notification per task replaced in
// place. A change of state shows at once, progress at most four times a second. The notification
// of a task that was cancelled or deleted goes, and so do those still running when this goes: no
// download is shown as running once it cannot be.
class IndirmeBildirimleri {
public:
    IndirmeBildirimleri() = default;
    ~IndirmeBildirimleri();
    IndirmeBildirimleri(const IndirmeBildirimleri&) = delete;
    IndirmeBildirimleri& operator=(const IndirmeBildirimleri&) = delete;

    void durumDegisti(const IndirmeGorevi& gorev, GorevDurumu durum);
    void ilerledi(const IndirmeGorevi& gorev, std::optional<int> yuzde);
    void kaldir(const QString& gorevKimligi);

private:
    struct Gorev {
        BildirimIcerigi icerik;
        std::unique_ptr<AralikliBildirici> siklik;
    };

    MasaustuBildirimi _masaustu;
    std::map<QString, Gorev> _gorevler;
};

} // namespace zarvo
