#include "tests/app/ekran/ekran_yardim.h"

#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "tests/ortak/deneme_durum_servisi.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/test_yardim.h"

#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>

namespace zarvo::test {

QString qrCoz(const QString& yol) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), yol});
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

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

std::optional<QString> bildirimMetni(const QWidget* baglam) {
    const auto* bildirim = baglam->window()->findChild<Bildirim*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bildirim || !bildirim->isVisible()) {
        return std::nullopt;
    }
    return bildirim->text();
}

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

void DenemeCihazi::durumAta(const Durum& durum) {
    arkaUc.cevapla("GET", "/durum", HazirCevap{200, durum.jsona().dump()});
}

void DenemeCihazi::baslat() {
    tamamla(servis->baslat());
}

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

} // namespace zarvo::test
