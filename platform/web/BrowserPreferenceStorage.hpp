// Saved values in the browser's localStorage, written at every save. Private modes and full
// quotas make the browser refuse writes (or all access): the values then live on in memory for
// the session, the game stays playable, and the refusal is reported once rather than at every
// save. The browser calls are passed in, so this is tested natively with refusing fakes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/PreferenceStorage.hpp"

namespace platform::web {

struct StorageCalls {
    // The stored text; none when nothing is stored or the storage cannot be read.
    std::function<std::optional<std::string>()> read;
    // False when the browser refused the write.
    std::function<bool(std::string_view)> write;
};

class BrowserPreferenceStorage final : public engine::PreferenceStorage {
public:
    explicit BrowserPreferenceStorage(StorageCalls calls);

    engine::StoredPreferences Read() override;
    // Every write tries the browser first. Only the first refusal is returned as a failure (the
    // preference store warns for it); later ones keep the text in memory and say it was kept.
    bool Write(std::string_view text) override;
    // The browser's copy is left where it is: the next write replaces it, and there is no second
    // key worth filling for a corrupt text.
    void KeepAsideCorrupt() override {}
    std::string Describe() const override;

    bool Refused() const { return refused_; }

private:
    StorageCalls calls_;
    std::optional<std::string> memory_;
    bool refused_ = false;
};

}  // namespace platform::web
