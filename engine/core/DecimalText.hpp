// Numbers written as decimal text without the C library's printf, which the browser build would
// otherwise carry (with its long-double arithmetic) for a few dates and log lines.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// As printf's "%0*lld": at least `width` characters, a '-' first and zeros after it.
void AppendPadded(std::string& text, long long value, int width);
// The same for a magnitude and its sign, which also reaches the unsigned 64-bit values.
void AppendPadded(std::string& text, std::uint64_t magnitude, bool negative, int width);

// The shortest text that reads back as exactly the float (of two as short, the nearer): plain
// from 1e-4 to below 1e9 ("50", "1.5", "0.000123"), otherwise as printf's %e writes it ("1e+09",
// "3.4028235e+38"); "-0", "inf", "-inf", "nan" and "-nan".
std::string FloatText(float value);

}  // namespace engine
