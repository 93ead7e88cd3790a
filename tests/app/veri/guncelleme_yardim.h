#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& metin, std::ostream* akis) {
    *akis << '"' << metin.toStdString() << '"';
}

namespace zarvo::test {

// An Ed25519 key pair made for one test run.
struct AnahtarCifti {
    QByteArray acik;
    QByteArray gizli;
    static AnahtarCifti uret();
    // Detached signature over `veri`, Base64.
    QString imzala(const QByteArray& veri) const;
};

QByteArray dosyaOku(const QString& yol);

} // namespace zarvo::test
