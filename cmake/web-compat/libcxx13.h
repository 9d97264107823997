// Given to every file of the browser build: what its C++ library (libc++ 13, in Debian's
// emscripten 3.1.6) lacks of C++20 and the game uses, built on clang's own builtins.
#pragma once

#ifdef __cplusplus
#include <version>

#ifndef __cpp_lib_bit_cast
#include <type_traits>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Shortest round-trip text of a double (libc++ 13 has std::to_chars for integers only). The
// digits are those of printf's %g at the fewest digits that read back as the same value.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    char text[40];
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = snprintf(text, sizeof text, "%.*g", digits, value);
        if (strtod(text, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc{}};
}

// Reading a float or double in the general format (libc++ 13 reads only integers): no leading
// space or '+', no hexadecimal, as std::from_chars; the C locale's strtod does the rest.
template <class Float>
from_chars_result qvFromCharsFloat(const char* first, const char* last, Float& value) {
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const string text(first, last);
    const char* p = text.c_str();
    const size_t sign = p[0] == '-' ? 1 : 0;
    if (p[sign] == '0' && (p[sign + 1] == 'x' || p[sign + 1] == 'X')) {
        value = sign ? Float(-0.0) : Float(0.0);
        return {first + sign + 1, errc{}};
    }
    char* end = nullptr;
    errno = 0;
    const Float read = is_same_v<Float, float> ? strtof(p, &end) : strtod(p, &end);
    if (end == p) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - p), errc::result_out_of_range};
    value = read;
    return {first + (end - p), errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return qvFromCharsFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return qvFromCharsFloat(first, last, value);
}
}  // namespace std
#endif
#endif
