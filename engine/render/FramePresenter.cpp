/*
 * Builds each frame into a spare draw list, compares it with the one last drawn and skips drawing
 * when nothing changed; the two lists swap roles only after a draw.
 */
#include "engine/render/FramePresenter.hpp"

#include <optional>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/render/FrameDamage.hpp"
#include "engine/render/GlRenderer.hpp"

namespace engine {

bool FramePresenter::Present(Engine& engine, Vec2i framebuffer, bool redraw) {
    ++seen_;
    pixelsSeen_ += static_cast<std::int64_t>(framebuffer.x) * framebuffer.y;
    next_.Rebuild(engine);
    const bool onTopOfShown = anyShown_ && !redraw && framebuffer == shownFramebuffer_;
    std::optional<IntRect> only;
    if (onTopOfShown) {
        only = ChangedArea(shown_, next_);
        if (!only) {
            return false;
        }
        // Without the old picture a partial draw would leave the rest undefined, so everything is
        // drawn.
        if (!windowKeepsPicture_) {
            only.reset();
        }
    }
    renderer_.Draw(next_, framebuffer, only);
    pixelsDrawn_ += static_cast<std::int64_t>(renderer_.LastFrame().pixels);
    std::swap(next_, shown_);
    shownFramebuffer_ = framebuffer;
    anyShown_ = true;
    ++drawn_;
    return true;
}

}  // namespace engine
