#pragma once

#include "app/arayuz/gezinme/soru_diyalogu.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace zarvo {

class KodAlani;

// The PIN questions: a title (with an icon when asked), the fields in order and two buttons, the cancel one
// closing with false and the other with true. Enter in a field moves to the next one and, in the last one,
// answers true. The first field has the focus when the dialog opens.
class PinDiyalogu : public SoruDiyalogu {
    Q_OBJECT
public:
    // `simge`, when given, stands before the title in the accent colour.
    PinDiyalogu(QWidget* ust, const QString& baslik, const QString& evetMetni, const QString& simge = {});

    // Muted text under the title.
    void aciklamaEkle(const QString& metin);
    KodAlani* alanEkle(const QString& etiket, bool rakamlar, bool maskeli);
    // Small muted text under the fields.
    void notEkle(const QString& metin);

    QString metin(int alan) const;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QVBoxLayout* _icerik;
    QList<KodAlani*> _alanlar;
};

} // namespace zarvo
