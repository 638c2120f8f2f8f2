// Finding a named object on the screen, as a tap by name and puzzle.locate() do.
#include <nlohmann/json.hpp>

#include "app/inspect/GameSnapshot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace inspect {

const engine::GameObject* TopmostShown(engine::Engine& engine, std::string_view name) {
    const engine::GameObject* found = nullptr;
    for (engine::Canvas* canvas : engine.Ui().CanvasesInDrawOrder()) {
        engine::UiSystem::VisitInDrawOrder(
            *canvas, [&](engine::GameObject& object, const engine::UiSystem::Placement&) {
                if (object.Name() == name) {
                    found = &object;
                }
            });
    }
    return found;
}

std::optional<engine::Vec2> CentreOf(engine::Engine& engine, const engine::GameObject& object) {
    const auto rect = engine.Ui().ScreenRect(object);
    if (!rect) {
        return std::nullopt;
    }
    return engine::Vec2{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
}

std::optional<engine::Vec2> Locate(engine::Engine& engine, std::string_view name) {
    const engine::GameObject* object = TopmostShown(engine, name);
    return object == nullptr ? std::nullopt : CentreOf(engine, *object);
}

std::string LocateJson(engine::Engine& engine, std::string_view name) {
    const auto centre = Locate(engine, name);
    if (!centre) {
        return "null";
    }
    return nlohmann::json{{"x", centre->x}, {"y", centre->y}}.dump();
}

std::optional<engine::Rect> RectOf(engine::Engine& engine, std::string_view name) {
    const engine::GameObject* object = TopmostShown(engine, name);
    if (object == nullptr) {
        return std::nullopt;
    }
    return engine.Ui().ScreenRect(*object);
}

std::string RectJson(engine::Engine& engine, std::string_view name) {
    const auto rect = RectOf(engine, name);
    if (!rect) {
        return "null";
    }
    return nlohmann::json{
        {"x", rect->x}, {"y", rect->y}, {"width", rect->width}, {"height", rect->height}}
        .dump();
}

}  // namespace inspect
