#pragma once

#include <QUrl>

namespace zarvo {

class Motor;

// Registers the native plug-ins with the engine, in their order, each with the registrar of its
// name.
void eklentileriKaydet(Motor& motor);

// Whether the URL launcher may open the address: http and https only.
bool tarayicidaAcilabilir(const QUrl& adres);

} // namespace zarvo
