#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace zarvo::test {

// Spins the event loop until `kosul` holds or `sure` passes; returns whether it held.
bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure = std::chrono::seconds(10));

// Path of a file under tests/fixtures, or of the shared corpus of real inputs.
QString fixtureYolu(const QString& ad);
QString corpusKlasoru();

} // namespace zarvo::test
