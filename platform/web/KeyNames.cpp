/*
 * Looks up a browser key name and returns the matching engine action, or none for a key the game
 * doesn't use.
 */
#include "platform/web/KeyNames.hpp"

#include <array>
#include <utility>

namespace platform::web {

std::optional<engine::KeyAction> KeyActionOfKey(std::string_view key, bool shift) {
    using engine::KeyAction;
    // Tab is handled ahead of the table because it is the one key whose action depends on shift;
    // the others act the same with or without it.
    if (key == "Tab") {
        return shift ? KeyAction::Previous : KeyAction::Next;
    }
    // Older browsers name the arrows and Escape without their prefixes, Space as "Spacebar".
    static constexpr std::array<std::pair<std::string_view, KeyAction>, 16> kKeys{{
        {"ArrowUp", KeyAction::Up},
        {"Up", KeyAction::Up},
        {"ArrowDown", KeyAction::Down},
        {"Down", KeyAction::Down},
        {"ArrowLeft", KeyAction::Left},
        {"Left", KeyAction::Left},
        {"ArrowRight", KeyAction::Right},
        {"Right", KeyAction::Right},
        {"Enter", KeyAction::Press},
        {" ", KeyAction::Press},
        {"Spacebar", KeyAction::Press},
        {"Escape", KeyAction::Back},
        {"Esc", KeyAction::Back},
        {"1", KeyAction::Pick1},
        {"2", KeyAction::Pick2},
        {"3", KeyAction::Pick3},
    }};
    // Names must match exactly, case included, so "enter" finds nothing.
    for (const auto& [name, action] : kKeys) {
        if (name == key) {
            return action;
        }
    }
    return std::nullopt;
}

}  // namespace platform::web
