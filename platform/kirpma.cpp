#include "platform/kirpma.h"

#include <QRegularExpression>
#include <QStringList>

namespace zarvo {

namespace {

const QString gizli = QStringLiteral("***");

// scheme://[userinfo@]host[:port] then the rest up to white space or a closing quote.
const QRegularExpression& adresKalibi() {
    static const QRegularExpression kalip(
        QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.\-]*://)(?:[^\s/?#@"'<>]*@)?([^\s/?#"'<>]*)([^\s"'<>]*))"));
    return kalip;
}

bool hesapTuru(const QString& parca) {
    static const QStringList turler{QStringLiteral("live"), QStringLiteral("movie"), QStringLiteral("series"),
                                    QStringLiteral("timeshift")};
    return turler.contains(parca, Qt::CaseInsensitive);
}

bool akisKimligi(const QString& parca) {
    static const QRegularExpression kimlik(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(\d+(\.\w{1,5})?)")));
    return kimlik.match(parca).hasMatch();
}

QString yoluKirp(const QString& yol) {
    QStringList parcalar = yol.split(QLatin1Char('/'));
    // parcalar[0] is the empty text before the leading slash.
    if (parcalar.size() >= 4 && hesapTuru(parcalar[1])) {
        parcalar[2] = gizli;
        parcalar[3] = gizli;
    } else if (parcalar.size() == 4 && akisKimligi(parcalar[3])) {
        parcalar[1] = gizli;
        parcalar[2] = gizli;
    }
    return parcalar.join(QLatin1Char('/'));
}

} // namespace

QString gizliBilgiyiKirp(const QString& metin) {
    QString sonuc;
    sonuc.reserve(metin.size());
    qsizetype son = 0;
    auto eslesmeler = adresKalibi().globalMatch(metin);
    while (eslesmeler.hasNext()) {
        const auto m = eslesmeler.next();
        sonuc += QStringView(metin).mid(son, m.capturedStart() - son);
        const bool kullaniciVardi =
            m.captured(0).size() > m.captured(1).size() + m.captured(2).size() + m.captured(3).size();
        sonuc += m.captured(1);
        if (kullaniciVardi) {
            sonuc += gizli + QLatin1Char('@');
        }
        sonuc += m.captured(2);
        QString kalan = m.captured(3);
        const qsizetype sorgu = kalan.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        const bool sorguVardi = sorgu >= 0;
        if (sorguVardi) {
            kalan.truncate(sorgu);
        }
        sonuc += yoluKirp(kalan);
        if (sorguVardi) {
            sonuc += QLatin1Char('?') + gizli;
        }
        son = m.capturedEnd();
    }
    sonuc += QStringView(metin).mid(son);
    return sonuc;
}

} // namespace zarvo
