// The game in a browser page: the engine on the page's canvas, one frame per animation frame,
// the start-up work left for later in the frames' idle time, and window.puzzle for tests.
#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>

#include "app/boot/GameBoot.hpp"
#include "app/web/IdleWork.hpp"
#include "app/web/PageInterface.hpp"
#include "engine/core/DebugLog.hpp"
#include "engine/core/Engine.hpp"
#include "game/art/Pictures.hpp"
#include "game/shared/Translator.hpp"
#include "platform/web/WebPlatform.hpp"

// clang-format off
EM_JS(void, web_first_frame, (), {
    performance.mark("first-frame");
    var loading = document.getElementById("loading");
    if (loading) loading.remove();
});
// "?redraw=whole" draws every changed frame whole, for comparing against partial redraws.
EM_JS(int, web_wants_whole_frames, (), {
    return new URLSearchParams(window.location.search).get("redraw") === "whole" ? 1 : 0;
});
// Whether a file fetched beside the program (boot.js fetches the shown language's) is on its way.
EM_JS(int, web_file_on_its_way, (), {
    var files = Module["fetched"];
    for (var name in files) {
        if (files[name]["state"] == -1) return 1;
    }
    return 0;
});
EM_JS(void, web_show_failure, (const char* text), {
    var box = document.getElementById("loading");
    if (box) box.textContent = UTF8ToString(text);
});
// clang-format on

namespace {

struct WebGame {
    std::unique_ptr<platform::web::WebPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::optional<web::PageInterface> page;
    bool firstFrameShown = false;
    double languageWaitStartMs = 0.0;
};

// What a frame may spend on the pictures a scene about to be built shows: a few bands (a few
// milliseconds of a slow phone's time) in each of the frames before that build.
constexpr double kWantedPicturesBudgetMs = 8.0;

// The one game of the page: the browser calls back into it from outside any C++ scope.
std::unique_ptr<WebGame> theGame;

EM_BOOL RunFrame(double timestampMs, void* /*data*/) {
    WebGame& game = *theGame;
    const double start = emscripten_get_now();
    game.platform->BeginFrame(timestampMs);
    const bool running = boot::RunLoopFrame(*game.engine);
    // Not before the first frame is shown: nothing may hold it back.
    if (game.firstFrameShown) {
        web::DrawWantedPictures(*game.engine, *game.platform, kWantedPicturesBudgetMs);
    }
    game.page->RecordFrameWork(emscripten_get_now() - start);
    if (game.engine->FrameDrawn() && !game.firstFrameShown) {
        game.firstFrameShown = true;
        web_first_frame();
        web::StartIdleWork(*game.engine, *game.platform);
    }
    return running ? EM_TRUE : EM_FALSE;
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

// The boot shows the first screen in the language it finds shown; a language's file still on its
// way is waited for this long after the program is ready. boot.js starts it beside the program,
// at under a third of the program's download, so on a working network, however slow, it has
// arrived by then; a fetch still open is stalled, and not worth more of the player's wait: the
// game starts in English and switches once the file has arrived.
constexpr double kLanguageWaitMs = 2000.0;

void StartGame() {
    WebGame& game = *theGame;
    boot::BootOptions boot;
    boot.echoLog = EchoToConsole;
    boot.deferSoundSynthesis = true;
    boot::Booted booted = boot::Boot(*game.platform, boot);
    game.engine = std::move(booted.engine);
    if (!booted.error.empty()) {
        Fail(booted.error);
        return;
    }
    if (const std::string error = game.platform->RendererError(); !error.empty()) {
        Fail(error);
        return;
    }
    game.engine->Log().Log("web: " + game.platform->Describe());
    if (const auto& waiting = game::Tr(*game.engine).waiting) {
        game.engine->Log().LogWarning("texts: lang/" + *waiting +
                                      ".lang is late: English until it comes");
    }
    game.page.emplace(*game.engine);
    game.page->Install();
    emscripten_request_animation_frame_loop(RunFrame, nullptr);
}

EM_BOOL WaitForLanguage(double /*timestampMs*/, void* /*data*/) {
    if (web_file_on_its_way() != 0 &&
        emscripten_get_now() - theGame->languageWaitStartMs < kLanguageWaitMs) {
        return EM_TRUE;
    }
    StartGame();
    return EM_FALSE;
}

}  // namespace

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
    theGame = std::move(game);
    if (web_file_on_its_way() != 0) {
        theGame->languageWaitStartMs = emscripten_get_now();
        emscripten_request_animation_frame_loop(WaitForLanguage, nullptr);
        return 0;
    }
    StartGame();
    return 0;
}
