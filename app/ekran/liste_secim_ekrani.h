#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/veri/kayitlar.h"

#include <optional>
#include <vector>

class QLabel;

namespace zarvo {

// The playlist choice: one card per playlist of the device; a tap ends the page with that
// playlist (a `CalmaListesi` in the result), the back step with none.
class ListeSecimEkrani : public Sayfa {
    Q_OBJECT
public:
    ListeSecimEkrani(std::vector<CalmaListesi> listeler, std::optional<QString> seciliKimlik,
                     QWidget* ust = nullptr);

    // The chosen playlist of a page result; none for an empty one.
    static std::optional<CalmaListesi> secilen(const QVariant& sonuc);

protected:
    void changeEvent(QEvent* olay) override;

private:
    QLabel* _baslik;
};

} // namespace zarvo

Q_DECLARE_METATYPE(zarvo::CalmaListesi)
