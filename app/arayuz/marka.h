#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

namespace zarvo {

inline const QString zarvoIsaretiYolu = QStringLiteral(":/varlik/marka/zarvo-isaret.png");
inline const QString tellanMarkaYolu = QStringLiteral(":/varlik/marka/tellan-marka.png");

// The product mark, `boyut` by `boyut` logical pixels.
class ZarvoSimgesi : public QWidget {
    Q_OBJECT
public:
    explicit ZarvoSimgesi(qreal boyut, QWidget* ust = nullptr);
    qreal boyut() const { return _boyut; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal _boyut;
    QPixmap _resim;
};

// The product logo: the mark and the word "zarvo", and under them, when `sloganli`, the tagline.
// Every measure follows the mark's size `boyut`.
class ZarvoLogosu : public QWidget {
    Q_OBJECT
public:
    ZarvoLogosu(qreal boyut, bool sloganli, QWidget* ust = nullptr);
    qreal boyut() const { return _boyut; }
    bool sloganli() const { return _sloganli; }

private:
    qreal _boyut;
    bool _sloganli;
};

// A brand view with texts of the current language: it puts them again on a language change.
class DilliMarkaGorunumu : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void changeEvent(QEvent* olay) override;
    virtual void _metinleriKoy() = 0;
};

// The maker's imprint: "Developed by", the maker's logo (its name when the image cannot be loaded)
// and its web domain, in one flowing, centred row that wraps when the width is short. `boyut` is
// the font size of its texts. Nothing in it reacts to a tap.
class TellanKunyesi : public DilliMarkaGorunumu {
    Q_OBJECT
public:
    explicit TellanKunyesi(qreal boyut, QWidget* ust = nullptr, const QString& logoYolu = tellanMarkaYolu);
    qreal boyut() const { return _boyut; }

protected:
    void _metinleriKoy() override;

private:
    qreal _boyut;
    QLabel* _gelistiren;
};

// The media-player disclaimer under a screen's content: the disclaimer text and under it the
// maker's imprint at 0.94 of its size. Nothing in it reacts to a tap.
class MagazaUyarisi : public DilliMarkaGorunumu {
    Q_OBJECT
public:
    explicit MagazaUyarisi(qreal boyut, QWidget* ust = nullptr);
    qreal boyut() const { return _boyut; }

protected:
    void _metinleriKoy() override;

private:
    qreal _boyut;
    QLabel* _uyari;
};

} // namespace zarvo
