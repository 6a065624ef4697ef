#pragma once
// Number conversions that older standard libraries (libc++ 13, the browser toolchain's) lack.
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <version>

namespace eng {

// std::bit_cast where the library has it.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    return __builtin_bit_cast(To, from);
#else
    return std::bit_cast<To>(from);
#endif
}

// The whole of `text` as a float (no spaces, no trailing characters), or nothing.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace eng
