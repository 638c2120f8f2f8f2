// Puts the engine's frames on a GL window or canvas, drawing only what changed: the menu and a
// waiting board are mostly still, the demonstration moves a few percent of the screen, and on a
// software rasterizer every drawn pixel costs real CPU. A frame without changes is not drawn and
// keeps the last picture on screen (no swap). Where the window keeps its picture through a swap,
// a changed frame redraws only the changed rectangle over it; elsewhere it is drawn whole.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {

class Engine;
class GlRenderer;
class GlyphAtlas;

class FramePresenter {
public:
    // Both lists share one packaged font, so that its atlas is baked and uploaded once, also
    // when it comes back after another language, and the same text compares equal from frame
    // to frame. A back-end that keeps `font` has it reused; one that drops it lets it go while
    // another language shows.
    FramePresenter(GlRenderer& renderer, const std::shared_ptr<const GlyphAtlas>& font,
                   bool windowKeepsPicture)
        : renderer_(renderer),
          next_(std::make_shared<PackagedFont>(PackagedFont{font})),
          shown_(next_.SharedPackagedFont()),
          windowKeepsPicture_(windowKeepsPicture) {}

    // Builds the frame's draw list and draws what differs from the shown one, or all of it when
    // the window asked for a redraw. True when it drew (the frame must be swapped).
    bool Present(Engine& engine, Vec2i framebuffer, bool redraw);

    std::int64_t FramesSeen() const { return seen_; }
    std::int64_t FramesDrawn() const { return drawn_; }
    // Framebuffer pixels drawn over all frames, and what drawing every frame whole would have
    // drawn.
    std::int64_t PixelsDrawn() const { return pixelsDrawn_; }
    std::int64_t PixelsSeen() const { return pixelsSeen_; }

private:
    GlRenderer& renderer_;
    // Built into `next_`; after a draw the two trade places, so `shown_` is on screen.
    DrawList next_;
    DrawList shown_;
    bool windowKeepsPicture_;
    Vec2i shownFramebuffer_;
    bool anyShown_ = false;
    std::int64_t seen_ = 0;
    std::int64_t drawn_ = 0;
    std::int64_t pixelsDrawn_ = 0;
    std::int64_t pixelsSeen_ = 0;
};

}  // namespace engine
