#include "engine/core/DecimalText.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// digits × 10^exponent, with no trailing zero in the digits (none at all for zero).
struct Decimal {
    std::string digits;
    int exponent = 0;

    // The power of ten just above the first digit.
    int Lead() const { return static_cast<int>(digits.size()) + exponent; }
};

// The digits never start with a zero here: they are a value's own, or a prefix of them.
Decimal Normalized(std::string digits, int exponent) {
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return {std::move(digits), exponent};
}

// mantissa × 2^power exactly, for mantissa < 2^26 and power from -151 to 102: at most 377 bits
// (2^26 × 5^151, as m × 2^-k is m × 5^k / 10^k).
Decimal Exact(std::uint32_t mantissa, int power) {
    std::array<std::uint32_t, 12> limbs{mantissa};
    for (int left = power < 0 ? -power : power; left > 0; left -= 13) {
        const int step = std::min(left, 13);  // 5^13 still fits in 32 bits
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i) {
            factor *= power < 0 ? 5 : 2;
        }
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            carry += limb * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }
    std::string digits;
    while (std::any_of(limbs.begin(), limbs.end(), [](std::uint32_t limb) { return limb != 0; })) {
        std::uint64_t rest = 0;
        for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
            rest = rest << 32 | *limb;
            *limb = static_cast<std::uint32_t>(rest / 10);
            rest %= 10;
        }
        digits.push_back(static_cast<char>('0' + rest));
    }
    std::reverse(digits.begin(), digits.end());
    return Normalized(std::move(digits), power < 0 ? power : 0);
}

// -1, 0 or 1; both non-zero.
int Compare(const Decimal& a, const Decimal& b) {
    const int order = a.Lead() != b.Lead() ? a.Lead() - b.Lead() : a.digits.compare(b.digits);
    return (order > 0 ? 1 : 0) - (order < 0 ? 1 : 0);
}

// The value's digits down to 10^at, the last one raised by one when `up`.
Decimal Cut(const Decimal& value, int at, bool up) {
    const int kept = value.Lead() - at;
    std::string digits = kept > 0 ? value.digits.substr(0, static_cast<std::size_t>(kept)) : "";
    if (up) {
        auto digit = digits.rbegin();
        for (; digit != digits.rend() && *digit == '9'; ++digit) {
            *digit = '0';
        }
        if (digit == digits.rend()) {
            digits.insert(0, 1, '1');
        } else {
            ++*digit;
        }
    }
    return Normalized(std::move(digits), at);
}

// Whether the digits below 10^at round the value up, half to even; the value has some there.
bool RoundsUp(const Decimal& value, int at) {
    const int kept = value.Lead() - at;
    if (kept < 0) {
        return false;
    }
    const auto index = static_cast<std::size_t>(kept);
    const char first = value.digits[index];
    if (first != '5' || index + 1 < value.digits.size()) {
        return first >= '5';
    }
    return index > 0 && (value.digits[index - 1] - '0') % 2 == 1;
}

void AppendPower(std::string& text, int power) {
    text += power < 0 ? "e-" : "e+";
    AppendPadded(text, power < 0 ? -power : power, 2);
}

}  // namespace

void AppendPadded(std::string& text, long long value, int width) {
    const auto bits = static_cast<std::uint64_t>(value);
    AppendPadded(text, value < 0 ? 0 - bits : bits, value < 0, width);
}

void AppendPadded(std::string& text, std::uint64_t magnitude, bool negative, int width) {
    // A digit loop rather than to_chars: the browser build's to_chars brings a table and an
    // unrolled routine for a handful of dates and numbers.
    if (negative) {
        text += '-';
        --width;
    }
    std::array<char, 20> digits{};
    auto first = digits.end();
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const auto count = static_cast<int>(digits.end() - first);
    if (width > count) {
        text.append(static_cast<std::size_t>(width - count), '0');
    }
    text.append(&*first, static_cast<std::size_t>(count));
}

std::string FloatText(float value) {
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return text + "nan";
    }
    const float magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        return text + "inf";
    }
    if (magnitude == 0.0F) {
        return text + "0";
    }
    // magnitude = m × 2^e; it reads back from anything strictly between its neighbours' midpoints
    // (or on one, when m is even), and the neighbour below is closer at a power of two.
    std::uint32_t bits = 0;  // the web build's libc++ has no std::bit_cast
    std::memcpy(&bits, &magnitude, sizeof bits);
    const auto biased = static_cast<int>(bits >> 23);
    const std::uint32_t fraction = bits & 0x7FFFFFU;
    const std::uint32_t m = biased > 0 ? fraction | 0x800000U : fraction;
    const int e = std::max(biased, 1) - 150;
    const std::uint32_t below = fraction == 0 && biased > 1 ? 1 : 2;
    const Decimal exact = Exact(4 * m, e - 2);
    const Decimal low = Exact(4 * m - below, e - 2);
    const Decimal high = Exact(4 * m + 2, e - 2);
    const int tie = m % 2 == 0 ? 0 : 1;
    const auto readsBack = [&](const Decimal& candidate) {
        return !candidate.digits.empty() && Compare(candidate, low) >= tie &&
               Compare(candidate, high) <= -tie;
    };

    const double wide = magnitude;
    const bool plain = wide >= 1e-4 && wide < 1e9;
    Decimal shortest = exact;
    // The fewest digits: in plain form the fewest decimals, otherwise the fewest significant ones.
    for (int at = plain ? 0 : exact.Lead() - 1; at > exact.exponent; --at) {
        const bool up = RoundsUp(exact, at);
        Decimal nearest = Cut(exact, at, up);
        if (readsBack(nearest)) {
            shortest = std::move(nearest);
            break;
        }
        Decimal other = Cut(exact, at, !up);
        if (readsBack(other)) {
            shortest = std::move(other);
            break;
        }
    }

    const std::string& digits = shortest.digits;
    const int lead = shortest.Lead();
    if (!plain) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        AppendPower(text, lead - 1);
    } else if (shortest.exponent >= 0) {
        text += digits;
        text.append(static_cast<std::size_t>(shortest.exponent), '0');
    } else if (lead <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-lead), '0');
        text += digits;
    } else {
        text.append(digits, 0, static_cast<std::size_t>(lead));
        text += '.';
        text.append(digits, static_cast<std::size_t>(lead));
    }
    return text;
}

}  // namespace engine
