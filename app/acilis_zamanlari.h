#pragma once

namespace zarvo {

// The start-up timing line for the start-up benchmark (bench/bench_acilis): with
// ZARVO_ACILIS_ZAMANLARI set, the app writes to standard error, on the monotonic clock that every
// process of the machine shares, when its entry ran, when the home screen was first painted on
// the screen and when its section cards first showed their counts:
//   zarvo-acilis giris|ilk-kare|sayilar <nanoseconds>
// Without the variable nothing is installed.
void acilisZamanlariniKur();

} // namespace zarvo
