// The soak monkey: each action chosen from what the game shows, as puzzle-sim lines.
#include "soak/SoakMonkey.hpp"

#include <algorithm>
#include <optional>

#include "app/inspect/GameSnapshot.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Keys.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StagePanel.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"

namespace soak {
namespace {

// Slots are numbered from 0, so the names run from "Slot0" to "Slot2" and the same numbers index
// GetSelectPanels.
constexpr int kSlots = 3;
constexpr int kCells = game::GameDefines::FieldSize;

// Builds a pointer line such as "down 540.000000 960.000000"; to_string writes six decimals.
std::string Point(const char* action, engine::Vec2 at) {
    return std::string(action) + " " + std::to_string(at.x) + " " + std::to_string(at.y);
}

// Empty when no object has that name or when it has no rectangle on the screen, so callers use it
// both for the position and as a test that the thing can be pointed at. A rectangle from x 100
// with width 40 gives 120.
std::optional<engine::Vec2> CentreOf(engine::Engine& engine, const std::string& name) {
    const engine::ObjectHandle object = engine.GetWorld().Find(name);
    if (!object) {
        return std::nullopt;
    }
    const auto rect = engine.Ui().ScreenRect(*object);
    if (!rect) {
        return std::nullopt;
    }
    return engine::Vec2{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
}

// Without a GameSequence the answer is AWARE, which Next treats like any other state outside PLAY.
game::GAME_SEQUENCE Sequence(engine::Engine& engine) {
    const auto* sequence = engine.GetWorld().FindComponent<game::GameSequence>();
    return sequence ? sequence->GetSequence() : game::GAME_SEQUENCE::AWARE;
}

// For each slot and cell, whether the slot's piece fits with its centre on that cell.
struct Fits {
    // Each pair is the slot first, then the cell, in the order the "drag" line wants them.
    std::vector<std::pair<int, int>> legal;
    std::vector<std::pair<int, int>> misfit;
};

// Tries each piece on each cell, so a pair lands in exactly one of the two lists and an empty slot
// adds to neither. Both lists stay empty when the board or the slots are missing, so callers must
// test for that before they pick.
Fits FindFits(engine::Engine& engine) {
    Fits fits;
    const auto* field = engine.GetWorld().FindComponent<game::StagePanel>();
    const auto* space = engine.GetWorld().FindComponent<game::SelectPanelSpace>();
    if (field == nullptr || space == nullptr) {
        return fits;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const game::SelectPanel* piece = space->GetSelectPanels()[slot].Get();
        if (piece == nullptr) {
            continue;
        }
        for (int cell = 0; cell < kCells; ++cell) {
            auto& list = field->CanOverwritePanelInfo(cell, piece->GetPanelContent()) ? fits.legal
                                                                                      : fits.misfit;
            list.emplace_back(slot, cell);
        }
    }
    return fits;
}

}  // namespace

// Needs low <= high, so callers picking from a list make sure it isn't empty before passing size()
// - 1. How the distribution draws is left to the standard library, so a seed repeats a session
// only with the same one; a written script doesn't depend on it.
int SoakMonkey::Uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

// True for about the given share of calls, 0.3 meaning 3 in 10. Each call uses up random numbers,
// so adding, removing or reordering a draw changes everything a seed does afterwards.
bool SoakMonkey::Chance(double share) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < share;
}

// Picks the mix of actions by the game's state. A finished game is still in PLAY until its result
// comes, so that case has to be told apart by GetGameEnd inside the PLAY branch.
std::vector<std::string> SoakMonkey::Next(engine::Engine& engine) {
    const auto* puzzle = engine.GetWorld().FindComponent<game::PuzzleBehaviour>();
    if (Sequence(engine) == game::GAME_SEQUENCE::PLAY) {
        if (puzzle != nullptr && puzzle->GetGameEnd()) {
            return BeforeResult(engine);
        }
        return InPlay(engine);
    }
    return Elsewhere(engine);
}

std::vector<std::string> SoakMonkey::InPlay(engine::Engine& engine) {
    // The limits are running totals, so each share is the gap to the one before: 48 legal drags,
    // 12 tap placements, 10 misfit drops, 6 loose carries, 8 button taps, 6 taps elsewhere, 6 runs
    // of keys and 4 waits in 100. Legal moves lead so that games move on.
    const int roll = Uniform(0, 99);
    if (roll < 48) {
        return LegalDrag(engine);
    }
    if (roll < 60) {
        return TapPlace(engine);
    }
    if (roll < 70) {
        return MisfitDrop(engine);
    }
    if (roll < 76) {
        return LooseCarry(engine, Uniform(1, 20));
    }
    if (roll < 84) {
        return TapButton(engine, Chance(0.3));
    }
    if (roll < 90) {
        return TapAnywhere(engine, Chance(0.3));
    }
    if (roll < 96) {
        return Keys(8);
    }
    return Wait(30);
}

// The game has ended and waits a second before its result: the player may still pick up a
// piece, leave for the menu or retry.
std::vector<std::string> SoakMonkey::BeforeResult(engine::Engine& engine) {
    ++tally_.lastSecondActions;
    const int roll = Uniform(0, 99);
    if (roll < 30) {
        return LooseCarry(engine, Uniform(5, 90));
    }
    // When the menu button can't be found, a roll from 30 to 54 falls through to the next test and
    // taps some reachable button instead.
    if (const auto menu = CentreOf(engine, "PlayToMenuButton"); roll < 55 && menu) {
        // Where the button is now: by the time of the tap the result may have covered it.
        ++tally_.buttonTaps;
        ++tally_.buttons["PlayToMenuButton"];
        return {"step " + std::to_string(Uniform(0, 50)), Point("down", *menu), "step",
                Point("up", *menu), "step"};
    }
    if (roll < 80) {
        return TapButton(engine, Chance(0.4));
    }
    if (roll < 90) {
        return Keys(4);
    }
    return Wait(20);
}

std::vector<std::string> SoakMonkey::Elsewhere(engine::Engine& engine) {
    // No pieces are handled here, so half the rolls go to buttons, and the remaining quarter waits
    // up to 60 frames.
    const int roll = Uniform(0, 99);
    if (roll < 50) {
        return TapButton(engine, Chance(0.2));
    }
    if (roll < 62) {
        return TapAnywhere(engine, Chance(0.3));
    }
    if (roll < 75) {
        return Keys(6);
    }
    return Wait(60);
}

std::vector<std::string> SoakMonkey::LegalDrag(engine::Engine& engine) {
    const Fits fits = FindFits(engine);
    // The first link of a chain of fallbacks: with no legal move comes a misfit drop, without that
    // a loose carry, and without a slot to carry from a tap anywhere. Each counts only in the
    // method that finally acts, so the tally shows what was done and not what was rolled.
    if (fits.legal.empty()) {
        return MisfitDrop(engine);
    }
    ++tally_.legalDrags;
    // Draws among pairs, not among slots: a piece that fits on nine cells is picked nine times as
    // often as one that fits on a single cell.
    const auto [slot, cell] =
        fits.legal[static_cast<std::size_t>(Uniform(0, static_cast<int>(fits.legal.size()) - 1))];
    return {"drag " + std::to_string(slot) + " " + std::to_string(cell)};
}

std::vector<std::string> SoakMonkey::MisfitDrop(engine::Engine& engine) {
    const Fits fits = FindFits(engine);
    // Pieces and field can exist without the board having a place on the screen, so the first cell
    // stands in for the whole board here.
    if (fits.misfit.empty() || !CentreOf(engine, "Cell0")) {
        return LooseCarry(engine, Uniform(1, 10));
    }
    ++tally_.misfitDrops;
    const auto [slot, cell] =
        fits.misfit[static_cast<std::size_t>(Uniform(0, static_cast<int>(fits.misfit.size()) - 1))];
    return {"drag " + std::to_string(slot) + " " + std::to_string(cell)};
}

// Taps a piece, now and then another one instead, then a cell where it fits or not, and mostly
// taps that cell again to drop; or leaves the piece picked for what comes next.
std::vector<std::string> SoakMonkey::TapPlace(engine::Engine& engine) {
    const Fits fits = FindFits(engine);
    // The chance is drawn only when there is a legal pair. One time in five a misfit is chosen
    // although a legal move exists.
    const bool legal = !fits.legal.empty() && Chance(0.8);
    const auto& from = legal ? fits.legal : fits.misfit;
    if (from.empty() || !CentreOf(engine, "Cell0")) {
        return TapAnywhere(engine, false);
    }
    ++tally_.tapPlacements;
    const auto [slot, cell] =
        from[static_cast<std::size_t>(Uniform(0, static_cast<int>(from.size()) - 1))];
    const std::string tapCell = "tap Cell" + std::to_string(cell);
    std::vector<std::string> lines;
    // The extra slot is drawn freely, so it may be the same one again or an empty one, which
    // covers picking twice and tapping nothing.
    if (Chance(0.2)) {
        lines.push_back("tap Slot" + std::to_string(Uniform(0, kSlots - 1)));
    }
    lines.push_back("tap Slot" + std::to_string(slot));
    lines.push_back(tapCell);
    // In the other fifth of cases the second tap is left out, and the next action meets whatever
    // state that leaves.
    if (Chance(0.8)) {
        lines.push_back(tapCell);
    }
    return lines;
}

// Picks up a slot's piece, wanders for a while and lets go anywhere on the screen.
std::vector<std::string> SoakMonkey::LooseCarry(engine::Engine& engine, int heldFrames) {
    // The slot isn't checked for a piece, so the press may also land on an empty one.
    const auto from = CentreOf(engine, "Slot" + std::to_string(Uniform(0, kSlots - 1)));
    if (!from) {
        return TapAnywhere(engine, false);
    }
    ++tally_.looseCarries;
    const engine::Vec2i screen = engine.GetScreen().Size();
    // Pixels run from 0 to size - 1, so a width of 1080 gives 0 to 1079. Braces evaluate from left
    // to right, which fixes that x is drawn before y; in a plain function call that order would be
    // open.
    const auto anywhere = [&] {
        return engine::Vec2{static_cast<float>(Uniform(0, screen.x - 1)),
                            static_cast<float>(Uniform(0, screen.y - 1))};
    };
    std::vector<std::string> lines{Point("down", *from), "step"};
    // Each move gets a frame of its own, so the game sees every position. Holding for 20 frames
    // gives 44 lines: two for the press, 40 for the moves and two for the release.
    for (int frame = 0; frame < heldFrames; ++frame) {
        lines.push_back(Point("move", anywhere()));
        lines.push_back("step");
    }
    lines.push_back(Point("up", anywhere()));
    lines.push_back("step");
    return lines;
}

std::vector<std::string> SoakMonkey::TapButton(engine::Engine& engine, bool twice) {
    const std::vector<std::string> buttons = inspect::ReachableButtons(engine);
    // Keeps the wish for a double tap when no button can be reached.
    if (buttons.empty()) {
        return TapAnywhere(engine, twice);
    }
    ++tally_.buttonTaps;
    const std::string& name =
        buttons[static_cast<std::size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))];
    ++tally_.buttons[name];
    if (!twice) {
        // A single tap goes by name, so the runner finds the button when the line runs.
        return {"tap " + name};
    }
    ++tally_.doubleTaps;
    // The second tap goes where the first was: whatever is there now takes it.
    const auto at = CentreOf(engine, name);
    // The centre is needed only for the fixed point of a double tap; without one the button is
    // still tapped once by name.
    if (!at) {
        return {"tap " + name};
    }
    return {Point("down", *at), "step", Point("up", *at), "step",
            Point("down", *at), "step", Point("up", *at), "step"};
}

std::vector<std::string> SoakMonkey::TapAnywhere(engine::Engine& engine, bool twice) {
    ++tally_.looseTaps;
    const engine::Vec2i screen = engine.GetScreen().Size();
    const engine::Vec2 at{static_cast<float>(Uniform(0, screen.x - 1)),
                          static_cast<float>(Uniform(0, screen.y - 1))};
    // The press is held for one to three frames, so both quick and slower taps occur.
    std::vector<std::string> lines{Point("down", at), "step " + std::to_string(Uniform(1, 3)),
                                   Point("up", at), "step"};
    if (twice) {
        ++tally_.doubleTaps;
        // The second press follows one frame after the first release and at the same point, even
        // if the first tap changed what lies there.
        lines.insert(lines.end(), {Point("down", at), "step", Point("up", at), "step"});
    }
    return lines;
}

// A run of keys, each a frame or a few apart; Escape is rarer, as it mostly leaves the screen.
std::vector<std::string> SoakMonkey::Keys(int most) {
    ++tally_.keyRuns;
    std::vector<std::string> lines;
    const int count = Uniform(1, most);
    for (int i = 0; i < count; ++i) {
        // The name is a copy, so it can be swapped below without changing the shared list.
        auto name = engine::kKeyActionNames[static_cast<std::size_t>(
            Uniform(0, static_cast<int>(engine::kKeyActionNames.size()) - 1))];
        // Six in ten of the "back" draws become "next", so with n names "back" comes up in 0.4 / n
        // of the presses.
        if (name == "back" && Chance(0.6)) {
            name = "next";
        }
        // Counted after the swap, so the tally agrees with the keys in the script.
        ++tally_.keys[std::string(name)];
        lines.push_back("key " + std::string(name));
        // A longer pause follows about three keys in ten, so that some presses meet a game that
        // has moved on in between.
        if (Chance(0.3)) {
            lines.push_back("step " + std::to_string(Uniform(1, 20)));
        }
    }
    return lines;
}

// At least one frame passes, so an action made only of waiting still brings the session closer to
// its limit.
std::vector<std::string> SoakMonkey::Wait(int maxFrames) {
    ++tally_.waits;
    return {"step " + std::to_string(Uniform(1, maxFrames))};
}

}  // namespace soak
