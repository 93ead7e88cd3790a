#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace zarvo {

class GorselYukleyici;

// A picture from the network in a box of fixed logical size: fitted inside the box or filling it
// (cut at the edges), with rounded corners. Until the picture arrives, and when it cannot be had,
// the box shows its fallback: a view given by the owner, else an icon on the raised surface.
class AgGorseli : public QWidget {
    Q_OBJECT
public:
    enum class Sigdirma { icine, kapla };

    AgGorseli(QSize boyut, Sigdirma sigdirma, QWidget* ust = nullptr, GorselYukleyici* yukleyici = nullptr);

    // Loads `adres` (empty, or not http or https: the fallback only). A picture of an earlier
    // address that arrives later is dropped.
    void adresAta(const QString& adres);
    const QString& adres() const { return _adres; }

    // The fallback: an icon of the icon font drawn at `boyut` in `renk` ...
    void yedekSimgeAta(const QString& ad, qreal boyut, QColor renk);
    // ... or a view of the owner's, which the box then owns and lays over itself.
    void yedekGorunumAta(QWidget* yedek);
    void koseYaricapiAta(qreal yaricap);

    // Whether the picture of the current address is shown.
    bool resimVar() const { return !_resim.isNull(); }
    QSize sizeHint() const override { return _boyut; }

signals:
    // The picture of the current address arrived (true) or cannot be had (false).
    void yuklendi(bool basarili);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    static QCoro::Task<> _yukle(QPointer<AgGorseli> self, QPointer<GorselYukleyici> yukleyici, QUrl adres,
                                QSize piksel, quint64 nesil);
    void _resimKoy(const QImage& resim);

    GorselYukleyici* _yukleyici;
    QSize _boyut;
    Sigdirma _sigdirma;
    QString _adres;
    QImage _resim;
    quint64 _nesil = 0;
    qreal _yaricap = 0;
    QString _yedekSimge;
    qreal _yedekBoyut = 24;
    QColor _yedekRenk;
    QPointer<QWidget> _yedek;
};

} // namespace zarvo
