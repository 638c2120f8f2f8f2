// Every picture of the game, drawn from shapes, with the resource path it is packaged under.
#pragma once

#include <string_view>
#include <vector>

#include "engine/io/Texture.hpp"

namespace art {

struct Picture {
    std::string_view path;  // resource path without the ".png"
    engine::Texture (*draw)();
};

// In the order they are written; the paths are unique.
const std::vector<Picture>& AllPictures();

}  // namespace art
