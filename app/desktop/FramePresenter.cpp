/*
 * Compares each new frame with the last one drawn and skips the drawing when nothing differs.
 * Present rebuilds next_, tests it with SamePicture, then either returns early or draws it and
 * swaps it into shown_. Skipped frames leave shown_ untouched, so small changes cannot slip by
 * unnoticed.
 */
#include "app/desktop/FramePresenter.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/render/GlRenderer.hpp"

namespace desktop {
namespace {

bool SameQuad(const engine::DrawQuad& a, const engine::DrawQuad& b) {
    return a.texture == b.texture && a.positions == b.positions && a.uvs == b.uvs &&
           a.color == b.color;
}

bool SameBatch(const engine::DrawBatch& a, const engine::DrawBatch& b) {
    return a.viewport == b.viewport && a.clear == b.clear && a.firstQuad == b.firstQuad &&
           a.quadCount == b.quadCount;
}

}  // namespace

bool SamePicture(const engine::DrawList& a, const engine::DrawList& b) {
    return a.ScreenSize() == b.ScreenSize() &&
           std::ranges::equal(a.Batches(), b.Batches(), SameBatch) &&
           std::ranges::equal(a.Quads(), b.Quads(), SameQuad);
}

bool FramePresenter::Present(engine::Engine& engine, engine::Vec2i framebuffer, bool redraw) {
    ++seen_;
    next_.Rebuild(engine);
    // A resized framebuffer forces a draw even when the lists match, and so does the first frame.
    if (anyShown_ && !redraw && framebuffer == shownFramebuffer_ && SamePicture(next_, shown_)) {
        return false;
    }
    renderer_.Draw(next_, framebuffer);
    std::swap(next_, shown_);
    shownFramebuffer_ = framebuffer;
    anyShown_ = true;
    ++drawn_;
    return true;
}

}  // namespace desktop
