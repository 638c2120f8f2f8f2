// idle_floor: the least a window can cost, for judging the desktop game's idle cost beside it
// (scripts/measure-idle): the game's own kind of window and context (platform/sdl's GlWindow),
// cleared and swapped 60 times a second, paced as the game paces a frame, and nothing else.
//   idle_floor [SECONDS]   (default: until closed)
#include <SDL.h>
#include <SDL_opengles2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/sdl/GlWindow.hpp"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    platform::sdl::GlWindowOptions options;
    options.title = "idle floor";
    options.requireDisplay = true;
    const platform::sdl::GlWindow::Opened opened = platform::sdl::GlWindow::Open(options);
    if (!opened.window) {
        std::fprintf(stderr, "idle_floor: no window: %s\n", opened.error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(seconds > 0.0 ? seconds : 1e9));
    for (Clock::time_point frame = Clock::now(); frame < end; frame += interval) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                return 0;
            }
        }
        glClearColor(0.1F, 0.14F, 0.25F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        opened.window->Swap();
        std::this_thread::sleep_until(frame + interval);
    }
    return 0;
}
