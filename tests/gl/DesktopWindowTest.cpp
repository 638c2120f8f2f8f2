// The desktop window at absurd sizes and on a quit request, in SDL's offscreen driver: the
// drawable stays within what the GL driver can draw into, and SIGINT stops the loop at the next
// poll. The desktop_window_test program.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/sdl/DrawableLimits.hpp"
#include "platform/sdl/GlWindow.hpp"
#include "platform/sdl/SdlPlatform.hpp"

namespace platform::sdl {
namespace {

GlSizeLimits DriverLimits() {
    GlSizeLimits limits;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limits.renderbuffer);
    limits.viewport = {viewport[0], viewport[1]};
    return limits;
}

GlWindowOptions Resizable() {
    GlWindowOptions options;
    options.hidden = true;
    options.vsync = false;
    return options;
}

TEST(DesktopWindow, AnAbsurdSizeKeepsTheDrawableWithinTheDriversLimits) {
    GlWindow::Opened opened = GlWindow::Open(Resizable());
    ASSERT_TRUE(opened.window) << opened.error;
    GlWindow& window = *opened.window;
    const GlSizeLimits limits = DriverLimits();
    ASSERT_GT(limits.renderbuffer, 0);
    const engine::Vec2i most = MaxDrawableSize(limits);
    EXPECT_EQ(window.MaxDrawableSize(), most);

    for (const engine::Vec2i asked :
         {engine::Vec2i{32767, 32767}, engine::Vec2i{23000, 23000}, engine::Vec2i{100, 32767}}) {
        SDL_SetWindowSize(window.Handle(), asked.x, asked.y);
        SDL_PumpEvents();
        const engine::Vec2i drawable = window.DrawableSize();
        EXPECT_LE(drawable.x, most.x) << asked.x << "x" << asked.y;
        EXPECT_LE(drawable.y, most.y) << asked.x << "x" << asked.y;
        EXPECT_LE(window.WindowSize().x, most.x);
        EXPECT_LE(window.WindowSize().y, most.y);
    }
    // A sane size is left as asked.
    SDL_SetWindowSize(window.Handle(), 300, 500);
    SDL_PumpEvents();
    EXPECT_EQ(window.DrawableSize(), (engine::Vec2i{300, 500}));
}

TEST(DesktopWindow, SigintStopsTheLoopAtTheNextPoll) {
    SdlOptions options;
    options.window = Resizable();
    options.memoryPrefs = true;
    SdlPlatform::Opened opened = SdlPlatform::Open(options);
    ASSERT_TRUE(opened.platform) << opened.error;
    opened.platform->PollEvents();
    EXPECT_FALSE(opened.platform->ShouldStop());
    std::raise(SIGINT);
    opened.platform->PollEvents();
    EXPECT_TRUE(opened.platform->ShouldStop());
}

}  // namespace
}  // namespace platform::sdl
