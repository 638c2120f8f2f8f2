// Puts the engine's frames on the desktop window, drawing only when the picture changed: the
// menu and a waiting board are mostly still, and on a software rasterizer every drawn frame
// costs real CPU. A frame that is not drawn keeps the last picture on screen (no swap).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Math.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {
class Engine;
class GlRenderer;
class GlyphAtlas;
}  // namespace engine

namespace desktop {

class FramePresenter {
public:
    // Both lists share one font, so that its atlas is baked and uploaded once and the same
    // text compares equal from frame to frame.
    FramePresenter(engine::GlRenderer& renderer, std::shared_ptr<const engine::GlyphAtlas> font)
        : renderer_(renderer), next_(font), shown_(std::move(font)) {}

    // Builds the frame's draw list and draws it when it differs from the shown one, or when
    // the window asked for a redraw. True when it drew (the frame must be swapped).
    bool Present(engine::Engine& engine, engine::Vec2i framebuffer, bool redraw);

    std::int64_t FramesSeen() const { return seen_; }
    std::int64_t FramesDrawn() const { return drawn_; }

private:
    engine::GlRenderer& renderer_;
    // Built into `next_`; after a draw the two trade places, so `shown_` is on screen.
    engine::DrawList next_;
    engine::DrawList shown_;
    engine::Vec2i shownFramebuffer_;
    bool anyShown_ = false;
    std::int64_t seen_ = 0;
    std::int64_t drawn_ = 0;
};

// Whether two draw lists make the same picture: the same batches and quads, field by field.
bool SamePicture(const engine::DrawList& a, const engine::DrawList& b);

}  // namespace desktop
