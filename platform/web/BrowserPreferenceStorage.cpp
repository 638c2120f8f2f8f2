/*
 * Forwards preference text to the supplied browser calls and, when a write doesn't go through,
 * holds the text in memory, where reads find it until a later write succeeds.
 */
#include "platform/web/BrowserPreferenceStorage.hpp"

#include <utility>

namespace platform::web {

BrowserPreferenceStorage::BrowserPreferenceStorage(StorageCalls calls) : calls_(std::move(calls)) {}

engine::StoredPreferences BrowserPreferenceStorage::Read() {
    if (memory_) {
        return {engine::StoredPreferences::State::Present, *memory_, {}};
    }
    return calls_.read ? calls_.read() : engine::StoredPreferences{};
}

bool BrowserPreferenceStorage::Write(std::string_view text) {
    if (calls_.write && calls_.write(text)) {
        memory_.reset();
        return true;
    }
    // A missing write call counts as a refusal too. The text is stored before the result is
    // decided, so even the write that reports failure can be read back.
    memory_ = std::string(text);
    if (refused_) {
        return true;
    }
    refused_ = true;
    return false;
}

void BrowserPreferenceStorage::KeepAsideCorrupt() {
    if (calls_.keepAside) {
        calls_.keepAside();
    }
}

std::string BrowserPreferenceStorage::Describe() const {
    const std::string place = "the browser's " + calls_.place;
    return refused_ ? place + " (refused; kept in memory)" : place;
}

}  // namespace platform::web
