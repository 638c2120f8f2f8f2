// Every picture of the game, drawn from shapes, with the resource path it is loaded by. The
// desktop reads them as the PNGs make_art writes under assets/; the browser build draws them
// at start-up instead of downloading them.
#pragma once

#include <span>

#include "engine/io/ResourceSource.hpp"

namespace game::art {

// Every picture written under assets/, by its file path without ".png"; the paths are unique.
std::span<const engine::DrawnPicture> AllPictures();

// What the browser build draws, by the paths the game loads: the pictures of AllPictures that
// the game shows, except that "BackGround/BackGround" is the small background drawn for the web
// (the one written as "Web/BackGround").
std::span<const engine::DrawnPicture> BrowserPictures();

}  // namespace game::art
