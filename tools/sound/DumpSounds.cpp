// dump_sounds DIR: writes each of the game's sounds to DIR/<name>.wav (16-bit mono PCM), to
// listen to them and measure them (sox DIR/Fit.wav -n stat) while restyling the table.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.hpp"
#include "game/sound/GameSounds.hpp"

namespace {

// Each sound's shape is synthesized to float samples, which WriteWav puts behind a 44-byte header
// as 16-bit values. Every multi-byte number goes through PutLittleEndian, so the files come out
// alike whatever the host's byte order. The first file that fails ends the run with exit code 1
// and leaves the earlier ones in place.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, so 236 is
    // written.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);  // format block size
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // mono
    PutLittleEndian(out, engine::kSoundSampleRate, 4);
    PutLittleEndian(out, engine::kSoundSampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const float s : samples) {
        // Full scale maps symmetrically, 1.0 to 32767 and -1.0 to -32767, so samples must lie
        // within that range to fit 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(s * 32767.0F));
        PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    // Stream errors stick, so this one test also covers a failed open.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dump_sounds DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // The error is not read here: if the directory could not be made, the first WriteWav fails and
    // reports it.
    std::filesystem::create_directories(dir, error);
    for (const game::sound::NamedSound& sound : game::sound::Table()) {
        const std::filesystem::path path = dir / (std::string(sound.name) + ".wav");
        if (!WriteWav(path, engine::Synthesize(sound.shape))) {
            std::fprintf(stderr, "dump_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
