// A floating-point RGBA canvas that the art is painted on, layer by layer, before it is turned
// into an 8-bit texture. Colours are straight (not premultiplied) sRGB in 0..1.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/io/Texture.hpp"

namespace art {

struct Vec {
    float x = 0.0F;
    float y = 0.0F;
};

struct Rgb {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
};

struct Rgba {
    Rgb rgb;
    float a = 0.0F;
};

Rgb Mix(Rgb from, Rgb to, float amount);
Rgb Scale(Rgb colour, float factor);
// 0xRRGGBB as a colour.
Rgb Hex(unsigned value);

float Clamp01(float value);
// Hermite step from 0 at edge0 to 1 at edge1.
float SmoothStep(float edge0, float edge1, float value);
// Pixel coverage of a signed distance (negative inside): one pixel of anti-aliasing.
float Coverage(float distance);

class Raster {
public:
    // Every pixel starts as `clear`. A transparent start still carries a colour: it is what
    // bilinear filtering blends in at soft edges, so it should match the art's main colour.
    Raster(int width, int height, Rgba clear);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Lays `paint`, evaluated at each pixel centre (pixels, y down), over the canvas.
    void Paint(const std::function<Rgba(Vec)>& paint);
    // Fills the shape given by a signed distance in pixels with one colour.
    void Fill(const std::function<float(Vec)>& shape, Rgb colour, float alpha = 1.0F);
    // Multiplies the colour (not the alpha) by `factor(p)`.
    void Darken(const std::function<float(Vec)>& factor);

    Rgba At(int x, int y) const { return pixels_[Index(x, y)]; }

    // Rounds to 8 bits; `dither` adds an ordered pattern under one step so that long, shallow
    // gradients do not band. The pattern is fixed, so the output is the same on every run.
    engine::Texture ToTexture(bool dither = false) const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace art
