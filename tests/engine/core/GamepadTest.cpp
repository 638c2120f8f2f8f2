// A gamepad's standard buttons and left stick as the engine's key actions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Gamepad.hpp"

namespace {

using engine::KeyAction;
using engine::PadReading;
using Actions = std::vector<KeyAction>;

// Gamepad input is checked in two stages: first the table from a button index to a key action,
// then the edge detector that turns a series of pad readings into actions. The detector keeps what
// it saw in the last reading, so a case is a list of readings fed in order to one detector, each
// with the actions expected from that reading alone. A reading holds one bit for each button and
// the stick's two axes.
TEST(Gamepad, StandardButtonsGiveTheDesktopsActions) {
    const struct {
        int index;
        std::optional<KeyAction> action;
    } cases[] = {
        {0, KeyAction::Press},     // A
        {1, KeyAction::Back},      // B
        {2, std::nullopt},         // X
        {3, std::nullopt},         // Y
        {4, KeyAction::Previous},  // left shoulder
        {5, KeyAction::Next},      // right shoulder
        {6, std::nullopt},         // left trigger
        {7, std::nullopt},         // right trigger
        {8, std::nullopt},         // select
        {9, std::nullopt},         // start
        {10, std::nullopt},        // left stick pressed
        {11, std::nullopt},        // right stick pressed
        {12, KeyAction::Up},       // d-pad
        {13, KeyAction::Down},    {14, KeyAction::Left},
        {15, KeyAction::Right},   {16, std::nullopt},  // home
        {17, std::nullopt},                            // past the standard buttons
        {-1, std::nullopt},       {31, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<engine::PadButton> button = engine::StandardPadButton(c.index);
        // An index outside the standard range gives no button at all, while one inside it may be a
        // button without an action, such as 16. The next check expects no action for both, so this
        // one tells them apart.
        ASSERT_EQ(button.has_value(), c.index >= 0 && c.index < engine::kStandardPadButtons)
            << c.index;
        EXPECT_EQ(button ? engine::KeyActionOfPadButton(*button) : std::nullopt, c.action)
            << "button " << c.index;
    }
}

constexpr std::uint32_t Bit(int index) {
    // The shift is done on an unsigned 32-bit value, so Bit(31) is well defined. An index must lie
    // in 0 to 31.
    return std::uint32_t{1} << index;
}

// The axes come first here and the held bits last, as most stick cases hold no button; the reading
// itself stores the bits first.
PadReading Stick(float x, float y, std::uint32_t held = 0) {
    return {held, x, y};
}

TEST(Gamepad, EdgesOfButtonsAndStickAreActionsOnce) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        PadReading reading;
        Actions actions;
    };
    // The stick has two thresholds. A push counts from 0.5, and the direction then stays held
    // until the stick falls back near the centre: after 0.6, a reading of 0.31 still holds it, so
    // the next 0.6 gives nothing, whereas 0.29 releases it and the next 0.6 gives Right again. A
    // change of direction needs no release: from (0.9, 0) to (0.1, -0.9) gives Up at once. Within
    // one reading, button actions come in index order and before the stick's.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a button held over frames presses once",
         {{{Bit(0)}, {KeyAction::Press}}, {{Bit(0)}, {}}, {{Bit(0)}, {}}, {{}, {}}}},
        {"let go and pressed again presses again",
         {{{Bit(1)}, {KeyAction::Back}}, {{}, {}}, {{Bit(1)}, {KeyAction::Back}}}},
        {"two buttons in one frame, in button order",
         {{{Bit(15) | Bit(0)}, {KeyAction::Press, KeyAction::Right}}}},
        {"a second button while the first is held",
         {{{Bit(12)}, {KeyAction::Up}}, {{Bit(12) | Bit(5)}, {KeyAction::Next}}}},
        {"buttons without an action give none", {{{Bit(2) | Bit(3) | Bit(9) | Bit(16)}, {}}}},
        {"bits past the standard buttons are no buttons", {{{Bit(17) | Bit(31)}, {}}}},
        {"the stick pushed right and held moves once",
         {{Stick(0.2F, 0.0F), {}},
          {Stick(0.6F, 0.0F), {KeyAction::Right}},
          {Stick(1.0F, 0.1F), {}},
          {Stick(0.9F, 0.0F), {}}}},
        {"each direction of the stick, y growing downwards",
         {{Stick(-0.7F, 0.0F), {KeyAction::Left}},
          {Stick(0.0F, 0.0F), {}},
          {Stick(0.0F, -0.7F), {KeyAction::Up}},
          {Stick(0.0F, 0.0F), {}},
          {Stick(0.0F, 0.7F), {KeyAction::Down}}}},
        {"exactly half-way counts", {{Stick(0.5F, 0.0F), {KeyAction::Right}}}},
        {"resting about half-way does not flicker",
         {{Stick(0.6F, 0.0F), {KeyAction::Right}},
          {Stick(0.45F, 0.0F), {}},
          {Stick(0.55F, 0.0F), {}},
          {Stick(0.31F, 0.0F), {}},
          {Stick(0.6F, 0.0F), {}}}},
        {"let back near the centre, a push counts again",
         {{Stick(0.6F, 0.0F), {KeyAction::Right}},
          {Stick(0.29F, 0.0F), {}},
          {Stick(0.6F, 0.0F), {KeyAction::Right}}}},
        {"swung from right to up without resting",
         {{Stick(0.9F, 0.0F), {KeyAction::Right}}, {Stick(0.1F, -0.9F), {KeyAction::Up}}}},
        {"along a diagonal the larger axis wins",
         {{Stick(0.6F, -0.8F), {KeyAction::Up}},
          {Stick(0.0F, 0.0F), {}},
          {Stick(-0.8F, 0.6F), {KeyAction::Left}}}},
        {"a stick short of half-way moves nothing", {{Stick(0.49F, -0.49F), {}}}},
        {"a stick that reads NaN is at the centre",
         {{Stick(0.8F, 0.0F), {KeyAction::Right}},
          {Stick(nan, nan), {}},
          {Stick(0.8F, nan), {KeyAction::Right}}}},
        {"a button and the stick in one frame",
         {{Stick(0.0F, 0.8F, Bit(0)), {KeyAction::Press, KeyAction::Down}}}},
        {"a pad that went away and came back with A held presses again",
         {{{Bit(0)}, {KeyAction::Press}}, {{}, {}}, {{Bit(0)}, {KeyAction::Press}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new detector for each case, so no button or direction stays held from the case before.
        engine::PadEdges edges;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Made anew for each reading, so an action repeated by a held button would show up as
            // an extra one.
            engine::KeyActions actions;
            edges.Read(c.steps[i].reading, actions);
            EXPECT_EQ(Actions(actions.All().begin(), actions.All().end()), c.steps[i].actions)
                << "reading " << i;
        }
    }
}

}  // namespace
