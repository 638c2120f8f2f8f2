// The buttons a player can reach now, as a screen reader or a focus ring needs them: each named
// by its label's text, where it lies and whether it can be pressed, in reading order (rows from
// the top, each from the left). A button counts when a tap at its centre would reach it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace engine {

class UiSystem;

struct ShownButton {
    std::string name;    // the label's text; the object's name where it has none
    std::string object;  // the object's name
    Rect rect;           // screen pixels, origin bottom-left
    bool enabled = true;
    bool backsOut = false;  // see Button::backsOut
    ObjectHandle handle;    // the object itself, which its name need not tell apart

    bool operator==(const ShownButton&) const = default;
};

std::vector<ShownButton> ShownButtons(UiSystem& ui);

}  // namespace engine
