// Saved values in the browser's store, which the page reads before the program starts (the
// game reads its values synchronously, the browser's durable store is asynchronous) and hands
// over with calls to write and to keep a copy aside. A store the browser could not read is left
// alone for the session: its first save would otherwise replace values it only failed to show.
// Private modes and full quotas make the browser refuse writes: the values then live on in
// memory for the session, and the refusal is reported once rather than at every save. The
// browser calls are passed in, so this is tested natively with fakes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/PreferenceStorage.hpp"

namespace platform::web {

struct StorageCalls {
    // What the page read at start: nothing, the text, or Unusable when the read failed.
    std::function<engine::StoredPreferences()> read;
    // False when the browser refused the write (or an earlier one it had taken).
    std::function<bool(std::string_view)> write;
    // Keeps the text read at start under a second key, where the next write leaves it.
    std::function<void()> keepAside;
    // Names where the values live, for the log.
    std::string place = "localStorage";
};

class BrowserPreferenceStorage final : public engine::PreferenceStorage {
public:
    explicit BrowserPreferenceStorage(StorageCalls calls);

    engine::StoredPreferences Read() override;
    // Every write tries the browser first. Only the first refusal is returned as a failure (the
    // preference store warns for it); later ones keep the text in memory and say it was kept.
    bool Write(std::string_view text) override;
    void KeepAsideCorrupt() override;
    std::string Describe() const override;

    bool Refused() const { return refused_; }

private:
    StorageCalls calls_;
    std::optional<std::string> memory_;
    bool refused_ = false;
};

}  // namespace platform::web
