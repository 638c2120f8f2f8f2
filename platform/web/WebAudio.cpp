#include "platform/web/WebAudio.hpp"

#include <emscripten/emscripten.h>

#include <span>
#include <string>
#include <string_view>

// The sounds live on the JavaScript side, keyed by name, behind one compressor so that many at
// once never clip. The context starts suspended until the player first touches the page.
// clang-format off
EM_JS(int, web_audio_open, (), {
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) {
        return 0;
    }
    var context = new AudioContextClass();
    var output = context.createDynamicsCompressor();
    output.connect(context.destination);
    var audio = {context: context, output: output, buffers: {}, unlocked: false};
    Module.puzzleAudio = audio;
    var follow = function() {
        if (document.hidden) {
            context.suspend();
        } else if (audio.unlocked) {
            context.resume();
        }
    };
    var unlock = function() {
        audio.unlocked = true;
        follow();
    };
    ["touchend", "mouseup", "keydown"].forEach(function(type) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
    });
    document.addEventListener("visibilitychange", follow);
    return 1;
});
EM_JS(void, web_audio_load, (const char* name, const float* samples, int count, int rate), {
    var audio = Module.puzzleAudio;
    var buffer = audio.context.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    audio.buffers[UTF8ToString(name)] = buffer;
});
EM_JS(void, web_audio_play, (const char* name), {
    var audio = Module.puzzleAudio;
    var buffer = audio.buffers[UTF8ToString(name)];
    if (!buffer || audio.context.state !== "running") {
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
            web_audio_load(std::string(name).c_str(), samples.data(),
                           static_cast<int>(samples.size()), sampleRate);
        }
    }
    void Play(std::string_view name) override {
        if (sound_) {
            web_audio_play(std::string(name).c_str());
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
