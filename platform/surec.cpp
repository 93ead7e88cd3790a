#include "platform/surec.h"

#include "platform/uyandirici.h"

#include <QProcess>
#include <cstdlib>
#include <qcoro/qcoroprocess.h>

namespace zarvo {

namespace {

class YerelSurecBaslatici final : public SurecBaslatici {
public:
    QCoro::Task<SurecSonucu> calistir(QString program, QStringList argumanlar) override {
        QProcess surec;
        surec.setProcessChannelMode(QProcess::SeparateChannels);
        surec.setStandardInputFile(QProcess::nullDevice());
        SurecSonucu sonuc;
        // A program that cannot be started reports an error instead of `started`; wait for either.
        Uyandirici uyandirici;
        QObject::connect(&surec, &QProcess::started, uyandirici.baglam(), [&] {
            sonuc.basladi = true;
            uyandirici.uyandir();
        });
        QObject::connect(&surec, &QProcess::errorOccurred, uyandirici.baglam(),
                         [&] { uyandirici.uyandir(); });
        surec.start(program, argumanlar);
        co_await uyandirici.bekle(std::chrono::seconds(30));
        if (!sonuc.basladi) {
            co_return sonuc;
        }
        // The child only asks the system to create another process; it has no reason to hang,
        // but a wait without an end would keep the update strip busy for ever.
        // The child may have finished while the start was being awaited; the awaitable wait
        // reports an already finished process as not finished.
        const bool bitti = surec.state() == QProcess::NotRunning ||
                           co_await qCoro(surec).waitForFinished(std::chrono::minutes(2));
        if (!bitti) {
            surec.kill();
            surec.waitForFinished(1000);
        }
        sonuc.hataCiktisi = QString::fromUtf8(surec.readAllStandardError()).trimmed();
        if (bitti && surec.exitStatus() == QProcess::NormalExit) {
            sonuc.cikisKodu = surec.exitCode();
        }
        co_return sonuc;
    }

    void hemenBitir(int kod) override { std::_Exit(kod); }
};

} // namespace

std::shared_ptr<SurecBaslatici> yerelSurecBaslatici() {
    return std::make_shared<YerelSurecBaslatici>();
}

} // namespace zarvo
