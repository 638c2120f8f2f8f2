// A UI text: a string drawn in its rect node with the packaged font. Lines break at "\n".
#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

class Text : public ComponentOf<Text, Graphic> {
public:
    enum class Align { Left, Center, Right };

    Text() { raycastTarget = false; }
    explicit Text(std::string initial, float size = 64.0F) : Text() {
        text = std::move(initial);
        fontSize = size;
    }

    std::string text;
    // Height of a line in canvas units.
    float fontSize = 64.0F;
    Align alignment = Align::Center;
};

}  // namespace engine
