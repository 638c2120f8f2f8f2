#include "platform/web/WebAudio.hpp"

#include <emscripten/emscripten.h>

#include <span>
#include <string_view>

// The sounds live on the JavaScript side, keyed by name, behind one compressor so that many at
// once never clip. The audio context is made at the first touch: browsers let it run only from
// then on, and making it opens the audio device, which can take tens of milliseconds that the
// first frame would otherwise wait for. The samples wait in plain arrays (all of one rate) until a
// sound is first played in a running context, when its buffer is made.
// The state is read by the browser tests as Module.puzzleAudio, so its names are quoted: the
// link's closure compiler keeps quoted names and renames the others.
// clang-format off
EM_JS(int, web_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    var audio = Module["puzzleAudio"] = {"context": null, "waiting": {}, "buffers": {}};
    var follow = function() {
        if (audio["context"]) {
            audio["context"][document.hidden ? "suspend" : "resume"]();
        }
    };
    var unlock = function() {
        if (!audio["context"]) {
            audio["context"] = new Context();
            audio.output = audio["context"].createDynamicsCompressor();
            audio.output.connect(audio["context"].destination);
        }
        follow();
    };
    ["touchend", "mouseup", "keydown"].forEach(function(type) {
        addEventListener(type, unlock, {capture: true, passive: true});
    });
    document.addEventListener("visibilitychange", follow);
    return 1;
});
EM_JS(void, web_audio_load, (const char* name, int length, const float* samples, int count, int rate), {
    var audio = Module["puzzleAudio"];
    audio.rate = rate;
    audio["waiting"][UTF8ToString(name, length)] = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
});
EM_JS(void, web_audio_play, (const char* name, int length), {
    var audio = Module["puzzleAudio"];
    var context = audio["context"];
    name = UTF8ToString(name, length);
    var samples = audio["waiting"][name];
    if (context && context.state === "running") {
        if (samples) {
            delete audio["waiting"][name];
            audio["buffers"][name] = context.createBuffer(1, samples.length, audio.rate);
            audio["buffers"][name].getChannelData(0).set(samples);
        }
        var source = context.createBufferSource();
        source.buffer = audio["buffers"][name];
        source.connect(audio.output);
        source.start();
    }
});
EM_JS(void, web_vibrate, (int milliseconds), {
    if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});
// clang-format on

namespace platform::web {
namespace {

// A browser without Web Audio may still vibrate.
class WebAudioPort final : public engine::AudioPort {
public:
    explicit WebAudioPort(bool sound) : sound_(sound) {}

    void Load(std::string_view name, std::span<const float> samples, int sampleRate) override {
        if (sound_) {
            web_audio_load(name.data(), static_cast<int>(name.size()), samples.data(),
                           static_cast<int>(samples.size()), sampleRate);
        }
    }
    void Play(std::string_view name) override {
        if (sound_) {
            web_audio_play(name.data(), static_cast<int>(name.size()));
        }
    }
    void Vibrate(int milliseconds) override { web_vibrate(milliseconds); }

private:
    bool sound_;
};

}  // namespace

std::unique_ptr<engine::AudioPort> OpenWebAudio(engine::DebugLog& log) {
    const bool sound = web_audio_open() != 0;
    if (!sound) {
        log.Log("no Web Audio in this browser, playing no sound");
    }
    return std::make_unique<WebAudioPort>(sound);
}

}  // namespace platform::web
