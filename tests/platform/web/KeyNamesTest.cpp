// The browser's key names as the engine's key actions.
#include <gtest/gtest.h>

#include <optional>

#include "platform/web/KeyNames.hpp"

namespace {

using engine::KeyAction;

// Names are compared whole: "Enter " with a trailing space gives no action, while spellings such
// as "Esc", "Up" and "Spacebar" give the same action as "Escape", "ArrowUp" and " ".
TEST(KeyNames, BrowserKeysGiveTheDesktopsActions) {
    const struct {
        const char* key;
        // Shift changes Tab from Next to Previous, while ArrowDown held with Shift is still Down.
        bool shift;
        std::optional<KeyAction> action;
    } cases[] = {
        {"Tab", false, KeyAction::Next},
        {"Tab", true, KeyAction::Previous},
        {"ArrowUp", false, KeyAction::Up},
        {"Up", false, KeyAction::Up},
        {"ArrowDown", true, KeyAction::Down},
        {"ArrowLeft", false, KeyAction::Left},
        {"Right", false, KeyAction::Right},
        {"Enter", false, KeyAction::Press},
        {" ", false, KeyAction::Press},
        {"Spacebar", false, KeyAction::Press},
        {"Escape", false, KeyAction::Back},
        {"Esc", false, KeyAction::Back},
        {"1", false, KeyAction::Pick1},
        {"2", false, KeyAction::Pick2},
        {"3", false, KeyAction::Pick3},
        {"4", false, std::nullopt},
        {"!", true, std::nullopt},
        {"a", false, std::nullopt},
        {"", false, std::nullopt},
        {"Enter ", false, std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes in the message make the empty key and the trailing space of "Enter " visible
        // when a case fails.
        EXPECT_EQ(platform::web::KeyActionOfKey(c.key, c.shift), c.action)
            << '"' << c.key << '"' << (c.shift ? " with Shift" : "");
    }
}

}  // namespace
