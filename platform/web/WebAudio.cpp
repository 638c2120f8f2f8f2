#include "platform/web/WebAudio.hpp"

#include <emscripten/emscripten.h>

#include <span>
#include <string_view>

// The sounds live on the JavaScript side, keyed by name, behind one compressor so that many at
// once never clip. The audio context is made at the first touch: browsers let it run only from
// then on, and making it opens the audio device, which can take tens of milliseconds that the
// first frame would otherwise wait for. Until then the samples wait in plain arrays.
// clang-format off
EM_JS(int, web_audio_open, (), {
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) {
        return 0;
    }
    var audio = {context: null, output: null, waiting: {}, buffers: {}};
    Module.puzzleAudio = audio;
    var follow = function() {
        if (!audio.context) {
            return;
        }
        if (document.hidden) {
            audio.context.suspend();
        } else {
            audio.context.resume();
        }
    };
    var unlock = function() {
        if (!audio.context) {
            var context = new AudioContextClass();
            audio.output = context.createDynamicsCompressor();
            audio.output.connect(context.destination);
            for (var name in audio.waiting) {
                var sound = audio.waiting[name];
                var buffer = context.createBuffer(1, sound.samples.length, sound.rate);
                buffer.getChannelData(0).set(sound.samples);
                audio.buffers[name] = buffer;
            }
            audio.waiting = {};
            audio.context = context;
        }
        follow();
    };
    ["touchend", "mouseup", "keydown"].forEach(function(type) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
    });
    document.addEventListener("visibilitychange", follow);
    return 1;
});
EM_JS(void, web_audio_load, (const char* name, int length, const float* samples, int count, int rate), {
    var audio = Module.puzzleAudio;
    name = UTF8ToString(name, length);
    var copy = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
    if (!audio.context) {
        audio.waiting[name] = {samples: copy, rate: rate};
        return;
    }
    var buffer = audio.context.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(copy);
    audio.buffers[name] = buffer;
});
EM_JS(void, web_audio_play, (const char* name, int length), {
    var audio = Module.puzzleAudio;
    var buffer = audio.buffers[UTF8ToString(name, length)];
    if (!buffer || !audio.context || audio.context.state !== "running") {
        return;
    }
    var source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.output);
    source.start();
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
