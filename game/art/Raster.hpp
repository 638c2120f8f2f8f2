// A floating-point RGBA canvas that the art is painted on, layer by layer, before it is turned
// into an 8-bit texture. Colours are straight (not premultiplied) sRGB in 0..1. A canvas may hold
// only a band of the picture's rows: every pass then computes only those, so that a picture can
// be drawn a band at a time, to the same bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/io/ResourceSource.hpp"
#include "engine/io/Texture.hpp"

namespace game::art {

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

// A pixel rectangle, x0 and y0 included, x1 and y1 not.
struct Box {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

class Raster {
public:
    // Every pixel starts as `clear`. A transparent start still carries a colour: it is what
    // bilinear filtering blends in at soft edges, so it should match the art's main colour.
    // Only the rows of `rows` (cut to the picture) are kept and painted.
    Raster(int width, int height, Rgba clear, engine::PictureRows rows = {});

    // The whole picture's size, whatever band is kept.
    int Width() const { return width_; }
    int Height() const { return height_; }

    Box Whole() const { return {0, 0, width_, height_}; }

    // Lays `paint` (Rgba(Vec)), evaluated at each pixel centre (pixels, y down), over the
    // canvas. With `box`, only the pixels inside it: outside, `paint` must be transparent.
    // The passes are templates so that the per-pixel call inlines: the browser draws the art
    // at start-up.
    template <class PaintAt>
    void Paint(const PaintAt& paint) {
        Paint(Whole(), paint);
    }
    template <class PaintAt>
    void Paint(Box box, const PaintAt& paint) {
        Paint(box, Box{}, paint);
    }
    // Also skips the pixels inside `hole`: where `paint` is transparent too (an outline's
    // middle), or where a later pass lays opaque colour anyway.
    template <class PaintAt>
    void Paint(Box box, Box hole, const PaintAt& paint) {
        box = Clip(box);
        for (int y = box.y0; y < box.y1; ++y) {
            if (y >= hole.y0 && y < hole.y1) {
                PaintSpan(y, box.x0, std::min(hole.x0, box.x1), paint);
                PaintSpan(y, std::max(hole.x1, box.x0), box.x1, paint);
            } else {
                PaintSpan(y, box.x0, box.x1, paint);
            }
        }
    }

    // Fills the shape given by a signed distance in pixels (float(Vec)) with one colour; with
    // `box`, a box the shape lies in.
    template <class Shape>
    void Fill(const Shape& shape, Rgb colour, float alpha = 1.0F) {
        Fill(Whole(), shape, colour, alpha);
    }
    template <class Shape>
    void Fill(Box box, const Shape& shape, Rgb colour, float alpha = 1.0F) {
        Fill(box, Box{}, shape, colour, alpha);
    }
    template <class Shape>
    void Fill(Box box, Box hole, const Shape& shape, Rgb colour, float alpha = 1.0F) {
        Paint(box, hole, [&](Vec p) { return Rgba{colour, alpha * Coverage(shape(p))}; });
    }

    // Multiplies the colour (not the alpha) by `factor(p)` (float(Vec)).
    template <class Factor>
    void Darken(const Factor& factor) {
        for (int y = top_; y < bottom_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Rgba& pixel = pixels_[Index(x, y)];
                pixel.rgb = Scale(pixel.rgb, factor(Centre(x, y)));
            }
        }
    }

    // A pixel of the kept rows.
    Rgba At(int x, int y) const { return pixels_[Index(x, y)]; }

    // The kept rows, rounded to 8 bits; `dither` adds an ordered pattern under one step so that
    // long, shallow gradients do not band. The pattern is fixed (by the pixel's place in the
    // whole picture), so the output is the same on every run and for every band.
    engine::Texture ToTexture(bool dither = false) const;

private:
    template <class PaintAt>
    void PaintSpan(int y, int x0, int x1, const PaintAt& paint) {
        for (int x = x0; x < x1; ++x) {
            Lay(pixels_[Index(x, y)], paint(Centre(x, y)));
        }
    }
    static Vec Centre(int x, int y) {
        return {static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
    }
    Box Clip(Box box) const {
        return {std::max(box.x0, 0), std::max(box.y0, top_), std::min(box.x1, width_),
                std::min(box.y1, bottom_)};
    }
    // Lays `top` over `pixel`; a transparent `top` leaves it as it is.
    static void Lay(Rgba& pixel, Rgba top);

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y - top_) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    // The kept rows, [top_, bottom_).
    int top_;
    int bottom_;
    std::vector<Rgba> pixels_;
};

}  // namespace game::art
