#pragma once

// No Qt and no Win32: the product-name rule is plain text work, so it is also tested off Windows.

#include <string>

namespace zarvo::windows {

// Windows 11 still reports "Windows 10 …" as its product name; from build 22000 on, every "10"
// of the name reads "11".
std::wstring urunAdiniDuzelt(std::wstring ad, unsigned long yapi);

} // namespace zarvo::windows
