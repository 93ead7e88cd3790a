#pragma once

#include <QByteArray>
#include <QString>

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
