#pragma once

#include "app/oynatici/iz_adlari.h"
#include "app/veri/oynatici_kipleri.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace zarvo {

class Oynatici;
class OynaticiPaneli;

// A small badge: white bold text on white at 20 %, rounded corners. Plain text.
class OynaticiEtiketi : public QLabel {
    Q_OBJECT
public:
    explicit OynaticiEtiketi(QWidget* ust = nullptr);
    void metinAta(const QString& metin) { setText(metin); }
    QString metin() const { return text(); }
};

// A button of the player's bar: an icon in white, an optional count in light text and an
// optional badge. It takes no keys of its own (the panel's one key handler and the focus layer
// decide), shows the focus frame while focused, and is activated by a click or the focus
// layer's activation key.
class CubukDugmesi : public QAbstractButton {
    Q_OBJECT
public:
    explicit CubukDugmesi(const QString& ikon, QWidget* ust = nullptr);

    const QString& ikon() const { return _ikon; }
    void ikonAta(const QString& ikon);
    std::optional<int> sayi() const { return _sayi; }
    void sayiAta(std::optional<int> sayi);
    // The badge's text; empty shows none.
    QString etiket() const { return _etiket->metin(); }
    void etiketAta(const QString& etiket);

    QSize sizeHint() const override;

protected:
    // Sets what the button shows again from what it follows (and at a change of language).
    virtual void _yenile() {}
    void changeEvent(QEvent* olay) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRect _ikonAlani() const;
    QString _ikon;
    std::optional<int> _sayi;
    OynaticiEtiketi* _etiket;
};

// A choice button with a pop-up menu, for any kind of value (see `SecimDugmesi`). With no
// entries it shows nothing.
class SecimDugmesiTabani : public CubukDugmesi {
    Q_OBJECT
public:
    explicit SecimDugmesiTabani(const QString& ikon, QWidget* ust = nullptr);

    // The menu open now, if any.
    QMenu* menu() const { return _menu; }
    const QStringList& etiketler() const { return _etiketler; }
    int seciliSira() const { return _secili; }

signals:
    // An entry was chosen in the menu, by its place.
    void sirayiSecti(int sira);

protected:
    void _girdileriAta(const QString& ipucu, QStringList etiketler, int secili, std::optional<int> sayi,
                       const QString& etiket);

private:
    void _menuyuAc();
    QStringList _etiketler;
    int _secili = -1;
    QPointer<QMenu> _menu;
};

// `SecimDugmesiTabani` over values of `T`: the entries (value and row label), the chosen value
// and what runs when the menu closes with a value.
template <typename T> class SecimDugmesi : public SecimDugmesiTabani {
public:
    using Secenek = std::pair<T, QString>;

    explicit SecimDugmesi(const QString& ikon, QWidget* ust = nullptr) : SecimDugmesiTabani(ikon, ust) {
        connect(this, &SecimDugmesiTabani::sirayiSecti, this, [this](int sira) {
            if (sira >= 0 && sira < int(_secenekler.size()) && secildi) {
                secildi(_secenekler[std::size_t(sira)].first);
            }
        });
    }

    std::function<void(const T&)> secildi;

    void ata(const QString& ipucu, std::vector<Secenek> secenekler, const T& secili, std::optional<int> sayi,
             const QString& etiket) {
        _secenekler = std::move(secenekler);
        QStringList etiketler;
        int sira = -1;
        for (std::size_t i = 0; i < _secenekler.size(); ++i) {
            etiketler.append(_secenekler[i].second);
            if (_secenekler[i].first == secili) {
                sira = int(i);
            }
        }
        _girdileriAta(ipucu, etiketler, sira, sayi, etiket);
    }
    const std::vector<Secenek>& secenekler() const { return _secenekler; }

private:
    std::vector<Secenek> _secenekler;
};

// The audio track choice: shown from two audio tracks on, "Automatic" first.
class SesIziDugmesi : public SecimDugmesi<Iz> {
    Q_OBJECT
public:
    SesIziDugmesi(Oynatici& oynatici, QWidget* ust = nullptr);

private:
    void _yenile() override;
    Oynatici& _oynatici;
};

// The subtitle track choice: shown from one subtitle track on, "Off" first.
class AltyaziIziDugmesi : public SecimDugmesi<Iz> {
    Q_OBJECT
public:
    AltyaziIziDugmesi(Oynatici& oynatici, QWidget* ust = nullptr);

private:
    void _yenile() override;
    Oynatici& _oynatici;
};

// The subtitle size choice, shown while the file has a subtitle track; a choice sets the
// panel's size.
class AltyaziBoyutuDugmesi : public SecimDugmesi<AltyaziBoyutu> {
    Q_OBJECT
public:
    AltyaziBoyutuDugmesi(OynaticiPaneli& panel, QWidget* ust = nullptr);

private:
    void _yenile() override;
    OynaticiPaneli& _panel;
};

// The picture's width × height, while both are known.
class CozunurlukRozeti : public OynaticiEtiketi {
    Q_OBJECT
public:
    CozunurlukRozeti(Oynatici& oynatici, QWidget* ust = nullptr);

private:
    void _yenile();
    Oynatici& _oynatici;
};

// The picture fit: its icon and the current fit's badge; a click takes the next fit.
class EnBoyDugmesi : public CubukDugmesi {
    Q_OBJECT
public:
    EnBoyDugmesi(OynaticiPaneli& panel, QWidget* ust = nullptr);

private:
    void _yenile() override;
    OynaticiPaneli& _panel;
};

// Starts a film or an episode again from its beginning; shown only for them.
class BastanBaslatDugmesi : public CubukDugmesi {
    Q_OBJECT
public:
    BastanBaslatDugmesi(OynaticiPaneli& panel, QWidget* ust = nullptr);

private:
    void _yenile() override;
    OynaticiPaneli& _panel;
};

// Makes `kok` and everything inside it (also what is added later) take no keys and no
// double-clicks of their own: key events pass on to the parents (where the panel's one key
// handler waits) and a double-click reaches a control as a plain press.
void kendiTuslariniKapat(QWidget* kok);

} // namespace zarvo
