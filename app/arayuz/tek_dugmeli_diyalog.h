#pragma once

#include "app/arayuz/gezinme/soru_diyalogu.h"
#include "app/arayuz/tema.h"

#include <QPointer>
#include <QString>

class QHBoxLayout;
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

    QHBoxLayout* _dugmeSatiri;

private:
    QLabel* _baslik;
    QPushButton* _dugme;
    QPointer<QWidget> _ilkOdak;
};

// The app's yes-or-no question, in the same look: the title, the content, and two answers, "no"
// as a text button before "yes" as a filled one. "No" has the focus when it opens, so a hasty OK
// changes nothing.
class IkiDugmeliSoru : public TekDugmeliDiyalog {
    Q_OBJECT
public:
    IkiDugmeliSoru(QWidget* ust, const QString& soru, QWidget* icerik, const QString& hayirMetni,
                   const QString& evetMetni);

    QPushButton* hayirDugmesi() const { return _hayir; }
    QPushButton* evetDugmesi() const { return dugme(); }

private:
    QPushButton* _hayir;
};

// Asks `soru` over `ust` (with the text `icerik` under it, none when empty) and completes with the
// answer; the dialog goes when it has closed.
QCoro::Task<bool> ikiDugmeliSor(QWidget* ust, const QString& soru, const QString& icerik,
                                const QString& hayirMetni, const QString& evetMetni);

} // namespace zarvo
