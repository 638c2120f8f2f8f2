/*
 * Keeps preferences through the supplied storage calls, and in memory_ whenever a write does not
 * get through.
 */
#include "platform/web/BrowserPreferenceStorage.hpp"

#include <utility>

namespace platform::web {

BrowserPreferenceStorage::BrowserPreferenceStorage(StorageCalls calls) : calls_(std::move(calls)) {}

engine::StoredPreferences BrowserPreferenceStorage::Read() {
    // A text kept in memory is newer than the stored one, so it wins.
    std::optional<std::string> text = memory_;
    if (!text && calls_.read) {
        text = calls_.read();
    }
    if (!text) {
        return {};
    }
    return {engine::StoredPreferences::State::Present, std::move(*text), {}};
}

bool BrowserPreferenceStorage::Write(std::string_view text) {
    if (calls_.write && calls_.write(text)) {
        // Dropping the copy lets reads reach the store again.
        memory_.reset();
        return true;
    }
    memory_ = std::string(text);
    // Only the first refusal returns false; later ones count as kept.
    if (refused_) {
        return true;
    }
    refused_ = true;
    return false;
}

std::string BrowserPreferenceStorage::Describe() const {
    return refused_ ? "the browser's localStorage (refused; kept in memory)"
                    : "the browser's localStorage";
}

}  // namespace platform::web
