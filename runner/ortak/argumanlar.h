#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvo {

// The longest UTF-16 text that an argument is converted from; the rest is dropped.
inline constexpr std::size_t enUzunArguman = 32767;

// UTF-16 to UTF-8. A text that is not valid UTF-16 (a lone surrogate) gives the empty text.
std::string utf16danUtf8(std::u16string_view metin);

// The entry-point arguments: the split command line without the program, each in UTF-8.
std::vector<std::string> girisArgumanlari(const std::vector<std::u16string>& komutSatiri);

} // namespace zarvo
