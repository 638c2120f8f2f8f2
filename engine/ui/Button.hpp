// A button: a press and a release inside the same shown button call its handler, in the release
// frame. The UI system finds buttons through the hit test: the button of a hit element is the
// first one on that element or its parents.
#pragma once

#include <functional>

#include "engine/core/Component.hpp"

namespace engine {

class Button : public ComponentOf<Button> {
public:
    Button() = default;
    explicit Button(std::function<void()> handler) : onClick(std::move(handler)) {}

    std::function<void()> onClick;
    bool interactable = true;
    // The button that backs out of its screen (a Menu, an advert's close): the one Escape or a
    // gamepad's B presses while it is shown.
    bool backsOut = false;

    bool CanBePressed() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace engine
