// The draw list: everything a frame shows as textured, tinted quads in screen pixels, in drawing
// order, grouped into one batch per camera. It is built from the scene graph without any GL, so
// headless runs and tests can read it; a renderer only has to draw quads.
//
// For each enabled camera, by depth: its clear, then the world renderers outside canvases that
// its culling mask lets through (sprite renderers, lines, particles; by sorting order, then
// creation), then the canvases drawn through it, by sorting order. Inside a canvas everything
// draws in tree order, world renderers under a canvas node included, so a scene places effects
// above or below its images by where it puts them. Canvases without a camera are screen
// overlays, drawn last in a batch of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/io/Texture.hpp"
#include "engine/render/IntRect.hpp"

namespace engine {

class Engine;
class GlyphAtlas;

// The packaged font as the lists drawn in turn share it: held weakly, so that it is freed while
// none of them draws with it (another language shows), and baked again once, by the first of
// them that needs it back, unless the back-end still holds it.
struct PackagedFont {
    std::weak_ptr<const GlyphAtlas> font;
};

struct DrawQuad {
    // None: plain white, so the quad shows its colour.
    const Texture* texture = nullptr;
    // Corners in screen pixels (origin bottom-left): bottom-left, bottom-right, top-right,
    // top-left. Lines make them a rotated rectangle.
    std::array<Vec2, 4> positions{};
    // Texture coordinates of the same corners; v = 0 is the texture's top row, as Texture
    // stores its rows.
    std::array<Vec2, 4> uvs{};
    Color color;
    // The scene object it comes from.
    int objectId = 0;

    // The smallest screen rectangle holding its corners.
    constexpr Rect Bounds() const {
        Vec2 low = positions[0];
        Vec2 high = low;
        for (const Vec2& corner : positions) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

struct DrawBatch {
    // Screen pixels, origin bottom-left: where the batch draws and clears (the scissor).
    IntRect viewport;
    std::optional<Color> clear;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

class DrawList {
public:
    // The packaged font is loaded at the first text that needs it.
    DrawList();
    // Starts with the shared packaged font, when it is loaded.
    explicit DrawList(std::shared_ptr<PackagedFont> packaged);
    ~DrawList();
    DrawList(DrawList&&) noexcept;
    DrawList& operator=(DrawList&&) noexcept;

    // Replaces the content with the engine's current frame; storage is kept between frames.
    void Rebuild(Engine& engine);

    std::span<const DrawBatch> Batches() const { return batches_; }
    std::span<const DrawQuad> Quads() const { return quads_; }
    std::span<const DrawQuad> QuadsOf(const DrawBatch& batch) const {
        return std::span<const DrawQuad>(quads_).subspan(batch.firstQuad, batch.quadCount);
    }
    // The screen the positions refer to.
    Vec2i ScreenSize() const { return screen_; }
    // None until a text needed it, or when the font is missing.
    const GlyphAtlas* Font() const { return font_.get(); }
    // For another list to share the packaged font with this one.
    const std::shared_ptr<PackagedFont>& SharedPackagedFont() const { return packaged_; }

private:
    class Builder;

    Vec2i screen_;
    std::vector<DrawQuad> quads_;
    std::vector<DrawBatch> batches_;
    std::shared_ptr<const GlyphAtlas> font_;
    // The engine's font for the shown language, as last seen.
    std::shared_ptr<const GlyphAtlas> languageFont_;
    bool fontLoadTried_ = false;
    std::shared_ptr<PackagedFont> packaged_;
    // Scratch lists kept for reuse.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

// A fresh list of the current frame. A back-end drawing every frame keeps one DrawList and calls
// Rebuild instead, which reuses its storage and its font.
DrawList BuildDrawList(Engine& engine);

}  // namespace engine
