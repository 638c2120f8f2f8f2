// What a key or a gamepad button asks for, independent of the device: the back-ends map their
// own events to these, and the game reads them once a frame like the pointer.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class KeyAction { Next, Previous, Up, Down, Left, Right, Press, Back, Pick1, Pick2, Pick3 };

// The names scripts use for them, in the order of the enum.
inline constexpr std::array<std::string_view, 11> kKeyActionNames{
    "next", "previous", "up", "down", "left", "right", "press", "back", "1", "2", "3"};

constexpr std::optional<KeyAction> KeyActionNamed(std::string_view name) {
    for (std::size_t i = 0; i < kKeyActionNames.size(); ++i) {
        if (kKeyActionNames[i] == name) {
            return static_cast<KeyAction>(i);
        }
    }
    return std::nullopt;
}

// The actions of one frame, oldest first; a burst beyond the capacity is dropped, as a player
// mashing keys within one frame means no more than that. The game marks those it acts on as
// taken; the focus ring gets the rest.
class KeyActions {
public:
    static constexpr std::size_t kCapacity = 8;

    void Push(KeyAction action) {
        if (count_ < kCapacity) {
            actions_[count_++] = action;
        }
    }
    std::span<const KeyAction> All() const { return {actions_.data(), count_}; }
    bool Empty() const { return count_ == 0; }
    void Take(std::size_t index) {
        if (index < count_) {
            taken_[index] = true;
        }
    }
    bool Taken(std::size_t index) const { return index < count_ && taken_[index]; }

private:
    std::array<KeyAction, kCapacity> actions_{};
    std::array<bool, kCapacity> taken_{};
    std::size_t count_ = 0;
};

}  // namespace engine
