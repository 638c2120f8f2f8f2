// libFuzzer target: the preference store's reader on any bytes, as a stored file would hold them.
// Whatever it reads, the next write keeps: every value it read comes back the same from the
// written text, beside the value that was set.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "engine/io/PreferenceStore.hpp"

namespace {

// The game's keys and a few that mutated inputs are likely to hold.
const std::vector<std::string> kKeys{
    "key_level", "key_highScore", "key_interstitialstoptime", "a", "b", ""};

struct Values {
    std::vector<std::optional<int>> ints;
    std::vector<std::optional<float>> floats;
    std::vector<std::optional<std::string>> strings;
};

Values Read(const engine::PreferenceStore& store) {
    Values values;
    for (const std::string& key : kKeys) {
        values.ints.push_back(store.GetInt(key));
        values.floats.push_back(store.GetFloat(key));
        values.strings.push_back(store.GetString(key));
    }
    return values;
}

bool SameFloat(const std::optional<float>& a, const std::optional<float>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    if (!a) {
        return true;
    }
    if (std::isnan(*a) || std::isnan(*b)) {
        return std::isnan(*a) && std::isnan(*b);
    }
    return std::memcmp(&*a, &*b, sizeof(float)) == 0;
}

// Text that is not plain ASCII may be mended on writing (bad UTF-8 is replaced), so only ASCII
// text is held to coming back byte for byte.
bool Ascii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DebugLog log;
    auto storage = std::make_unique<engine::MemoryPreferenceStorage>(
        std::string(reinterpret_cast<const char*>(data), size));
    engine::MemoryPreferenceStorage& memory = *storage;
    engine::PreferenceStore store(std::move(storage), log);
    const Values before = Read(store);

    store.SetInt("fuzz_written", 42);
    if (!memory.Text()) {
        std::abort();
    }
    engine::DebugLog relog;
    engine::PreferenceStore reread(
        std::make_unique<engine::MemoryPreferenceStorage>(*memory.Text()), relog);
    if (reread.GetInt("fuzz_written") != 42) {
        std::abort();
    }
    const Values after = Read(reread);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (before.ints[i] != after.ints[i] || !SameFloat(before.floats[i], after.floats[i])) {
            std::abort();
        }
        if (before.strings[i].has_value() != after.strings[i].has_value() ||
            (before.strings[i] && Ascii(*before.strings[i]) &&
             *before.strings[i] != *after.strings[i])) {
            std::abort();
        }
    }
    return 0;
}
