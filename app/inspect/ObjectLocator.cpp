// Finding a named object on the screen, as a tap by name and puzzle.locate() do.
#include "app/inspect/GameSnapshot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/io/Json.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace inspect {
namespace {

// The named numbers as one JSON object, keys in sorted order.
std::string NumbersJson(std::initializer_list<std::pair<const char*, float>> numbers) {
    engine::JsonDocument document;
    engine::Json object(rapidjson::kObjectType);
    for (const auto& [key, value] : numbers) {
        // The keys are kept by pointer, which the literals at the call sites allow; the document
        // serves only as the allocator.
        object.AddMember(rapidjson::StringRef(key), engine::JsonNumber(value),
                         document.GetAllocator());
    }
    return engine::WriteJson(object);
}

}  // namespace

// Each match overwrites the previous one and the walk runs to its end, so of two objects sharing a
// name the one drawn later, in a later canvas or later in the same one, is returned.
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
    // Half the size is added to the lower-left corner: x 100, y 40, width 60 and height 20 give
    // (130, 50).
    return engine::Vec2{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
}

std::optional<engine::Vec2> Locate(engine::Engine& engine, std::string_view name) {
    const engine::GameObject* object = TopmostShown(engine, name);
    // None covers both failures, no object of that name and an object without a rectangle. A lower
    // object of the same name is not tried.
    return object == nullptr ? std::nullopt : CentreOf(engine, *object);
}

std::string LocateJson(engine::Engine& engine, std::string_view name) {
    const auto centre = Locate(engine, name);
    if (!centre) {
        return "null";
    }
    return NumbersJson({{"x", centre->x}, {"y", centre->y}});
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
    // A rectangle with its corner at (100, 40) and a size of 60 by 20 gives those four numbers,
    // where LocateJson gives 130 and 50.
    return NumbersJson(
        {{"x", rect->x}, {"y", rect->y}, {"width", rect->width}, {"height", rect->height}});
}

}  // namespace inspect
