/*
 * Plays named sounds through an SDL audio device that pulls its samples from a mixer. Load and
 * Play run on the caller's side, while Fill runs on SDL's audio thread; both reach the same mixer,
 * so Play takes the device lock around it. Opening can fail, and OpenSdlAudio then hands out a
 * silent port in its place.
 */
#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/SoundSynth.hpp"

namespace platform::sdl {
namespace {

class SdlAudioPort final : public engine::AudioPort {
public:
    SdlAudioPort() = default;
    SdlAudioPort(const SdlAudioPort&) = delete;
    SdlAudioPort& operator=(const SdlAudioPort&) = delete;

    ~SdlAudioPort() override {
        // Closing stops the callback, which must happen before mixer_ is destroyed. SDL never
        // gives out 0 as a device id, so 0 means none was opened.
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // False where there is no device; the reason is in SDL_GetError.
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = engine::kSoundSampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        // About 23 ms a block: short enough that a drop is heard with it, long enough not to
        // underrun on a busy desktop.
        wanted.samples = 512;
        wanted.callback = &SdlAudioPort::Fill;
        wanted.userdata = this;
        // With no changes allowed, SDL converts for the hardware itself, and Fill can count on
        // mono floats.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0) {
            return false;
        }
        // SDL opens devices paused; without this call Fill would never run.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Load(std::string_view name, std::span<const float> samples, int) override {
        // The samples are copied before the lock is taken, so the audio thread is not held up by
        // the copy.
        auto buffer = std::make_shared<const std::vector<float>>(samples.begin(), samples.end());
        SDL_LockAudioDevice(device_);
        sounds_[std::string(name)] = std::move(buffer);
        SDL_UnlockAudioDevice(device_);
    }

    void Play(std::string_view name) override {
        const auto found = sounds_.find(name);
        // An unknown name plays nothing.
        if (found == sounds_.end()) {
            return;
        }
        SDL_LockAudioDevice(device_);
        mixer_.Play(found->second);
        SDL_UnlockAudioDevice(device_);
    }

    void Vibrate(int) override {}

private:
    static void Fill(void* self, Uint8* stream, int bytes) {
        auto* port = static_cast<SdlAudioPort*>(self);
        // SDL counts in bytes: 2048 bytes are 512 floats.
        port->mixer_.Mix(std::span(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(bytes) / sizeof(float)));
    }

    SDL_AudioDeviceID device_ = 0;
    engine::Mixer mixer_;
    // The transparent comparison lets Play search by string_view without building a string.
    std::map<std::string, engine::Mixer::Samples, std::less<>> sounds_;
};

}  // namespace

std::unique_ptr<engine::AudioPort> OpenSdlAudio(engine::DebugLog& log) {
    auto port = std::make_unique<SdlAudioPort>();
    if (!port->Open()) {
        log.Log(std::string("no audio device, playing no sound: ") + SDL_GetError());
        return std::make_unique<engine::SilentAudioPort>();
    }
    return port;
}

}  // namespace platform::sdl
