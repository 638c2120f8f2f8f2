#include "platform/web/BrowserPreferenceStorage.hpp"

#include <utility>

namespace platform::web {

BrowserPreferenceStorage::BrowserPreferenceStorage(StorageCalls calls) : calls_(std::move(calls)) {}

std::optional<std::string> BrowserPreferenceStorage::Read() {
    if (memory_) {
        return memory_;
    }
    return calls_.read ? calls_.read() : std::nullopt;
}

bool BrowserPreferenceStorage::Write(std::string_view text) {
    if (calls_.write && calls_.write(text)) {
        memory_.reset();
        return true;
    }
    memory_ = std::string(text);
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
