#pragma once

#include "app/arayuz/gezinme/soru_diyalogu.h"
#include "app/arayuz/tema.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace zarvo {

class SimgeGorunumu;

// A dialog with a title row (an icon before the title when one is named), a content and one
// button, which has the focus when the dialog opens and closes it; every other close (Escape,
// the back chain) closes it the same way.
class TekDugmeliDiyalog : public SoruDiyalogu {
    Q_OBJECT
public:
    struct Baslik {
        QString metin;
        QString simge; // icon font name; empty: no icon
        QRgb simgeRengi = renk::yazi;
    };

    // `icerik` (owned by the dialog) stands under the title; `dugmeTuru` is the button's kind.
    TekDugmeliDiyalog(QWidget* ust, const Baslik& baslik, QWidget* icerik, const QString& dugmeMetni,
                      DugmeTuru dugmeTuru = DugmeTuru::metin);

    // Shows the dialog modally over `ust`'s window and completes when it has closed.
    QCoro::Task<> goster();

    // The view that has the focus when the dialog opens (the button unless set).
    void ilkOdakAta(QWidget* gorunum) { _ilkOdak = gorunum; }

    QLabel* baslikEtiketi() const { return _baslik; }
    QPushButton* dugme() const { return _dugme; }

    // A content of plain text in the body style, wrapping.
    static QLabel* metinIcerigi(const QString& metin);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QLabel* _baslik;
    QPushButton* _dugme;
    QPointer<QWidget> _ilkOdak;
};

} // namespace zarvo
