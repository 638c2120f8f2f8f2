// Painting and 8-bit conversion of the art canvas.
#include "game/art/Raster.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace game::art {
namespace {

// The 8 x 8 Bayer matrix: thresholds spread evenly over one quantisation step.
constexpr std::array<std::array<int, 8>, 8> kBayer{{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// `offset` is in (0, 1), so the scaled value lies in [0, 256): truncation is the floor, and it
// stays a byte.
std::uint8_t ToByte(float value, float offset) {
    // An offset of 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. At full value the largest
    // dither offset, 63.5 / 64, gives about 255.99, still 255.
    return static_cast<std::uint8_t>(static_cast<int>(Clamp01(value) * 255.0F + offset));
}

// Colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
// Half-transparent white over opaque black gives alpha 1 and channels of 0.5; over a fully clear
// pixel `keep` is 0 and the top colour comes through unchanged.
Rgba Over(Rgba top, Rgba bottom) {
    const float alpha = top.a + bottom.a * (1.0F - top.a);
    if (alpha <= 0.0F) {
        return bottom;  // keep the colour that filtering bleeds in
    }
    const float keep = bottom.a * (1.0F - top.a);
    const auto blend = [&](float t, float b) { return (t * top.a + b * keep) / alpha; };
    return {{blend(top.rgb.r, bottom.rgb.r), blend(top.rgb.g, bottom.rgb.g),
             blend(top.rgb.b, bottom.rgb.b)},
            alpha};
}

}  // namespace

// The amount is not clamped: 0 gives `from`, 1 gives `to`, and values outside that range
// extrapolate.
Rgb Mix(Rgb from, Rgb to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount};
}

Rgb Scale(Rgb colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor};
}

// Red is in the highest of the three bytes: 0xD55E00 gives 213/255, 94/255 and 0. Bits above the
// lower 24 are ignored.
Rgb Hex(unsigned value) {
    const auto channel = [value](int shift) {
        return static_cast<float>((value >> shift) & 0xFFU) / 255.0F;
    };
    return {channel(16), channel(8), channel(0)};
}

float Clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}

// The edges must differ, since their difference is the divisor. From -1 to 4, a value of 1.5 gives
// t = 0.5 and a result of 0.5.
float SmoothStep(float edge0, float edge1, float value) {
    const float t = Clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0F - 2.0F * t);
}

// Distances are negative inside a shape, so the edge becomes a ramp one pixel wide: -0.5 gives 1,
// 0 gives a half, 0.5 gives 0.
float Coverage(float distance) {
    return Clamp01(0.5F - distance);
}

// Only the requested rows are stored. Rows 100 to 300 of a picture 128 high become 100 to 128, so
// 28 rows; a reversed range becomes empty because bottom_ is clamped from top_ upwards. The
// initialisers read top_ and bottom_, so those members must be declared in this order, ahead of
// pixels_.
Raster::Raster(int width, int height, Rgba clear, engine::PictureRows rows)
    : width_(width),
      height_(height),
      top_(std::clamp(rows.top, 0, height)),
      bottom_(std::clamp(rows.bottom, top_, height)),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom_ - top_), clear) {}

void Raster::Lay(Rgba& pixel, Rgba top) {
    top.a = Clamp01(top.a);
    if (top.a >= 1.0F) {
        pixel = top;  // what Over gives for an opaque top, without its divisions
    } else if (top.a > 0.0F) {
        pixel = Over(top, pixel);
    }
}

engine::Texture Raster::ToTexture(bool dither) const {
    engine::Texture texture;
    texture.width = width_;
    texture.height = bottom_ - top_;
    texture.pixels.resize(pixels_.size() * 4);
    std::uint8_t* out = texture.pixels.data();
    for (int y = top_; y < bottom_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // x and y count from the whole picture's corner, not the band's, so the dither pattern
            // continues unbroken across bands drawn separately.
            const float offset =
                dither ? (static_cast<float>(kBayer[static_cast<std::size_t>(y % 8)]
                                                   [static_cast<std::size_t>(x % 8)]) +
                          0.5F) /
                             64.0F
                       : 0.5F;
            const Rgba& pixel = pixels_[Index(x, y)];
            out[0] = ToByte(pixel.rgb.r, offset);
            out[1] = ToByte(pixel.rgb.g, offset);
            out[2] = ToByte(pixel.rgb.b, offset);
            // Alpha is rounded even when dithering, so an even transparency stays even.
            out[3] = ToByte(pixel.a, 0.5F);
            out += 4;
        }
    }
    return texture;
}

}  // namespace game::art
