// Helpers for sessions that save, kill and continue a game: a folder for the preference file,
// the stored game in progress, a fitting move, and the parts of a snapshot a continued game
// must give back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SimDriver.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/save/SaveManager.hpp"
#include "game/save/SavedGame.hpp"
#include "tests/support/TempFolder.hpp"

namespace continue_driver {

using namespace sim_driver;
namespace fs = std::filesystem;

// A fresh folder per test for the preference file.
class PrefsFolder {
public:
    explicit PrefsFolder(const std::string& tag) : folder_(tag) {}

    fs::path File() const { return folder_.Path() / "prefs.json"; }
    sim::SimOptions Options(unsigned seed = 7) const {
        sim::SimOptions options = Sim::Options();
        options.seed = seed;
        options.prefsFile = File();
        return options;
    }
    std::string Text() const {
        std::ifstream in(File());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::trunc) << text; }

private:
    testing_support::TempFolder folder_;
};

// The game in progress as the session's store holds it, read without the checks of the menu.
inline std::optional<game::SavedGame> Stored(Sim& sim) {
    const engine::Engine::CurrentScope scope(sim.session.Engine());
    const std::optional<std::string> text =
        sim.session.Engine().Prefs().GetString(game::SaveManager::KEY_GAMEINPROGRESS);
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    std::optional<game::SavedGame> game = game::ReadSavedGame(*text, error);
    EXPECT_TRUE(game.has_value()) << error;
    return game;
}

// The first tray slot and field cell where that slot's piece fits.
inline std::optional<std::pair<int, int>> FittingMove(Sim& sim) {
    const auto* field = sim.Find<game::StagePanel>();
    const auto* tray = sim.Find<game::SelectPanelSpace>();
    for (int slot = 0; slot < game::SelectPanelSpace::SlotCount; ++slot) {
        const auto& piece = tray->GetSelectPanels()[static_cast<std::size_t>(slot)]->panelContent;
        for (int cell = 0; cell < game::GameDefines::FieldSize; ++cell) {
            if (game::FieldRules::CanPlace(field->fieldPanels, cell, piece)) {
                return std::pair{slot, cell};
            }
        }
    }
    return std::nullopt;
}

// Drops the first fitting piece; false when none fits.
inline bool DropFitting(Sim& sim) {
    const auto move = FittingMove(sim);
    if (!move) {
        return false;
    }
    sim.Run("drag " + std::to_string(move->first) + " " + std::to_string(move->second));
    return true;
}

// What a continued game must show again: the field, the tray and its orientations, the score.
inline json Board(const json& state) {
    return {{"field", state["field"]},
            {"tray", state["tray"]},
            {"trayTypes", state["trayTypes"]},
            {"score", state["score"]}};
}

// The board for the last drop of a game, keeping the stage's fixed cells: every other cell
// coloured without a line, except a row of three empty cells for the bar in slot 0. Dropped
// with `drag 0 7`, the bar completes one diagonal of three; afterwards only the three cleared
// cells are empty, on a diagonal where no bar fits: 3 points and a stalemate.
inline void ArrangeLastDrop(Sim& sim) {
    game::StagePanel::Field field = sim.Find<game::StagePanel>()->fieldPanels;
    for (int cell = 0; cell < game::GameDefines::FieldSize; ++cell) {
        auto& value = field[static_cast<std::size_t>(cell)];
        if (value != PANEL_TYPE::_CANTDELETE) {
            // Colours repeat every other cell across and step on down and along both diagonals.
            value = static_cast<PANEL_TYPE>((cell / 6 + 2 * (cell % 6)) % 4);
        }
    }
    for (const std::size_t cell : {0U, 6U, 7U, 8U, 14U}) {
        ASSERT_NE(field[cell], PANEL_TYPE::_CANTDELETE) << "the stage fixes cell " << cell;
    }
    field[0] = PANEL_TYPE::_2;
    field[6] = field[7] = field[8] = PANEL_TYPE::_BLANK;
    sim.Arrange(0, Bar(PANEL_TYPE::_0, PANEL_TYPE::_2, PANEL_TYPE::_0), field);
}
inline constexpr int kLastDropPoints = 3;

// Lines of the debug log at warning level since the last look.
inline std::vector<std::string> Warnings(Sim& sim) {
    std::vector<std::string> warnings;
    for (const json& line : sim.Run("log")) {
        if (line["level"] == "warning") {
            warnings.push_back(line["text"].get<std::string>());
        }
    }
    return warnings;
}

inline bool HasButton(const json& state, const char* name) {
    for (const json& button : state["buttons"]) {
        if (button == name) {
            return true;
        }
    }
    return false;
}

}  // namespace continue_driver
