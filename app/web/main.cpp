// The game in a browser page: the engine on the page's canvas, one frame per animation frame,
// and a small read-only `window.puzzle` for tests and support (the state snapshot, where a named
// object is on the page, and how long the last frames took to compute).
#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/boot/GameBoot.hpp"
#include "app/inspect/GameSnapshot.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/DebugLog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "game/art/Pictures.hpp"
#include "platform/web/WebPlatform.hpp"

// The link's closure compiler renames every property it does not know from the browser, so the
// names the page's callers use and those of parsed JSON are quoted.
// clang-format off
EM_JS(void, web_install_api, (), {
    var text = function(pointer) { return pointer ? UTF8ToString(pointer) : "null"; };
    var api = {
        "state": function() { return JSON.parse(text(_puzzle_state())); },
        "locate": function(name) {
            stringToUTF8(String(name), _puzzle_query(), 256);
            var at = JSON.parse(text(_puzzle_locate()));
            if (at === null) return null;
            var canvas = document.querySelector("#screen");
            var box = canvas.getBoundingClientRect();
            return {
                "x": box.left + window.scrollX + at["x"] * box.width / canvas.width,
                "y": box.top + window.scrollY + (canvas.height - at["y"]) * box.height / canvas.height
            };
        },
        "frameWork": function() { return JSON.parse(text(_puzzle_frame_work())); }
    };
    Object.defineProperty(window, "puzzle", {value: Object.freeze(api), writable: false});
});
EM_JS(void, web_first_frame, (), {
    performance.mark("first-frame");
    var loading = document.getElementById("loading");
    if (loading) loading.remove();
});
// "?redraw=whole" draws every changed frame whole, for comparing against partial redraws.
EM_JS(int, web_wants_whole_frames, (), {
    return new URLSearchParams(window.location.search).get("redraw") === "whole" ? 1 : 0;
});
// Start-up work left for after the first frame runs in short tasks of its own between frames,
// never inside one: in the browser's idle time where it has requestIdleCallback (within the time
// the browser says is left, at most kIdleBudgetMs), else in a timer right after each frame
// (Safari). The timeout keeps it going on a page that is never idle.
EM_JS(void, web_start_idle_work, (double budget), {
    var idle = window["requestIdleCallback"];
    var later = idle ? function(run) { idle(run, {"timeout": 200}); }
                     : function(run) { requestAnimationFrame(function() { setTimeout(run, 0); }); };
    var run = function(deadline) {
        var left = deadline ? Math.min(deadline["timeRemaining"](), budget) : budget;
        if (_puzzle_idle(left)) later(run);
    };
    later(run);
});
EM_JS(void, web_show_failure, (const char* text), {
    var box = document.getElementById("loading");
    if (box) box.textContent = UTF8ToString(text);
});
// clang-format on

namespace {

constexpr std::size_t kFrameWorkKept = 600;
// The most one idle task works: a long task starts at 50 ms, and a slice of work may run over.
constexpr double kIdleBudgetMs = 8.0;

struct WebGame {
    std::unique_ptr<platform::web::WebPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    bool firstFrameShown = false;
    // Milliseconds of work of the last frames, oldest overwritten first.
    std::array<float, kFrameWorkKept> work{};
    std::size_t workCount = 0;
    std::string reply;
    std::array<char, 256> query{};
};

// The one game of the page: the browser calls back into it from outside any C++ scope.
std::unique_ptr<WebGame> theGame;

EM_BOOL RunFrame(double timestampMs, void* /*data*/) {
    WebGame& game = *theGame;
    const double start = emscripten_get_now();
    game.platform->BeginFrame(timestampMs);
    const bool running = boot::RunLoopFrame(*game.engine);
    const double work = emscripten_get_now() - start;
    game.work[game.workCount % kFrameWorkKept] = static_cast<float>(work);
    ++game.workCount;
    if (game.engine->FrameDrawn() && !game.firstFrameShown) {
        game.firstFrameShown = true;
        web_first_frame();
        web_start_idle_work(kIdleBudgetMs);
    }
    return running ? EM_TRUE : EM_FALSE;
}

// One step of the start-up work left for later: a band of a waiting picture, else one sound
// (none can be heard before the first touch, and one played before its turn is made at once).
// False when nothing is left.
bool StepLeftWork(engine::Engine& engine) {
    return engine.GetResources().DrawPictureSlice() || engine.Sound().PrepareNext();
}

// Straight to the console: standard error would bring in the C library's stream writing.
void EchoToConsole(const engine::LogLine& line) {
    (line.level == engine::LogLevel::Warning ? emscripten_console_warn : emscripten_console_log)(
        engine::EchoText(line).c_str());
}

void Fail(const std::string& text, bool webGlMissing = false) {
    emscripten_console_error(("puzzle: " + text).c_str());
    web_show_failure(webGlMissing ? "This game needs WebGL, which this browser does not offer or "
                                    "has turned off."
                                  : ("The game cannot start: " + text).c_str());
}

}  // namespace

extern "C" {

// One idle task: steps of the left work while `budgetMs` lasts, at least one; 0 when all is done.
EMSCRIPTEN_KEEPALIVE int puzzle_idle(double budgetMs) {
    if (!theGame) {
        return 0;
    }
    const double start = emscripten_get_now();
    do {
        if (!StepLeftWork(*theGame->engine)) {
            return 0;
        }
    } while (emscripten_get_now() - start < budgetMs);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* puzzle_state() {
    if (!theGame) {
        return nullptr;
    }
    theGame->reply = inspect::StateJson(*theGame->engine);
    return theGame->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE char* puzzle_query() {
    return theGame ? theGame->query.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* puzzle_locate() {
    if (!theGame) {
        return nullptr;
    }
    theGame->query.back() = '\0';
    theGame->reply = inspect::LocateJson(*theGame->engine, theGame->query.data());
    return theGame->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* puzzle_frame_work() {
    if (!theGame) {
        return nullptr;
    }
    const WebGame& game = *theGame;
    nlohmann::json times = nlohmann::json::array();
    const std::size_t kept = std::min(game.workCount, kFrameWorkKept);
    for (std::size_t i = game.workCount - kept; i < game.workCount; ++i) {
        times.push_back(game.work[i % kFrameWorkKept]);
    }
    theGame->reply = times.dump();
    return theGame->reply.c_str();
}

}  // extern "C"

int main() {
    auto game = std::make_unique<WebGame>();
    platform::web::WebOptions options;
    // A kept drawing buffer lets a changed frame redraw only the part that changed.
    options.preserveDrawingBuffer = web_wants_whole_frames() == 0;
    options.pictures = game::art::BrowserPictures();
    auto opened = platform::web::WebPlatform::Open(options);
    if (!opened.platform) {
        Fail(opened.error, opened.webGlMissing);
        return 1;
    }
    game->platform = std::move(opened.platform);
    boot::BootOptions boot;
    boot.echoLog = EchoToConsole;
    boot.deferSoundSynthesis = true;
    boot::Booted booted = boot::Boot(*game->platform, boot);
    game->engine = std::move(booted.engine);
    if (!booted.error.empty()) {
        Fail(booted.error);
        return 1;
    }
    if (const std::string error = game->platform->RendererError(); !error.empty()) {
        Fail(error);
        return 1;
    }
    game->engine->Log().Log("web: " + game->platform->Describe());

    theGame = std::move(game);
    web_install_api();
    emscripten_request_animation_frame_loop(RunFrame, nullptr);
    return 0;
}
