#include "app/web/IdleWork.hpp"

#include <emscripten/emscripten.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/Resources.hpp"

// In the browser's idle time where it has requestIdleCallback (within the time the browser says
// is left, at most the budget), else in a timer right after each frame (Safari). The timeout
// keeps it going on a page that is never idle.
// clang-format off
EM_JS(void, web_start_idle_work, (engine::Engine* engine, double budget), {
    var idle = window["requestIdleCallback"];
    var later = idle ? function(run) { idle(run, {"timeout": 200}); }
                     : function(run) { requestAnimationFrame(function() { setTimeout(run, 0); }); };
    var run = function(deadline) {
        var left = deadline ? Math.min(deadline["timeRemaining"](), budget) : budget;
        if (_puzzle_idle(engine, left)) later(run);
    };
    later(run);
});
// clang-format on

namespace web {
namespace {

// The most one idle task works: a long task starts at 50 ms, and a slice of work may run over.
constexpr double kIdleBudgetMs = 8.0;

// One step of the left work: a band of a waiting picture, else one sound (none can be heard
// before the first touch, and one played before its turn is made at once). False when nothing
// is left.
bool StepLeftWork(engine::Engine& engine) {
    return engine.GetResources().DrawPictureSlice() || engine.Sound().PrepareNext();
}

}  // namespace

void StartIdleWork(engine::Engine& engine) {
    web_start_idle_work(&engine, kIdleBudgetMs);
}

}  // namespace web

// One idle task: steps of the left work while `budgetMs` lasts, at least one; 0 when all is done.
extern "C" EMSCRIPTEN_KEEPALIVE int puzzle_idle(engine::Engine* engine, double budgetMs) {
    const double start = emscripten_get_now();
    do {
        if (!web::StepLeftWork(*engine)) {
            return 0;
        }
    } while (emscripten_get_now() - start < budgetMs);
    return 1;
}
