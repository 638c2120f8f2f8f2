/*
 * Installs window.puzzle and answers its calls. Its functions call exported C functions with the
 * PageInterface pointer, which put JSON text in one shared reply buffer; the page copies and
 * parses it at once, before another call replaces it. For a lookup by name the page first writes
 * the name into the query buffer, then asks.
 */
#include "app/web/PageInterface.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "app/inspect/GameSnapshot.hpp"
#include "engine/io/Json.hpp"

// The link's closure compiler renames every property it does not know from the browser, so the
// names the page's callers use and those of parsed JSON are quoted.
// clang-format off
EM_JS(void, web_install_api, (web::PageInterface* self), {
    var text = function(pointer) { return pointer ? UTF8ToString(pointer) : "null"; };
    var api = {
        "state": function() { return JSON.parse(text(_puzzle_state(self))); },
        "locate": function(name) {
            // Writes at most 256 bytes, terminator included, cutting longer names; the limit must
            // not exceed the size of query_.
            stringToUTF8(String(name), _puzzle_query(self), 256);
            var at = JSON.parse(text(_puzzle_locate(self)));
            if (at === null) return null;
            var canvas = document.querySelector("#screen");
            var box = canvas.getBoundingClientRect();
            // The game's y counts up from the canvas's bottom, the page's down from the top. On a
            // canvas 800 high shown 400 high, y 200 lands (800 - 200) * 400 / 800 = 300 below the
            // box's top. The scroll offsets turn viewport positions into page ones.
            return {
                "x": box.left + window.scrollX + at["x"] * box.width / canvas.width,
                "y": box.top + window.scrollY + (canvas.height - at["y"]) * box.height / canvas.height
            };
        },
        "rect": function(name) {
            stringToUTF8(String(name), _puzzle_query(self), 256);
            var at = JSON.parse(text(_puzzle_rect(self)));
            if (at === null) return null;
            var canvas = document.querySelector("#screen");
            var box = canvas.getBoundingClientRect();
            var sx = box.width / canvas.width;
            var sy = box.height / canvas.height;
            // Here y is the bottom edge, so the height comes off too, giving the top edge the page
            // expects.
            return {
                "x": box.left + window.scrollX + at["x"] * sx,
                "y": box.top + window.scrollY + (canvas.height - at["y"] - at["height"]) * sy,
                "width": at["width"] * sx,
                "height": at["height"] * sy
            };
        },
        "frameWork": function() { return JSON.parse(text(_puzzle_frame_work(self))); }
    };
    Object.defineProperty(window, "puzzle", {value: Object.freeze(api), writable: false});
});
// clang-format on

namespace web {

void PageInterface::Install() {
    web_install_api(this);
}

void PageInterface::RecordFrameWork(double ms) {
    // workCount_ counts every frame and is not wrapped itself: the 601st frame goes to slot 600 %
    // 600 = 0, over the oldest.
    work_[workCount_ % kFrameWorkKept] = static_cast<float>(ms);
    ++workCount_;
}

const char* PageInterface::StateJson() {
    reply_ = inspect::StateJson(engine_);
    return reply_.c_str();
}

const char* PageInterface::LocateJson() {
    // Ends the text whatever the page wrote, so reading the name stops inside the buffer.
    query_.back() = '\0';
    reply_ = inspect::LocateJson(engine_, query_.data());
    return reply_.c_str();
}

const char* PageInterface::RectJson() {
    query_.back() = '\0';
    reply_ = inspect::RectJson(engine_, query_.data());
    return reply_.c_str();
}

const char* PageInterface::FrameWorkJson() {
    engine::JsonDocument document;
    engine::Json times(rapidjson::kArrayType);
    // Oldest first: after 605 frames i runs from 5 to 604, reading slots 5 to 599, then 0 to 4.
    const std::size_t kept = std::min(workCount_, kFrameWorkKept);
    for (std::size_t i = workCount_ - kept; i < workCount_; ++i) {
        times.PushBack(engine::JsonNumber(work_[i % kFrameWorkKept]), document.GetAllocator());
    }
    reply_ = engine::WriteJson(times);
    return reply_.c_str();
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* puzzle_state(web::PageInterface* self) {
    return self->StateJson();
}

EMSCRIPTEN_KEEPALIVE char* puzzle_query(web::PageInterface* self) {
    return self->Query();
}

EMSCRIPTEN_KEEPALIVE const char* puzzle_locate(web::PageInterface* self) {
    return self->LocateJson();
}

EMSCRIPTEN_KEEPALIVE const char* puzzle_rect(web::PageInterface* self) {
    return self->RectJson();
}

EMSCRIPTEN_KEEPALIVE const char* puzzle_frame_work(web::PageInterface* self) {
    return self->FrameWorkJson();
}

}  // extern "C"
