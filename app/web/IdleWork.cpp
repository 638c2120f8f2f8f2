#include "app/web/IdleWork.hpp"

#include <emscripten/emscripten.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "platform/web/WebPlatform.hpp"

// In the browser's idle time where it has requestIdleCallback (within the time the browser says
// is left, at most the budget), else in a timer right after each frame (Safari). The timeout
// keeps it going on a page that is never idle.
// clang-format off
EM_JS(void, web_start_idle_work, (engine::Engine* engine, platform::web::WebPlatform* platform,
                                  double budget), {
    var idle = window["requestIdleCallback"];
    var later = idle ? function(run) { idle(run, {"timeout": 200}); }
                     : function(run) { requestAnimationFrame(function() { setTimeout(run, 0); }); };
    var run = function(deadline) {
        var left = deadline ? Math.min(deadline["timeRemaining"](), budget) : budget;
        if (_puzzle_idle(engine, platform, left)) later(run);
    };
    later(run);
});
// clang-format on

namespace web {
namespace {

// The most one idle task works: a long task starts at 50 ms, and a slice of work may run over.
constexpr double kIdleBudgetMs = 8.0;

// A band of the next waiting picture, uploaded with its last band; false when none waits.
bool DrawPictureSlice(const engine::Resources& resources, platform::web::WebPlatform& platform) {
    if (const auto picture = resources.NextWaiting()) {
        resources.DrawPictureSlice();
        platform.UploadPicture(*picture);
        return true;
    }
    return false;
}

// A picture wanted soon that is drawn, uploaded; false when there is none.
bool UploadWantedPicture(const engine::Resources& resources, platform::web::WebPlatform& platform) {
    if (const auto picture = resources.TakeWantedPicture()) {
        platform.UploadPicture(*picture);
        return true;
    }
    return false;
}

// One step of the left work: a drawn picture wanted soon uploaded, else a band of a waiting
// picture, else one sound (none can be heard before the first touch, and one played before its
// turn is made at once). False when nothing is left.
bool StepLeftWork(engine::Engine& engine, platform::web::WebPlatform& platform) {
    const engine::Resources& resources = engine.GetResources();
    return UploadWantedPicture(resources, platform) || DrawPictureSlice(resources, platform) ||
           engine.Sound().PrepareNext();
}

}  // namespace

void DrawWantedPictures(engine::Engine& engine, platform::web::WebPlatform& platform,
                        double budgetMs) {
    const engine::Resources& resources = engine.GetResources();
    const double start = emscripten_get_now();
    // The first frame may show no text: the menu's are the first.
    platform.UploadTextFont(engine);
    while (emscripten_get_now() - start < budgetMs &&
           (UploadWantedPicture(resources, platform) ||
            (resources.PictureWantedSoon() && DrawPictureSlice(resources, platform)))) {
    }
}

void StartIdleWork(engine::Engine& engine, platform::web::WebPlatform& platform) {
    web_start_idle_work(&engine, &platform, kIdleBudgetMs);
}

}  // namespace web

// One idle task: steps of the left work while `budgetMs` lasts, at least one; 0 when all is done.
extern "C" EMSCRIPTEN_KEEPALIVE int puzzle_idle(engine::Engine* engine,
                                                platform::web::WebPlatform* platform,
                                                double budgetMs) {
    const double start = emscripten_get_now();
    do {
        if (!web::StepLeftWork(*engine, *platform)) {
            return 0;
        }
    } while (emscripten_get_now() - start < budgetMs);
    return 1;
}
