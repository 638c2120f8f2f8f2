#include "platform/web/WebPlatform.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DecimalText.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Gamepad.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "engine/render/FramePresenter.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/ui/ShownButtons.hpp"
#include "platform/web/BrowserPreferenceStorage.hpp"
#include "platform/web/KeyNames.hpp"
#include "platform/web/PackedFiles.hpp"
#include "platform/web/PointerTracker.hpp"
#include "platform/web/WebAudio.hpp"

// The few browser calls html5.h does not offer. The saved values come from the store the page
// read before the program started (boot.js): it hands it over as Module.store.
// clang-format off
EM_JS(int, web_store_length, (), {
    var store = Module["store"];
    if (!store || store["failed"]) return -2;
    return store["text"] === null ? -1 : lengthBytesUTF8(store["text"]);
});
EM_JS(void, web_store_copy, (char* buffer, int size), {
    stringToUTF8(Module["store"]["text"], buffer, size);
});
EM_JS(int, web_store_write, (const char* text), {
    return Module["store"]["write"](UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, web_store_keep_aside, (), {
    Module["store"]["keepAside"]();
});
EM_JS(int, web_store_durable, (), {
    return Module["store"] && Module["store"]["place"] === "IndexedDB" ? 1 : 0;
});
// navigator.languages, joined by commas (no tag holds one), into buffer; its full length.
EM_JS(int, web_languages, (char* buffer, int size), {
    var tags = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    var text = Array.prototype.join.call(tags, ",");
    if (size > 0) stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
});
// The length of the file at path once fetched, -1 while on its way (the first call starts it),
// -2 when it failed; web_fetched_copy then hands its bytes over and forgets them. boot.js
// fetches (Module.fetchFile), so that the shown language's file is on its way before the program.
EM_JS(int, web_fetch_file, (const char* path), {
    return Module["fetchFile"](UTF8ToString(path))["state"];
});
EM_JS(void, web_fetched_copy, (const char* path, unsigned char* buffer), {
    var name = UTF8ToString(path);
    HEAPU8.set(Module["fetched"][name]["bytes"], buffer);
    delete Module["fetched"][name];
});
// 1: the share sheet was asked, 2: the clipboard was, 0: neither is there. Both answer later;
// a refusal then (the sheet closed, no permission) is not the game's to report.
EM_JS(int, web_share_text, (const char* text), {
    var value = UTF8ToString(text);
    if (navigator.share) {
        navigator.share({text: value}).catch(function () {});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).catch(function () {});
        return 2;
    }
    return 0;
});
EM_JS(int, web_page_address_length, (), {
    return lengthBytesUTF8(location.origin + location.pathname);
});
EM_JS(void, web_page_address_copy, (char* buffer, int size), {
    stringToUTF8(location.origin + location.pathname, buffer, size);
});
EM_JS(int, web_launch_link_length, (), {
    if (!new URLSearchParams(location.search).has("replay")) return -1;
    return lengthBytesUTF8(location.href);
});
EM_JS(void, web_launch_link_copy, (char* buffer, int size), {
    stringToUTF8(location.href, buffer, size);
});
EM_JS(int, web_focus_on_canvas, (const char* selector), {
    return document.activeElement === document.querySelector(UTF8ToString(selector)) ? 1 : 0;
});
EM_JS(int, web_focus_on_control, (), {
    var focused = document.activeElement;
    return focused && focused !== document.body && focused.tagName !== "CANVAS" ? 1 : 0;
});
EM_JS(int, web_prefers_reduced_motion, (), {
    var query = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)");
    return query && query.matches ? 1 : 0;
});
// The accessible layer: one real button per shown game button, in the game's order, each
// pressing its game button by a mouse press and release at its centre on the canvas, the path a
// tap takes. The list is rebuilt whole; the focus stays on the button of the same name.
EM_JS(void, web_layer_begin, (), {
    Module["layerNext"] = [];
});
EM_JS(void, web_layer_add, (const char* name, float x, float y, int enabled), {
    Module["layerNext"].push({name: UTF8ToString(name), x: x, y: y, enabled: enabled !== 0});
});
EM_JS(void, web_layer_end, (const char* selector), {
    var layer = document.getElementById("layer");
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!layer || !canvas) {
        return;
    }
    var focused = document.activeElement && layer.contains(document.activeElement)
        ? document.activeElement.textContent : null;
    var press = function(type, x, y) {
        var box = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new MouseEvent(type, {bubbles: true, cancelable: true, button: 0,
                                                   clientX: box.left + x, clientY: box.top + y}));
    };
    layer.textContent = "";
    Module["layerNext"].forEach(function(shown) {
        var button = document.createElement("button");
        button.type = "button";
        button.textContent = shown.name;
        button.disabled = !shown.enabled;
        button.addEventListener("click", function() {
            press("mousedown", shown.x, shown.y);
            // Released a frame later, as a hand would.
            requestAnimationFrame(function() {
                requestAnimationFrame(function() { press("mouseup", shown.x, shown.y); });
            });
        });
        layer.appendChild(button);
        if (shown.name === focused) {
            button.focus();
        }
    });
});
// Emptied first, so that the same sentence twice is read twice.
EM_JS(void, web_announce, (const char* text), {
    var region = document.getElementById("announce");
    if (region) {
        region.textContent = "";
        region.textContent = UTF8ToString(text);
    }
});
// The first pad with the standard button layout (another's numbers mean nothing known): its
// held buttons as bits and its left stick into `stick`; nothing held where there is none.
EM_JS(int, web_pad_read, (float* stick), {
    HEAPF32[stick >> 2] = 0;
    HEAPF32[(stick >> 2) + 1] = 0;
    var pads = navigator["getGamepads"] ? navigator["getGamepads"]() : null;
    for (var i = 0; pads && i < pads.length; ++i) {
        var pad = pads[i];
        if (!pad || !pad["connected"] || pad["mapping"] !== "standard") {
            continue;
        }
        var held = 0;
        var buttons = pad["buttons"];
        for (var b = 0; b < buttons.length && b < 31; ++b) {
            if (buttons[b]["pressed"]) {
                held |= 1 << b;
            }
        }
        var axes = pad["axes"];
        if (axes.length >= 2) {
            HEAPF32[stick >> 2] = axes[0];
            HEAPF32[(stick >> 2) + 1] = axes[1];
        }
        return held;
    }
    return 0;
});
EM_JS(void, web_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// The browser's local wall clock, field by field as LocalDateTime keeps them: asking the C
// library would bring in its JavaScript time-zone and calendar code for the same answer.
EM_JS(void, web_local_now, (int* fields), {
    var now = new Date();
    HEAP32.set([now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(),
                now.getMinutes(), now.getSeconds(), now.getMilliseconds()], fields >> 2);
});
// The canvas's touches and mouse buttons and the window's resizes, with no more than the game
// reads (html5.h's callbacks copy every field of every event): each touch event writes its
// changed touches' identifiers into `ids` and their (x, y) into `positions`, in CSS pixels from
// the canvas's top-left, and calls puzzle_touch with their count. A handled event is not also
// scrolled, zoomed or turned into mouse events.
EM_JS(void, web_listen, (const char* selector, int* ids, float* positions, int capacity, void* state), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var listeners = Module["puzzleListeners"] = [];
    var listen = function(target, type, handler, options) {
        target.addEventListener(type, handler, options);
        listeners.push([target, type, handler, options]);
    };
    ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function(type, kind) {
        listen(canvas, type, function(event) {
            var box = canvas.getBoundingClientRect();
            var count = Math.min(event.changedTouches.length, capacity);
            for (var i = 0; i < count; ++i) {
                var touch = event.changedTouches[i];
                HEAP32[(ids >> 2) + i] = touch.identifier;
                HEAPF32[(positions >> 2) + 2 * i] = touch.clientX - box.left;
                HEAPF32[(positions >> 2) + 2 * i + 1] = touch.clientY - box.top;
            }
            _puzzle_touch(state, kind, count);
            if (event.cancelable) {
                event.preventDefault();
            }
        }, {passive: false});
    });
    ["mousedown", "mousemove", "mouseup"].forEach(function(type, kind) {
        listen(canvas, type, function(event) {
            var box = canvas.getBoundingClientRect();
            if (_puzzle_mouse(state, kind, event.button, event.clientX - box.left,
                              event.clientY - box.top)) {
                event.preventDefault();
            }
        });
    });
    listen(window, "resize", function() { _puzzle_resized(state); });
    // R has the field read out by the accessible layer.
    listen(document, "keydown", function(event) {
        if ((event.key === "r" || event.key === "R") && !event.ctrlKey && !event.metaKey &&
            !event.altKey) {
            _puzzle_read_field(state);
        }
    });
});
// Whether the current WebGL context keeps its drawing buffer between frames (html5.h's query
// copies every attribute for this one).
EM_JS(int, web_context_keeps_picture, (), {
    var attributes = GLctx.getContextAttributes();
    return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});
EM_JS(void, web_unlisten, (), {
    (Module["puzzleListeners"] || []).forEach(function(listener) {
        listener[0].removeEventListener(listener[1], listener[2], listener[3]);
    });
    Module["puzzleListeners"] = [];
});
// clang-format on

namespace platform::web {
namespace {

// A frame that stalled (a hidden tab, a breakpoint) counts as at most this long.
constexpr double kMaxFrameDuration = 0.1;
constexpr double kDefaultFrameDuration = 1.0 / 60.0;

}  // namespace

struct WebPlatform::State {
    WebOptions options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::optional<engine::GlRenderer> renderer;
    // Made at the first frame, when the engine's resources can give it the font.
    std::optional<engine::FramePresenter> presenter;
    // The font the presenter's lists were given.
    std::shared_ptr<const engine::GlyphAtlas> font;
    PointerTracker pointer;
    engine::KeyActions keys;
    engine::PadEdges pad;
    // Where the page writes a touch event's changed touches: identifiers, and x, y for each.
    static constexpr int kTouchesKept = 10;
    std::array<int, kTouchesKept> touchIds{};
    std::array<float, 2 * kTouchesKept> touchPositions{};
    engine::Vec2 cssSize{1.0F, 1.0F};
    engine::Vec2i buffer{1, 1};
    float pixelRatio = 1.0F;
    double lastTimestamp = -1.0;
    double frameDuration = kDefaultFrameDuration;
    bool redrawRequested = true;
    // Asking the page for the canvas's size forces a style and layout pass: ask only after the
    // window says it changed (a resize, a rotation, a new pixel ratio).
    bool sizeStale = true;
    bool fieldReadRequested = false;

    engine::Vec2 FromCss(double x, double y) const {
        return CssToScreen({static_cast<float>(x), static_cast<float>(y)}, cssSize, buffer);
    }

    void FollowCanvasSize() {
        if (!sizeStale) {
            return;
        }
        sizeStale = false;
        double width = 0.0;
        double height = 0.0;
        if (emscripten_get_element_css_size(options.canvas.c_str(), &width, &height) !=
                EMSCRIPTEN_RESULT_SUCCESS ||
            width <= 0.0 || height <= 0.0) {
            // Not laid out yet: ask again next frame.
            sizeStale = true;
            return;
        }
        const double ratio = emscripten_get_device_pixel_ratio();
        const engine::Vec2i wanted{static_cast<int>(std::lround(width * ratio)),
                                   static_cast<int>(std::lround(height * ratio))};
        cssSize = {static_cast<float>(width), static_cast<float>(height)};
        pixelRatio = ratio > 0.0 ? static_cast<float>(ratio) : 1.0F;
        if (wanted != buffer) {
            buffer = wanted;
            emscripten_set_canvas_element_size(options.canvas.c_str(), buffer.x, buffer.y);
            redrawRequested = true;
        }
    }
};

namespace {

// Tab is the game's while its canvas has the focus: it moves the game's focus ring, not the
// page's focus. Elsewhere (a button of the accessible layer) it is the page's, whose own elements
// take the focus in turn. Arrows and Space would scroll the page, so the game keeps those.
EM_BOOL OnKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* user) {
    auto* state = static_cast<WebPlatform::State*>(user);
    const std::optional<engine::KeyAction> action =
        KeyActionOfKey(event->key, event->shiftKey != EM_FALSE);
    // Enter or Space on a control of the page (a button of the accessible layer) presses that
    // control, which presses its game button: the game must neither take the key nor stop it.
    if (!action || event->ctrlKey != EM_FALSE || event->altKey != EM_FALSE ||
        event->metaKey != EM_FALSE ||
        (*action == engine::KeyAction::Press && web_focus_on_control() != 0)) {
        return EM_FALSE;
    }
    if ((*action == engine::KeyAction::Next || *action == engine::KeyAction::Previous) &&
        web_focus_on_canvas(state->options.canvas.c_str()) == 0) {
        return EM_FALSE;
    }
    state->keys.Push(*action);
    return EM_TRUE;
}

// The order of the page's event names in web_listen.
enum class TouchKind { Start, Move, End, Cancel };
enum class MouseKind { Down, Move, Up };

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void puzzle_touch(WebPlatform::State* state, int kind, int count) {
    std::vector<PointerTracker::Touch> changed;
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        changed.push_back({state->touchIds[at], state->FromCss(state->touchPositions[2 * at],
                                                               state->touchPositions[2 * at + 1])});
    }
    switch (static_cast<TouchKind>(kind)) {
        case TouchKind::Start:
            state->pointer.TouchStart(changed);
            break;
        case TouchKind::Move:
            state->pointer.TouchMove(changed);
            break;
        case TouchKind::End:
            state->pointer.TouchEnd(changed);
            break;
        case TouchKind::Cancel:
            state->pointer.TouchCancel(changed);
            break;
    }
}

// Whether the event is handled: presses and releases of the main button are.
EMSCRIPTEN_KEEPALIVE int puzzle_mouse(WebPlatform::State* state, int kind, int button, double x,
                                      double y) {
    const engine::Vec2 at = state->FromCss(x, y);
    if (static_cast<MouseKind>(kind) == MouseKind::Move) {
        state->pointer.MouseMove(at);
        return 0;
    }
    if (button != 0) {
        return 0;
    }
    if (static_cast<MouseKind>(kind) == MouseKind::Down) {
        state->pointer.MouseDown(at);
    } else {
        state->pointer.MouseUp(at);
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE void puzzle_read_field(WebPlatform::State* state) {
    state->fieldReadRequested = true;
}

EMSCRIPTEN_KEEPALIVE void puzzle_resized(WebPlatform::State* state) {
    state->sizeStale = true;
}

}  // extern "C"

WebPlatform::Opened WebPlatform::Open(WebOptions options) {
    auto state = std::make_unique<State>();
    state->options = std::move(options);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = state->options.preserveDrawingBuffer ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The renderer uses no extension; turning each on is one more wait on the browser's GPU side.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const char* canvas = state->options.canvas.c_str();
    state->context = emscripten_webgl_create_context(canvas, &attributes);
    if (state->context <= 0) {
        return {nullptr,
                "the browser gave no WebGL context (" +
                    std::to_string(static_cast<long>(state->context)) + ")",
                true};
    }
    emscripten_webgl_make_context_current(state->context);
    // The page may have made the canvas's context already, with attributes of its own: whether
    // the picture is kept is what the context says.
    state->options.preserveDrawingBuffer = web_context_keeps_picture() != 0;
    // The pictures' pixels stay: a lost WebGL context can only be drawn again with them.
    state->renderer.emplace(engine::PixelsAfterUpload::Keep);
    state->FollowCanvasSize();
    web_listen(canvas, state->touchIds.data(), state->touchPositions.data(),
               WebPlatform::State::kTouchesKept, state.get());
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, state.get(), EM_FALSE,
                                    &OnKeyDown);
    return {std::make_unique<WebPlatform>(std::move(state)), {}};
}

WebPlatform::WebPlatform(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The renderer's GL objects go while its context is still current.
WebPlatform::~WebPlatform() {
    web_unlisten();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    state_->presenter.reset();
    state_->renderer.reset();
    emscripten_webgl_destroy_context(state_->context);
}

void WebPlatform::BeginFrame(double timestampMs) {
    state_->FollowCanvasSize();
    double duration = kDefaultFrameDuration;
    if (state_->lastTimestamp >= 0.0 && timestampMs > state_->lastTimestamp) {
        duration = std::min((timestampMs - state_->lastTimestamp) / 1000.0, kMaxFrameDuration);
    }
    state_->lastTimestamp = timestampMs;
    state_->frameDuration = duration;
}

bool WebPlatform::PresentFrame(engine::Engine& engine) {
    State& s = *state_;
    if (!s.presenter) {
        s.font = engine::GlyphAtlas::LoadPackaged(engine.GetResources());
        s.presenter.emplace(*s.renderer, s.font, s.options.preserveDrawingBuffer);
    }
    return s.presenter->Present(engine, s.buffer, std::exchange(s.redrawRequested, false));
}

void WebPlatform::UploadPicture(const engine::Texture& texture) {
    state_->renderer->Upload(texture);
}

void WebPlatform::UploadTextFont(const engine::Engine& engine) {
    const auto& font = engine.TextFont() ? engine.TextFont() : state_->font;
    if (font && font->AtlasTexture()) {
        state_->renderer->Upload(*font->AtlasTexture());
    }
}

bool WebPlatform::KeepsPicture() const {
    return state_->options.preserveDrawingBuffer;
}

std::string WebPlatform::RendererError() const {
    return state_->renderer->Ready() ? std::string()
                                     : "the renderer cannot start: " + state_->renderer->Error();
}

std::string WebPlatform::Describe() const {
    return "WebGL 1 canvas " + state_->options.canvas + ", " + std::to_string(state_->buffer.x) +
           " x " + std::to_string(state_->buffer.y) + " pixels at device pixel ratio " +
           engine::FloatText(static_cast<float>(emscripten_get_device_pixel_ratio()));
}

engine::Vec2i WebPlatform::ScreenSize() const {
    return state_->buffer;
}

float WebPlatform::ScreenDensity() const {
    return state_->pixelRatio;
}

double WebPlatform::NextFrameDuration() {
    return state_->frameDuration;
}

engine::PointerState WebPlatform::SamplePointer() {
    return state_->pointer.Sample();
}

void WebPlatform::PollEvents() {
    std::array<float, 2> stick{};
    const engine::PadReading reading{static_cast<std::uint32_t>(web_pad_read(stick.data())),
                                     stick[0], stick[1]};
    state_->pad.Read(reading, state_->keys);
}

engine::KeyActions WebPlatform::SampleKeys() {
    return std::exchange(state_->keys, {});
}

std::unique_ptr<engine::PreferenceStorage> WebPlatform::OpenPreferenceStorage(
    engine::DebugLog& /*log*/) {
    StorageCalls calls;
    calls.read = []() -> engine::StoredPreferences {
        const int length = web_store_length();
        if (length == -2) {
            return {
                engine::StoredPreferences::State::Unusable, {}, "the browser failed to read it"};
        }
        if (length < 0) {
            return {};
        }
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        web_store_copy(text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        return {engine::StoredPreferences::State::Present, std::move(text), {}};
    };
    calls.write = [](std::string_view text) {
        return web_store_write(std::string(text).c_str()) != 0;
    };
    calls.keepAside = []() { web_store_keep_aside(); };
    calls.place = web_store_durable() != 0 ? "IndexedDB" : "localStorage";
    return std::make_unique<BrowserPreferenceStorage>(std::move(calls));
}

std::unique_ptr<engine::ResourceSource> WebPlatform::OpenResources() const {
    return engine::DrawnResources(state_->options.pictures, engine::PackedResources(PackedFiles()));
}

engine::LocalDateTime WebPlatform::LocalNow() const {
    std::array<int, 7> fields{};
    web_local_now(fields.data());
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

std::optional<std::string> WebPlatform::OpenUrl(std::string_view url) {
    web_open_url(std::string(url).c_str());
    return std::nullopt;
}

engine::ShareOutcome WebPlatform::ShareText(std::string_view text) {
    switch (web_share_text(std::string(text).c_str())) {
        case 1:
            return engine::ShareOutcome::Shared;
        case 2:
            return engine::ShareOutcome::Copied;
        default:
            return engine::ShareOutcome::Unavailable;
    }
}

std::optional<std::string> WebPlatform::TakeLaunchLink() {
    if (launchLinkTaken_) {
        return std::nullopt;
    }
    launchLinkTaken_ = true;
    const int length = web_launch_link_length();
    if (length < 0) {
        return std::nullopt;
    }
    std::string link(static_cast<std::size_t>(length) + 1, '\0');
    web_launch_link_copy(link.data(), length + 1);
    link.resize(static_cast<std::size_t>(length));
    return link;
}

std::string WebPlatform::PageAddress() const {
    const int length = web_page_address_length();
    std::string address(static_cast<std::size_t>(length) + 1, '\0');
    web_page_address_copy(address.data(), length + 1);
    address.resize(static_cast<std::size_t>(length));
    return address;
}

std::unique_ptr<engine::AudioPort> WebPlatform::OpenAudio(engine::DebugLog& log) {
    return OpenWebAudio(log);
}

engine::Platform::Fetched WebPlatform::FetchFile(std::string_view path) {
    const std::string name(path);
    const int length = web_fetch_file(name.c_str());
    Fetched fetched;
    fetched.waiting = length == -1;
    if (length > 0) {
        fetched.bytes.resize(static_cast<std::size_t>(length));
        web_fetched_copy(name.c_str(), fetched.bytes.data());
    }
    return fetched;
}

std::vector<std::string> WebPlatform::PreferredLanguages() const {
    std::string text(static_cast<std::size_t>(web_languages(nullptr, 0)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(web_languages(text.data(), static_cast<int>(text.size()))));
    std::vector<std::string> languages;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start) {
            languages.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return languages;
}

void WebPlatform::ShowButtons(std::span<const engine::ShownButton> buttons) {
    web_layer_begin();
    const engine::Vec2 css = state_->cssSize;
    const engine::Vec2i buffer = state_->buffer;
    const float sx = buffer.x > 0 ? css.x / static_cast<float>(buffer.x) : 0.0F;
    const float sy = buffer.y > 0 ? css.y / static_cast<float>(buffer.y) : 0.0F;
    for (const engine::ShownButton& button : buttons) {
        // Screen pixels from the bottom-left to CSS pixels from the canvas's top-left.
        const float x = (button.rect.x + button.rect.width * 0.5F) * sx;
        const float y = css.y - (button.rect.y + button.rect.height * 0.5F) * sy;
        web_layer_add(button.name.c_str(), x, y, button.enabled ? 1 : 0);
    }
    web_layer_end(state_->options.canvas.c_str());
}

bool WebPlatform::TakeFieldReadRequest() {
    return std::exchange(state_->fieldReadRequested, false);
}

void WebPlatform::Announce(std::string_view text) {
    web_announce(std::string(text).c_str());
}

bool WebPlatform::PrefersReducedMotion() const {
    return web_prefers_reduced_motion() != 0;
}

bool WebPlatform::IsDevelopmentBuild() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace platform::web
