// A hidden window with a GL context made current, opened as the desktop and `shot` open theirs:
// for tests that draw or upload into a real context.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "platform/sdl/GlWindow.hpp"

namespace testing_support {

class GlContext {
public:
    GlContext(engine::Vec2i size, const std::string& title) {
        platform::sdl::GlWindowOptions options;
        options.title = title;
        options.size = size;
        options.resizable = false;
        options.hidden = true;
        options.vsync = false;
        platform::sdl::GlWindow::Opened opened = platform::sdl::GlWindow::Open(options);
        window_ = std::move(opened.window);
        error_ = opened.error;
    }

    bool Ok() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }

private:
    std::unique_ptr<platform::sdl::GlWindow> window_;
    std::string error_;
};

}  // namespace testing_support
