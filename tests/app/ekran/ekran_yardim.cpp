/*
 * Helpers for screen tests: decoding a QR image with zbarimg, walking the focus with arrows and
 * Tab, and measuring a focus frame from window grabs taken with and without focus. They also read
 * the visible notification, find the ink of a button's label, set up a device over a scripted
 * backend, and wait for a view to stop changing. The focus check runs herOdakTekIzli, which
 * collects the stops, then odaktakininIzi, which grabs both images and chooses the area, then
 * odakIzi, which scores the pixels.
 */
#include "tests/app/ekran/ekran_yardim.h"

#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/tema.h"
#include "platform/gorev.h"
#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_yardim.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zarvo::test {

// Runs zbarimg on the file with --raw -q and waits up to 30 s. It returns the trimmed standard
// output, which is empty when nothing is decoded or the run fails.
QString qrCoz(const QString& yol) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), yol});
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// A breadth-first walk: each widget reached is focused in turn and every arrow key is pressed from
// it, with each new destination appended. The loop reads the list's current size, so it ends only
// when no arrow reaches anything new. The result starts with baslangic, in discovery order.
QList<QWidget*> oklarlaUlasilanlar(QWidget* baslangic, const std::function<void(int tus)>& bas) {
    QList<QWidget*> ulasilan{baslangic};
    for (qsizetype i = 0; i < ulasilan.size(); ++i) {
        for (const int tus : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
            odakla(ulasilan[i]);
            bas(tus);
            QWidget* varilan = odaktaki();
            if (varilan && !ulasilan.contains(varilan)) {
                ulasilan.append(varilan);
            }
        }
    }
    return ulasilan;
}

// cerceve is the share of band pixels, those within bant of the area's edge and outside the corner
// squares, that are near the frame colour. baskaYerde counts pixels that differ between the two
// images outside the allowed zone. That zone is the area grown by 1 px, minus an interior inset by
// bant + 1, with the corners always allowed.
OdakIzi odakIzi(const QImage& odakli, const QImage& odaksiz, const QRect& alan, int bant) {
    // Rounded frames leave the band at the corners; the sides tell.
    const int kose = std::min({16, alan.width() / 3, alan.height() / 3});
    const QRgb cerceveRengi = renk::yazi;
    // A wider tolerance than the scroll bar test (a sum of 60) absorbs smoothing on the frame's
    // edges.
    const auto yakin = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <
               60;
    };
    const auto bantta = [&](QPoint n) {
        return alan.contains(n) && (n.x() - alan.left() < bant || alan.right() - n.x() < bant ||
                                    n.y() - alan.top() < bant || alan.bottom() - n.y() < bant);
    };
    // A pixel is a corner pixel only when it lies within kose of both a vertical and a horizontal
    // side.
    const auto koseli = [&](QPoint n) {
        const bool solSag = n.x() - alan.left() < kose || alan.right() - n.x() < kose;
        const bool ustAlt = n.y() - alan.top() < kose || alan.bottom() - n.y() < kose;
        return solSag && ustAlt;
    };
    OdakIzi iz;
    int bantPikseli = 0;
    int cerceveli = 0;
    // One pixel of slack around the band: a frame's edge is smoothed.
    const QRect genis = alan.adjusted(-1, -1, 1, 1);
    const QRect icBant = alan.adjusted(bant + 1, bant + 1, -bant - 1, -bant - 1);
    for (int y = 0; y < odakli.height(); ++y) {
        for (int x = 0; x < odakli.width(); ++x) {
            const QPoint n(x, y);
            const QRgb a = odakli.pixel(x, y);
            if (bantta(n) && !koseli(n)) {
                ++bantPikseli;
                cerceveli += yakin(a, cerceveRengi) ? 1 : 0;
            }
            const bool izinli = genis.contains(n) && (!icBant.contains(n) || koseli(n));
            if (!izinli && !yakin(a, odaksiz.pixel(x, y))) {
                ++iz.baskaYerde;
            }
        }
    }
    // An empty band scores 0, which fails any threshold on cerceve.
    iz.cerceve = bantPikseli > 0 ? double(cerceveli) / bantPikseli : 0;
    return iz;
}

OdakIzi odaktakininIzi() {
    QWidget* odak = odaktaki();
    if (!odak) {
        // No focused widget gives an empty trace.
        return {};
    }
    QWidget* pencere = gosterenPencere(odak);
    const QImage odakli = pencere->grab().toImage();
    // An item view frames its current item; a page scaled to fit draws the control smaller.
    QRect yerel = odak->rect();
    QWidget* yerelSahibi = odak;
    if (auto* liste = qobject_cast<QAbstractItemView*>(odak); liste && liste->currentIndex().isValid()) {
        yerel = liste->visualRect(liste->currentIndex());
        yerelSahibi = liste->viewport();
    }
    // Both corners are mapped through global coordinates into the window, with the bottom-right
    // taken one past the last pixel and then pulled back, so a scaled view's drawn rectangle is
    // covered.
    QRect alan(pencere->mapFromGlobal(yerelSahibi->mapToGlobal(yerel.topLeft())),
               pencere->mapFromGlobal(yerelSahibi->mapToGlobal(yerel.bottomRight() + QPoint(1, 1))) -
                   QPoint(1, 1));
    // The focus is cleared only for the second grab and restored at once, so the caller's focus is
    // unchanged afterwards.
    odak->clearFocus();
    const QImage odaksiz = pencere->grab().toImage();
    odakla(odak);
    if (yerelSahibi != odak) {
        // An item's tile may stand inside its cell (a poster above its name, the cell's spacing):
        // the frame is sought around what the focus changed in the cell, which must be most of it.
        QRect degisen;
        const QImage a = odakli.convertToFormat(QImage::Format_RGB32);
        const QImage b = odaksiz.convertToFormat(QImage::Format_RGB32);
        for (int y = std::max(0, alan.top()); y <= std::min(a.height() - 1, alan.bottom()); ++y) {
            for (int x = std::max(0, alan.left()); x <= std::min(a.width() - 1, alan.right()); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    degisen |= QRect(x, y, 1, 1);
                }
            }
        }
        // The box of changed pixels replaces the cell only when it spans at least 60% of each
        // side, e.g. 150×190 changed in a 200×300 cell (needs 120 and 180) is used.
        if (degisen.width() >= alan.width() * 0.6 && degisen.height() >= alan.height() * 0.6) {
            alan = degisen;
        }
    }
    // The frame is 3 px as the control is drawn; a scaled page draws it thinner.
    const int bant = std::max(1, int(std::floor(3.0 * alan.width() / std::max(1, yerel.width()))));
    return odakIzi(odakli.convertToFormat(QImage::Format_RGB32),
                   odaksiz.convertToFormat(QImage::Format_RGB32), alan, bant);
}

// Stops reached by arrows are joined by Tab stops: up to 80 presses, ending early if the focus is
// lost or comes back to the start. Every stop must be a focus candidate. Each stop except a line
// edit must show a frame over 85% of its band and no change anywhere else. A failure saves the
// window as odak/<ad>_<sira>.
QList<QWidget*> herOdakTekIzli(QWidget* baslangic, const std::function<void(int tus)>& bas,
                               const QString& ad) {
    QList<QWidget*> ulasilan = oklarlaUlasilanlar(baslangic, bas);
    odakla(baslangic);
    for (int i = 0; i < 80; ++i) {
        bas(Qt::Key_Tab);
        QWidget* w = odaktaki();
        if (!w || w == baslangic) {
            break;
        }
        if (!ulasilan.contains(w)) {
            ulasilan.append(w);
        }
    }
    int sira = 0;
    // Every stop is a control the focus layer counts: a stop anywhere else would show no mark.
    for (QWidget* w : std::as_const(ulasilan)) {
        EXPECT_TRUE(odakAdayi(w, odakKapsami(w)))
            << ad.toStdString() << ": the focus stops at " << w->metaObject()->className() << " \""
            << w->objectName().toStdString() << "\", which draws no focus mark";
    }
    for (QWidget* w : std::as_const(ulasilan)) {
        if (qobject_cast<QLineEdit*>(w)) {
            continue;
        }
        odakla(w);
        gorunurYap(w);
        QCoreApplication::processEvents();
        const OdakIzi iz = odaktakininIzi();
        const bool tek = iz.cerceve > 0.85 && iz.baskaYerde == 0;
        EXPECT_TRUE(tek) << ad.toStdString() << ": " << w->metaObject()->className() << " \""
                         << w->objectName().toStdString() << "\" \"" << w->accessibleName().toStdString()
                         << "\" frame " << iz.cerceve << ", changed elsewhere " << iz.baskaYerde;
        if (!tek) {
            ekranGoruntusuKaydet(gosterenPencere(w), QStringLiteral("odak/%1_%2").arg(ad).arg(sira));
        }
        ++sira;
    }
    return ulasilan;
}

std::optional<QString> bildirimMetni(const QWidget* baglam) {
    // Only a Bildirim that is a direct child of the context's window counts, and it is reported
    // only while visible.
    const auto* bildirim = baglam->window()->findChild<Bildirim*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bildirim || !bildirim->isVisible()) {
        return std::nullopt;
    }
    return bildirim->text();
}

// Ink is any pixel whose RGB differs from the body colour, sampled at x = 6 at mid height, by more
// than 120 in sum. Only columns and rows at least 4 px in from each edge are scanned. murekkep is
// the bounding box of the ink, and enGenisBosluk is the widest run of ink-free columns between two
// inked ones, e.g. inked columns 10 and 15 leave a gap of 4.
DugmeCizimi dugmeCizimi(QWidget* dugme) {
    // From the window, as the screen shows it: a page scaled to fit draws it through its view.
    QWidget* pencere = gosterenPencere(dugme);
    const QRect alan(pencere->mapFromGlobal(dugme->mapToGlobal(QPoint(0, 0))),
                     pencere->mapFromGlobal(dugme->mapToGlobal(QPoint(dugme->width(), dugme->height()))));
    const QImage resim = pencere->grab(alan).toImage();
    // Inside the rounded body, left of any padding's content.
    const QColor zemin = resim.pixelColor(6, resim.height() / 2);
    const auto murekkepli = [&](int x, int y) {
        const QColor c = resim.pixelColor(x, y);
        return std::abs(c.red() - zemin.red()) + std::abs(c.green() - zemin.green()) +
                   std::abs(c.blue() - zemin.blue()) >
               120;
    };
    DugmeCizimi cizim;
    int oncekiSutun = -1;
    for (int x = 4; x < resim.width() - 4; ++x) {
        bool sutunda = false;
        for (int y = 4; y < resim.height() - 4 && !sutunda; ++y) {
            sutunda = murekkepli(x, y);
        }
        if (!sutunda) {
            continue;
        }
        for (int y = 4; y < resim.height() - 4; ++y) {
            if (murekkepli(x, y)) {
                cizim.murekkep |= QRect(x, y, 1, 1);
            }
        }
        if (oncekiSutun >= 0) {
            cizim.enGenisBosluk = std::max(cizim.enGenisBosluk, x - oncekiSutun - 1);
        }
        oncekiSutun = x;
    }
    return cizim;
}

// The secure store holds the device id and a key before the service is built. The backend answers
// GET /durum with the given state, and the service gets the backend's base, a 10 s value, the
// store, and a preferences file in the test folder.
DenemeCihazi::DenemeCihazi(const Durum& durum, const QString& kimlik) {
    guvenli->degerler.insert(QStringLiteral("zarvo_cihaz_kimligi"), kimlik);
    guvenli->degerler.insert(QStringLiteral("zarvo_cihaz_anahtari"), QStringLiteral("anahtar-1"));
    durumAta(durum);
    servis =
        denemeDurumServisi(arkaUc.taban(), std::chrono::seconds(10), guvenli,
                           std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("tercihler.ini"))));
}

DenemeCihazi::~DenemeCihazi() {
    servis->dispose();
}

// Can be called again to change what later GET /durum requests return.
void DenemeCihazi::durumAta(const Durum& durum) {
    arkaUc.cevapla("GET", "/durum", HazirCevap{200, durum.jsona().dump()});
}

void DenemeCihazi::baslat() {
    tamamla(servis->baslat());
}

// The window fixture is set up first, then the catalog in "db", then the list id, and the
// preferences are loaded before the page stack is added to fill the window with no margins.
void ListemTesti::SetUp() {
    PencereTesti::SetUp();
    katalog = std::make_unique<DenemeKatalogServisi>(klasor.filePath("db"));
    liste.kimlik = QStringLiteral("L1");
    tamamla(tercihler.yukle());
    auto* dikey = new QVBoxLayout(pencere);
    dikey->setContentsMargins(0, 0, 0, 0);
    yigin = new SayfaYigini(pencere);
    dikey->addWidget(yigin);
}

// Waits up to 10 s for each address's path to be requested at least once, then for the view to
// stop changing. Neither wait's result is returned.
void resimlerGelince(QWidget& gorunum, const QStringList& adresler, const GelenCevaplar& gelenler) {
    bekle(
        [&] {
            return std::all_of(adresler.begin(), adresler.end(),
                               [&](const QString& adres) { return gelenler.adet(QUrl(adres).path()) > 0; });
        },
        std::chrono::seconds(10));
    durunca(gorunum);
}

// Each poll waits for the background pool to finish and then grabs the view. The wait succeeds
// when two grabs in a row are equal. The first poll compares with a null image, so it takes at
// least two polls, within 5 s.
bool durunca(QWidget& gorunum) {
    QImage onceki;
    return bekle(
        [&] {
            arkaPlanHavuzu().waitForDone();
            QImage simdiki = gorunum.grab().toImage();
            const bool ayni = simdiki == onceki;
            onceki = std::move(simdiki);
            return ayni;
        },
        std::chrono::seconds(5));
}

} // namespace zarvo::test
