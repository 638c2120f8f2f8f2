// Lines through the cleared runs.
#include "game/play/DeleteLine.hpp"

#include <array>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/LineRenderer.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "game/rules/GameDefines.hpp"

namespace game {
namespace {
// Draws a line with a dot at each end between two given points, and removes all the lines
// together. GenerateLineObj adds every line to lineObj; the wait started by
// LaunchLineObjDeleteWait empties that list when the given routine has ended, and
// StopLineObjDeleteWait empties it at once.
constexpr float kLineWidth = 0.25F;
}  // namespace

void DeleteLine::GenerateLineObj(engine::Vec3 startPos, engine::Vec3 endPos) {
    engine::World& world = GetWorld();
    engine::GameObject& line = world.CreateObject("DeleteLine");
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    line.SetParent(deleteLineObjParent, true);

    // The given depth is dropped: the line and its dots are placed at z 0.
    const engine::Vec3 start{startPos.x, startPos.y, 0.0F};
    const engine::Vec3 end{endPos.x, endPos.y, 0.0F};
    renderer.positions = {start, end};

    const std::array<std::pair<const char*, engine::Vec3>, 2> dots{
        {{"DeleteLineStart", start}, {"DeleteLineEnd", end}}};
    for (const auto& [name, position] : dots) {
        engine::GameObject& dot = world.CreateObject(name, line.Handle());
        dot.AddComponent<engine::SpriteRenderer>(softPointSprite);
        dot.SetWorldPosition(position);
        dot.SetLocalScale(GameDefines::XY_0_1_Z_0);
    }

    renderer.startWidth = kLineWidth;
    renderer.endWidth = kLineWidth;
    renderer.material = lineMaterial;
    lineObj.push_back(line.Handle());
}

void DeleteLine::LaunchLineObjDeleteWait(engine::RoutineHandle handle) {
    StartRoutine(LineObjDeleteWait(handle));
}

engine::Routine DeleteLine::LineObjDeleteWait(engine::RoutineHandle handle) {
    co_await handle;
    // Every line goes, also those of a later clear whose own wait is still running.
    DestroyAllLines();
}

void DeleteLine::StopLineObjDeleteWait() {
    // The waits stop first, so that none of them wakes later and removes lines made after this
    // call.
    StopAllRoutines();
    DestroyAllLines();
}

void DeleteLine::DestroyAllLines() {
    // The list is emptied before anything is destroyed, so a wait that ends later finds only the
    // lines made since.
    const std::vector<engine::ObjectHandle> lines = std::exchange(lineObj, {});
    for (const engine::ObjectHandle& line : lines) {
        GetWorld().Destroy(line);
    }
}

}  // namespace game
