/*
 * Feeds the engine scripted input and records what it asks of the outside world. Pointer and key
 * events gather in members until the Sample calls hand them over, while opened links, shared texts
 * and sounds pile up for the caller to read.
 */
#include "platform/headless/HeadlessPlatform.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "engine/core/Inspection.hpp"
#include "engine/io/PreferenceStorage.hpp"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options)) {}

engine::PointerState HeadlessPlatform::SamplePointer() {
    return pointer_.TakeFrame();
}

engine::KeyActions HeadlessPlatform::SampleKeys() {
    // Leaves an empty set behind, so an action is handed over once.
    return std::exchange(keys_, {});
}

std::unique_ptr<engine::PreferenceStorage> HeadlessPlatform::OpenPreferenceStorage(
    engine::DebugLog& /*log*/) {
    if (options_.prefsFile) {
        return std::make_unique<engine::FilePreferenceStorage>(*options_.prefsFile);
    }
    return std::make_unique<engine::MemoryPreferenceStorage>();
}

engine::LocalDateTime HeadlessPlatform::LocalNow() const {
    // A set clock stands still until SetLocalNow changes it.
    if (localNow_) {
        return *localNow_;
    }
    return engine::LocalDateTime::FromSystemClock(std::chrono::system_clock::now());
}

std::optional<std::string> HeadlessPlatform::OpenUrl(std::string_view url) {
    // Kept as asked, so that recorded sessions do not depend on where the resources are.
    openedUrls_.emplace_back(url);
    return std::nullopt;
}

engine::ShareOutcome HeadlessPlatform::ShareText(std::string_view text) {
    sharedTexts_.emplace_back(text);
    return engine::ShareOutcome::Copied;
}

std::unique_ptr<engine::AudioPort> HeadlessPlatform::OpenAudio(engine::DebugLog&) {
    // The port writes into sounds_ by reference, so this object must outlive it.
    return std::make_unique<HeadlessAudioPort>(sounds_);
}

void HeadlessPlatform::Inspect(engine::Inspection& into) const {
    into.openedUrls = openedUrls_;
    into.sharedTexts = sharedTexts_;
}

void HeadlessPlatform::PointerDown(engine::Vec2 position) {
    // The kind is taken at the press, so SetPointerKind has to come before it.
    pointer_.Press(position, pointerKind_);
}

void HeadlessPlatform::PointerMove(engine::Vec2 position) {
    // Moves the position alone, leaving press and release to the other two calls.
    pointer_.position = position;
}

void HeadlessPlatform::PointerUp(engine::Vec2 position) {
    pointer_.Release(position);
}

}  // namespace platform::headless
