// Numbers as text without printf, checked against the C library's printf and strtof.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/DecimalText.hpp"

namespace {

std::string Printed(const char* format, int precision, double value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}

// Emscripten's libc++ has no std::bit_cast.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromBits(std::uint32_t bits) {
    float value = 0.0F;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool ReadsBack(const std::string& text, float value) {
    return Bits(std::strtof(text.c_str(), nullptr)) == Bits(value);
}

// What the text must be, found by trial: printf's nearest text at 0, 1, 2, ... decimals (plain)
// or digits after the first (%e), or one unit either side of it in its last digit, the first
// that strtof reads back as the value.
std::string Expected(float value) {
    const double magnitude = std::fabs(static_cast<double>(value));
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e9);
    const char* format = plain ? "%.*f" : "%.*e";
    for (int precision = 0; precision < 60; ++precision) {
        const std::string nearest = Printed(format, precision, value);
        const int power = plain ? 0 : std::atoi(nearest.c_str() + nearest.find('e') + 1);
        const double unit = std::pow(10.0, power - precision);
        const double at = std::strtod(nearest.c_str(), nullptr);
        for (const std::string& text : {nearest, Printed(format, precision, at + unit),
                                        Printed(format, precision, at - unit)}) {
            if (ReadsBack(text, value)) {
                return text;
            }
        }
    }
    return "none";
}

TEST(DecimalText, PadsIntegersAsPrintfDoes) {
    const struct {
        long long value;
        int width;
    } cases[] = {{0, 2},
                 {7, 2},
                 {12, 2},
                 {123, 2},
                 {2027, 4},
                 {5, 4},
                 {-5, 4},
                 {-12345, 4},
                 {-1, 1},
                 {0, 0},
                 {59, 0},
                 {1LL << 40, 3},
                 {std::numeric_limits<long long>::min(), 2},
                 {std::numeric_limits<long long>::max(), 25}};
    for (const auto& c : cases) {
        char expected[48];
        std::snprintf(expected, sizeof expected, "%0*lld", c.width, c.value);
        std::string text = "at ";
        engine::AppendPadded(text, c.value, c.width);
        EXPECT_EQ(text, std::string("at ") + expected);
    }
}

TEST(DecimalText, WritesTheEdgesOfTheFloats) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0F, "0"},
        {-0.0F, "-0"},
        {50.0F, "50"},
        {-2.0F, "-2"},
        {1.5F, "1.5"},
        {0.1F, "0.1"},
        {0.3F, "0.3"},
        {320.25F, "320.25"},
        {1.0F / 3.0F, "0.33333334"},
        {2.0F / 3.0F, "0.6666667"},
        // Where the plain form starts: 1e-4 as a float lies just below 1e-4.
        {1e-4F, "1e-04"},
        {std::nextafter(1e-4F, 1.0F), "0.000100000005"},
        {0x1p-13F, "0.00012207031"},
        {0x1p-14F, "6.1035156e-05"},
        {16777216.0F, "16777216"},
        {1e7F, "10000000"},
        {123456789.0F, "123456792"},
        {std::nextafter(1e9F, 0.0F), "999999936"},
        {1e9F, "1e+09"},
        {-1.5e9F, "-1.5e+09"},
        {1e10F, "1e+10"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {3.0F * std::numeric_limits<float>::denorm_min(), "4e-45"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::FloatText(c.value), c.text);
        if (std::isfinite(c.value)) {
            EXPECT_EQ(engine::FloatText(c.value), Expected(c.value));
        }
    }
}

TEST(DecimalText, EveryPowerOfTwoIsShortestAndReadsBack) {
    // A power of two has a nearer neighbour below, so the nearest shorter decimal can miss while
    // the one above it reads back.
    for (int power = -149; power <= 127; ++power) {
        const float value = std::ldexp(1.0F, power);
        SCOPED_TRACE(power);
        const std::string text = engine::FloatText(value);
        EXPECT_TRUE(ReadsBack(text, value)) << text;
        EXPECT_EQ(text, Expected(value));
    }
}

TEST(DecimalText, RandomFloatsAreShortestAndReadBack) {
    std::mt19937 random(20270103);
    // Any bit pattern, then the short decimals that heights and amounts tend to be.
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_int_distribution<int> whole(0, 99999);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 40000; ++i) {
        float value = FromBits(bits(random));
        if (i % 2 == 1) {
            value = static_cast<float>(whole(random) / std::pow(10.0, decimals(random)));
        }
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = engine::FloatText(value);
        ASSERT_TRUE(ReadsBack(text, value)) << text;
        ASSERT_EQ(text, Expected(value)) << Bits(value);
    }
}

}  // namespace
