// Drives a whole game through the headless runner's session in-process, for tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/sim/SimCommand.hpp"
#include "app/sim/SimSession.hpp"
#include "engine/core/World.hpp"
#include "game/board/StagePanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "support/JsonValue.hpp"

namespace sim_driver {

using json = testing_support::JsonValue;
using PANEL_TYPE = game::GameDefines::PANEL_TYPE;

// A fresh game for each use.
struct Sim {
    explicit Sim(sim::SimOptions options = Options(), sim::ShooterMaker makeShooter = {})
        : session(options, PUZZLE_ASSET_DIR, std::move(makeShooter)) {}

    static sim::SimOptions Options() {
        sim::SimOptions options;
        options.seed = 7;
        return options;
    }

    // Runs one script line; the test fails on a parse or run error.
    json Run(const std::string& line) {
        const sim::ParsedLine parsed = sim::ParseCommand(line);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        if (!parsed.command) {
            return nullptr;
        }
        const auto result = session.Run(*parsed.command);
        EXPECT_TRUE(result.error.empty()) << line << ": " << result.error;
        return result.output.empty() ? json() : json::parse(result.output.back());
    }
    json State() { return Run("state"); }

    // Puts a piece into a tray slot and a layout into the field, as a stage might hold them.
    void Arrange(int slot, game::GameDefines::SelectPanels piece,
                 const game::StagePanel::Field& field) {
        Find<game::SelectPanelSpace>()->InitiailzeDesignatedIdx(slot, piece);
        auto* stage = Find<game::StagePanel>();
        stage->fieldPanels = field;
        stage->UpdatePanelImages();
    }

    void StartGame(const char* button) {
        Run("step 5");  // the menu is up
        Run(std::string("tap ") + button);
    }
    // StartGame, then on through the count-down into play.
    void StartPlay(const char* button) {
        StartGame(button);
        Run("wait 0.5");
        Run("step");
    }

    // Lets the screen a result's button asked for come up, closing the interstitial if one came
    // up before it.
    void CloseAdvertAndWait() {
        Run("wait 3");
        if (State()["ads"]["overlay"] != "none") {
            Run("tap AdCloseButton");
            Run("wait 1");
        }
    }

    template <class T>
    T* Find() {
        return session.Engine().GetWorld().FindComponent<T>();
    }

    sim::SimSession session;
};

// A session on a back-end that keeps the page's accessible layer, as the browser's does.
inline Sim WithLayer(engine::Vec2i screen = {1080, 1920}) {
    sim::SimOptions options = Sim::Options();
    options.accessibleLayer = true;
    options.screen = screen;
    return Sim(options);
}

inline game::GameDefines::SelectPanels Bar(PANEL_TYPE left, PANEL_TYPE centre, PANEL_TYPE right) {
    game::GameDefines::SelectPanels piece{};
    piece.fill(PANEL_TYPE::_BLANK);
    piece[3] = left;
    piece[4] = centre;
    piece[5] = right;
    return piece;
}

// A field of fixed cells with the given cells set.
inline game::StagePanel::Field FixedField() {
    game::StagePanel::Field field{};
    field.fill(PANEL_TYPE::_CANTDELETE);
    return field;
}

}  // namespace sim_driver
