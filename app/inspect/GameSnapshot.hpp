// What tools outside the game read of it: the state snapshot as one JSON line, and where a named
// object sits on the screen. Shared by the headless runner and the web page, so both report the
// same thing; nothing here needs a window.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace inspect {

// The snapshot; what the back-end and the SDKs know comes through the engine's inspection.
std::string StateJson(engine::Engine& engine);
// The shown buttons that a tap at their centre reaches, topmost first (the snapshot's
// `buttons`).
std::vector<std::string> ReachableButtons(engine::Engine& engine);

// The topmost shown object of that name (the last one the UI draws), or null.
const engine::GameObject* TopmostShown(engine::Engine& engine, std::string_view name);
// Centre of the object's screen rectangle in screen pixels, origin bottom-left; none when it has
// no rectangle on screen.
std::optional<engine::Vec2> CentreOf(engine::Engine& engine, const engine::GameObject& object);
// Both at once: the centre of the topmost shown object of that name.
std::optional<engine::Vec2> Locate(engine::Engine& engine, std::string_view name);
// Locate as JSON: {"x":X,"y":Y} or null.
std::string LocateJson(engine::Engine& engine, std::string_view name);
// The screen rectangle of the topmost shown object of that name (screen pixels, origin
// bottom-left: x and y its lower-left corner), the one Locate takes the centre of.
std::optional<engine::Rect> RectOf(engine::Engine& engine, std::string_view name);
// RectOf as JSON: {"x":X,"y":Y,"width":W,"height":H} or null.
std::string RectJson(engine::Engine& engine, std::string_view name);

}  // namespace inspect
