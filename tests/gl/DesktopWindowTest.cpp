// The desktop window at absurd sizes, on a quit request and across runs, in SDL's offscreen
// driver: the drawable stays within what the GL driver can draw into, SIGINT stops the loop at
// the next poll, and a fitted window opens where the last one was left, within the display.
// The desktop_window_test program.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/DrawableLimits.hpp"
#include "platform/sdl/GlWindow.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/WindowPlacement.hpp"
#include "support/TempFolder.hpp"

namespace platform::sdl {
namespace {

// Asks the driver through the current GL context, so a window must be open when this is called.
// The viewport query writes two values, width and height, hence the array.
GlSizeLimits DriverLimits() {
    GlSizeLimits limits;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limits.renderbuffer);
    limits.viewport = {viewport[0], viewport[1]};
    return limits;
}

// Hidden and without vsync, so that no test waits on a display; the size is left at the options'
// default.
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
    // A limit of zero would make the comparisons below meaningless, so the test stops here.
    ASSERT_GT(limits.renderbuffer, 0);
    const engine::Vec2i most = MaxDrawableSize(limits);
    EXPECT_EQ(window.MaxDrawableSize(), most);

    // Two sizes are large both ways; 100 x 32767 is large in height alone, so each axis has to be
    // limited by itself.
    for (const engine::Vec2i asked :
         {engine::Vec2i{32767, 32767}, engine::Vec2i{23000, 23000}, engine::Vec2i{100, 32767}}) {
        SDL_SetWindowSize(window.Handle(), asked.x, asked.y);
        // Lets SDL take in the resize before the sizes are read back.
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
    // Shows that the stop is not already asked for, so the one seen after the signal comes from
    // the signal.
    EXPECT_FALSE(opened.platform->ShouldStop());
    // `raise` returns only after the handler has run, so the next poll can already see the
    // request. Opening the platform must have put a handler in place: SIGINT's default action
    // would end the test program.
    std::raise(SIGINT);
    opened.platform->PollEvents();
    EXPECT_TRUE(opened.platform->ShouldStop());
}

// Each test gets a temporary folder of its own, and every Open() within a test names the same
// window file, so a second run finds what the first one left.
class FittedWindowTest : public ::testing::Test {
protected:
    SdlPlatform::Opened Open() const {
        SdlOptions options;
        options.window = Resizable();
        options.window.placement = GlWindowOptions::Placement::FitDisplay;
        options.memoryPrefs = true;
        options.windowFile = file_;
        return SdlPlatform::Open(options);
    }

    // The primary display's usable area, asked while a window holds SDL's video open.
    static ScreenRect Usable() {
        // Display 0 is taken as the primary one. The SDL call fails when video is not initialised,
        // so a platform has to be open first.
        SDL_Rect r{};
        EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
        return {r.x, r.y, r.w, r.h};
    }

    // The whole file as text; a file that does not exist gives an empty string.
    std::string Stored() const {
        std::ifstream in(file_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Declared before `file_`, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    testing_support::TempFolder folder_{"fitted-window"};
    std::filesystem::path file_ = folder_.Path() / "window.json";
};

TEST_F(FittedWindowTest, OpensWhereTheLastOneWasLeft) {
    ScreenRect fresh;
    {
        // The inner scope is the first run: the platform is destroyed at its end, before the
        // stored file is looked at and the second run opens.
        SdlPlatform::Opened opened = Open();
        ASSERT_TRUE(opened.platform) << opened.error;
        const ScreenRect usable = Usable();
        fresh = opened.platform->Window().Frame();
        // No file exists yet, so the window must be where PlaceWindow puts one with no earlier
        // placement, given this single display.
        EXPECT_EQ(std::optional(fresh), PlaceWindow({&usable, 1}, kAssumedDecorations, {}));
        SDL_SetWindowSize(opened.platform->Window().Handle(), 300, 420);
        // Offset from the usable area's own origin, which need not be (0, 0).
        SDL_SetWindowPosition(opened.platform->Window().Handle(), usable.x + 60, usable.y + 70);
        SDL_PumpEvents();
    }
    EXPECT_NE(Stored().find("\"width\":300"), std::string::npos) << Stored();
    SdlPlatform::Opened again = Open();
    ASSERT_TRUE(again.platform) << again.error;
    const ScreenRect usable = Usable();
    EXPECT_EQ(again.platform->Window().Frame(),
              (ScreenRect{usable.x + 60, usable.y + 70, 300, 420}));
}

TEST_F(FittedWindowTest, AWindowLeftOffTheDisplayComesBackOntoIt) {
    {
        std::ofstream out(file_);
        // Too large, and starting far right of and above the display, so both size and position
        // have to be corrected.
        out << R"({"int":{"x":9000,"y":-5000,"width":20000,"height":30000}})";
    }
    SdlPlatform::Opened opened = Open();
    ASSERT_TRUE(opened.platform) << opened.error;
    const ScreenRect usable = Usable();
    const ScreenRect frame = opened.platform->Window().Frame();
    // The frame leaves out the decorations, so each edge is moved outwards by its assumed border
    // before it is held against the usable area.
    EXPECT_GE(frame.x - kAssumedDecorations.left, usable.x);
    EXPECT_GE(frame.y - kAssumedDecorations.top, usable.y);
    EXPECT_LE(frame.x + frame.width + kAssumedDecorations.right, usable.x + usable.width);
    EXPECT_LE(frame.y + frame.height + kAssumedDecorations.bottom, usable.y + usable.height);
    // At the shape it was left at: 2 : 3.
    EXPECT_NEAR(frame.width * 3.0 / frame.height, 2.0, 0.02) << frame.width << "x" << frame.height;
}

}  // namespace
}  // namespace platform::sdl
