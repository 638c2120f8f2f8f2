// Doubles to and from text, independent of the locale: the whole text must be a number, and a
// number is written as the shortest text that reads back as exactly it. Emscripten's libc++ has
// no floating-point from_chars/to_chars, so there the C library does the same work.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// None unless all of the text is one number (no spaces, no leading '+').
std::optional<double> ParseDouble(std::string_view text);

std::string ShortestText(double value);

}  // namespace engine
