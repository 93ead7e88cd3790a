#pragma once

#include <cstdint>
#include <optional>

namespace zarvo {

// Whether the title bar is dark, from the user's "AppsUseLightTheme" value: dark when it is 0,
// light for any other value, none (leave the title bar alone) when the value is missing.
constexpr std::optional<bool> koyuBaslik(std::optional<std::uint32_t> acikTema) {
    if (!acikTema) {
        return std::nullopt;
    }
    return *acikTema == 0;
}

} // namespace zarvo
