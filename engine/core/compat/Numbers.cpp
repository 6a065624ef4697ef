#include "engine/core/compat/Numbers.h"

#include <charconv>
#include <system_error>

namespace eng {

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // No floating-point from_chars: strtof on a terminated copy, refusing what from_chars would
    // (leading spaces or a plus sign, anything left over).
    if (text.front() == ' ' || text.front() == '+' || text.front() == '\t') return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
#else
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
#endif
}

}  // namespace eng
