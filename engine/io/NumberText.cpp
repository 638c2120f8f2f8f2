#include "engine/io/NumberText.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string ShortestText(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

#else

std::optional<double> ParseDouble(std::string_view text) {
    // from_chars takes no leading space or '+' and no hexadecimal; strtod would.
    if (text.empty() || text.front() == ' ' || text.front() == '+' ||
        text.find_first_of("xX \t\n") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

// The first of `format` at precision 0, 1, ... that reads back as the value (a plain small
// number needs its leading zeros as well as 17 digits).
std::string FirstExact(const char* format, double value, int mostPrecision) {
    std::array<char, 720> buffer{};
    for (int precision = 0; precision <= mostPrecision; ++precision) {
        std::snprintf(buffer.data(), buffer.size(), format, precision, value);
        if (std::strtod(buffer.data(), nullptr) == value) {
            break;
        }
    }
    return std::string(buffer.data());
}

// As to_chars writes it: the shorter of the plain and the scientific form, plain on a tie.
std::string ShortestText(double value) {
    const std::string plain = FirstExact("%.*f", value, 340);
    const std::string scientific = FirstExact("%.*e", value, 17);
    return scientific.size() < plain.size() ? scientific : plain;
}

#endif

}  // namespace engine
