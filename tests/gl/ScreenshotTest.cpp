// What a player sees: whole games run through puzzle-sim sessions, drawn with `shot` by the real
// renderer into an offscreen GL context, and the PNGs checked at known places. This is the
// puzzle_screenshot_test program: it needs a GL context, and Mesa's software rasterizer keeps
// allocations the leak checker would report.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "app/sim/SimCommand.hpp"
#include "app/sim/SimSession.hpp"
#include "app/sim/SimShot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/io/ImageCodec.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StagePanel.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/PuzzleInputManager.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameParam.hpp"
#include "support/JsonValue.hpp"

namespace {

using json = testing_support::JsonValue;
using PANEL_TYPE = game::GameDefines::PANEL_TYPE;
using sim_driver::Bar;
using sim_driver::FixedField;

constexpr engine::Vec2i kScreen{540, 960};

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

double Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << std::lround(c.r) << ", " << std::lround(c.g) << ", " << std::lround(c.b)
               << ")";
}

std::optional<engine::Texture> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::DecodeImage(bytes);
}

// A written shot, addressed in screen pixels (origin bottom-left) as the game places things.
class Shot {
public:
    explicit Shot(engine::Texture picture) : picture_(std::move(picture)) {}

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }

    Rgb At(int x, int y) const {
        const auto row = static_cast<std::size_t>(picture_.height - 1 - y);
        const std::size_t at =
            (row * static_cast<std::size_t>(picture_.width) + static_cast<std::size_t>(x)) * 4;
        return {static_cast<double>(picture_.pixels[at]),
                static_cast<double>(picture_.pixels[at + 1]),
                static_cast<double>(picture_.pixels[at + 2])};
    }

    // The mean colour of the middle `share` of a rect (each side).
    Rgb MeanAround(engine::Vec2 centre, engine::Vec2 size, float share) const {
        Rgb sum;
        int count = 0;
        ForEachPixel(centre, size * share, [&](Rgb c) {
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++count;
        });
        return count == 0 ? Rgb{} : Rgb{sum.r / count, sum.g / count, sum.b / count};
    }

    // The cell pictures are a colour with a white sign on it: their colour is the mean of the
    // clearly coloured pixels, whatever share of the sign a sample holds. None when fewer than
    // a fifth of the pixels are coloured (an empty cell, the background).
    std::optional<Rgb> ColourAround(engine::Vec2 centre, engine::Vec2 size) const {
        Rgb sum;
        int coloured = 0;
        int all = 0;
        ForEachPixel(centre, size, [&](Rgb c) {
            ++all;
            if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 70.0) {
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
                ++coloured;
            }
        });
        if (coloured * 5 < all || coloured == 0) {
            return std::nullopt;
        }
        return Rgb{sum.r / coloured, sum.g / coloured, sum.b / coloured};
    }

    // Pixels of a rect that stand out from its background (the per-channel median): what a
    // text lights.
    int CountLit(const engine::Rect& rect) const {
        const engine::Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        const engine::Vec2 size{rect.width, rect.height};
        std::array<std::vector<double>, 3> channels;
        ForEachPixel(centre, size, [&](Rgb c) {
            channels[0].push_back(c.r);
            channels[1].push_back(c.g);
            channels[2].push_back(c.b);
        });
        if (channels[0].empty()) {
            return 0;
        }
        std::array<double, 3> median{};
        for (std::size_t i = 0; i < 3; ++i) {
            auto middle = channels[i].begin() + static_cast<std::ptrdiff_t>(channels[i].size() / 2);
            std::nth_element(channels[i].begin(), middle, channels[i].end());
            median[i] = *middle;
        }
        int lit = 0;
        ForEachPixel(centre, size, [&](Rgb c) {
            lit += Distance(c, {median[0], median[1], median[2]}) > 60.0 ? 1 : 0;
        });
        return lit;
    }

private:
    template <class Visit>
    void ForEachPixel(engine::Vec2 centre, engine::Vec2 size, Visit visit) const {
        const int x0 = std::max(0, static_cast<int>(std::lround(centre.x - size.x / 2)));
        const int x1 = std::min(Width(), static_cast<int>(std::lround(centre.x + size.x / 2)));
        const int y0 = std::max(0, static_cast<int>(std::lround(centre.y - size.y / 2)));
        const int y1 = std::min(Height(), static_cast<int>(std::lround(centre.y + size.y / 2)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                visit(At(x, y));
            }
        }
    }

    engine::Texture picture_;
};

// The colour of a cell value, read from its packaged picture.
Rgb ValueColour(int value) {
    const std::string resource = "PanelImage/_0/_" + std::to_string(value) + ".png";
    const auto picture = ReadPng(std::filesystem::path(PUZZLE_ASSET_DIR) / resource);
    EXPECT_TRUE(picture) << resource;
    if (!picture) {
        return {};
    }
    const engine::Vec2 size{static_cast<float>(picture->width),
                            static_cast<float>(picture->height)};
    const auto colour = Shot(*picture).ColourAround(size * 0.5F, size * 0.8F);
    EXPECT_TRUE(colour) << resource << " has no colour";
    return colour.value_or(Rgb{});
}

// A coloured sample of that value's colour (hue and shade within a small margin).
::testing::AssertionResult ShowsColour(const std::optional<Rgb>& seen, int value) {
    if (!seen) {
        return ::testing::AssertionFailure() << "no colour where colour " << value << " belongs";
    }
    if (Distance(*seen, ValueColour(value)) > 30.0) {
        return ::testing::AssertionFailure() << "seen " << *seen << " where colour " << value << " "
                                             << ValueColour(value) << " belongs";
    }
    return ::testing::AssertionSuccess();
}

std::filesystem::path ShotFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "puzzle-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// A fresh game at a small portrait screen, driven by script lines.
class Screenshot : public ::testing::Test, public sim_driver::Sim {
protected:
    Screenshot() : Sim(ShotOptions(), sim::MakeShooter) {}
    // ::testing::Test has a Run of its own.
    using Sim::Run;

    static sim::SimOptions ShotOptions() {
        sim::SimOptions options = Options();
        options.screen = kScreen;
        return options;
    }

    // `shot` through the script, read back; the PNG stays in the shot folder to be looked at.
    Shot Take(const std::string& name) {
        const std::filesystem::path file = ShotFolder() / (name + ".png");
        std::filesystem::remove(file);
        Run("shot " + file.string());
        auto picture = ReadPng(file);
        EXPECT_TRUE(picture) << file;
        if (!picture) {
            return Shot(engine::Texture{});
        }
        EXPECT_EQ(picture->width, kScreen.x);
        EXPECT_EQ(picture->height, kScreen.y);
        return Shot(std::move(*picture));
    }

    // The first shown object of that name (hidden ones too when asked); none fails the test.
    engine::GameObject* Object(const std::string& name, bool includeHidden = false) {
        engine::GameObject* object = session.Engine().GetWorld().Find(name, includeHidden).Get();
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    engine::Rect RectOf(const std::string& name) {
        const engine::GameObject* object = Object(name);
        const auto rect = object ? session.Engine().Ui().ScreenRect(*object) : std::nullopt;
        EXPECT_TRUE(rect) << name;
        return rect.value_or(engine::Rect{});
    }

    static engine::Vec2 Centre(const engine::Rect& rect) {
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    // Every field cell shows its value: coloured cells their picture's colour, empty cells no
    // colour at all. Fixed cells show no picture and are skipped.
    void ExpectFieldShows(const Shot& shot, const json& field) {
        for (int i = 0; i < 36; ++i) {
            const int value = field[static_cast<std::size_t>(i)].get<int>();
            const engine::Rect cell = RectOf("Cell" + std::to_string(i));
            const auto seen =
                shot.ColourAround(Centre(cell), {cell.width * 0.6F, cell.height * 0.6F});
            SCOPED_TRACE("cell " + std::to_string(i) + " holds " + std::to_string(value));
            if (value <= 3) {
                EXPECT_TRUE(ShowsColour(seen, value));
            } else if (value == static_cast<int>(PANEL_TYPE::_BLANK)) {
                EXPECT_FALSE(seen) << "an empty cell shows a colour " << *seen;
            }
        }
    }

    // A shown text lights pixels inside its rect.
    void ExpectTextShown(const Shot& shot, const std::string& name, int minimum = 40) {
        const engine::GameObject* object = Object(name);
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        ASSERT_NE(text, nullptr) << name;
        EXPECT_GE(shot.CountLit(RectOf(name)), minimum)
            << name << " \"" << text->text << "\" is not seen in its rect";
    }

    // StartPlay, checked: the tests below start from PLAY.
    void IntoPlay(const char* button) {
        StartPlay(button);
        ASSERT_EQ(State()["sequence"], "PLAY");
    }

    // Fixed cells everywhere but a gap at 7-9, with a colour at 6 and 10: the bar of that colour
    // in slot 0 makes a run of five when dropped on 8.
    void ArrangeRunOfFive() {
        game::StagePanel::Field field = FixedField();
        field[6] = field[10] = PANEL_TYPE::_2;
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
    }
};

TEST_F(Screenshot, TheMenuOverTheDemonstrationShowsItsTextsButtonsAndTheDemoField) {
    Run("step");
    Run("wait 2.5");  // the demonstration has made its first drop
    const json state = State();
    ASSERT_EQ(state["sequence"], "AWARE");
    ASSERT_EQ(state["field"][8], 1);
    const Shot shot = Take("menu");

    ExpectFieldShows(shot, state["field"]);
    for (const char* text :
         {"TitleText", "LevelText", "StageModeButtonText", "EndlessModeButtonText"}) {
        ExpectTextShown(shot, text);
    }
    // The buttons wear their own colours around their labels.
    const Rgb stage = shot.MeanAround(Centre(RectOf("StageModeButton")),
                                      {RectOf("StageModeButton").width, 8.0F}, 0.95F);
    const Rgb endless = shot.MeanAround(Centre(RectOf("EndlessModeButton")),
                                        {RectOf("EndlessModeButton").width, 8.0F}, 0.95F);
    EXPECT_GT(Distance(stage, endless), 60.0) << stage << " vs " << endless;

    // The lit pixels are the title's own: hidden, they are gone.
    engine::GameObject* titleObject = Object("TitleText");
    ASSERT_NE(titleObject, nullptr);
    auto& title = *titleObject->GetComponent<engine::Text>();
    title.SetEnabled(false);
    const Shot hidden = Take("menu-without-title");
    EXPECT_LT(hidden.CountLit(RectOf("TitleText")), shot.CountLit(RectOf("TitleText")) / 10);
}

TEST_F(Screenshot, ACarriedPieceFloatsAboveThePointerAsItsPreviewOrAsItself) {
    IntoPlay("StageModeButton");
    json state = State();
    const bool upright = state["trayTypes"][0] == "VERTICAL";
    // Cell 13's column and row are empty on the first stage, and it is no corner.
    const int target = 13;
    const int step = upright ? 6 : 1;
    const std::array<int, 3> fieldCells = {target, target - step, target + step};
    const std::array<int, 3> pieceCells = upright ? std::array{4, 1, 7} : std::array{4, 3, 5};
    for (const int cell : fieldCells) {
        ASSERT_EQ(state["field"][static_cast<std::size_t>(cell)],
                  static_cast<int>(PANEL_TYPE::_BLANK));
    }
    const json piece = state["tray"][0];

    // Down on the slot, then the pointer as far below the target cell as a finger's piece
    // floats above it.
    const engine::Vec2 slot = Centre(RectOf("Slot0"));
    const engine::Rect cellRect = RectOf("Cell" + std::to_string(target));
    const auto* input = session.Engine().GetWorld().FindComponent<game::PuzzleInputManager>();
    ASSERT_NE(input, nullptr);
    const float lift = input->Lift(engine::PointerKind::Finger);
    EXPECT_GE(lift, 1.5F * cellRect.height) << "an upright bar at the field's size stays above";
    const auto moveTo = [&](engine::Vec2 at) {
        Run("move " + std::to_string(at.x) + " " + std::to_string(at.y));
        Run("step 2");
    };
    const engine::Vec2 pointer{Centre(cellRect).x, Centre(cellRect).y - lift};
    Run("down " + std::to_string(slot.x) + " " + std::to_string(slot.y));
    Run("step");
    moveTo(pointer);
    ASSERT_TRUE(State()["holding"]);
    const Shot preview = Take("carried-preview");

    // Over a cell it fits, the preview on the field stands in for the piece: a ghost of the
    // piece's colours on the cells above the pointer, half way between each colour and an empty
    // cell (unlike a placed cell), none at or below the pointer, none in the slot. A cell the drop
    // would clear is highlighted instead.
    const engine::Vec2 cellSize{cellRect.width * 0.6F, cellRect.height * 0.6F};
    const game::StagePanel& field = *session.Engine().GetWorld().FindComponent<game::StagePanel>();
    const auto expectOnField = [&](const Shot& shot, bool shown) {
        // Cell 35 is empty on the first stage and far from the target.
        ASSERT_EQ(State()["field"][35], static_cast<int>(PANEL_TYPE::_BLANK));
        const Rgb empty = shot.MeanAround(Centre(RectOf("Cell35")), cellSize, 1.0F);
        for (std::size_t i = 0; i < 3; ++i) {
            const int value = piece[static_cast<std::size_t>(pieceCells[i])].get<int>();
            const engine::Vec2 at = Centre(RectOf("Cell" + std::to_string(fieldCells[i])));
            const auto seen = shot.ColourAround(at, cellSize);
            SCOPED_TRACE("piece cell " + std::to_string(pieceCells[i]) + " over field cell " +
                         std::to_string(fieldCells[i]));
            const bool highlighted =
                field.highlightImageArray[static_cast<std::size_t>(fieldCells[i])]->Enabled();
            if (shown && highlighted) {
                EXPECT_GT(shot.MeanAround(at, cellSize, 1.0F).r, empty.r + 60.0)
                    << "a highlighted cell is lit";
            } else if (shown) {
                ASSERT_TRUE(seen) << "no ghost";
                const Rgb placed = ValueColour(value);
                const Rgb ghost{(placed.r + empty.r) * 0.5, (placed.g + empty.g) * 0.5,
                                (placed.b + empty.b) * 0.5};
                EXPECT_LT(Distance(*seen, ghost), 20.0) << *seen << " for a ghost of " << ghost;
                EXPECT_GT(Distance(*seen, placed), 30.0) << "looks placed";
            } else {
                EXPECT_FALSE(seen) << "field cell " << fieldCells[i] << " shows " << *seen;
            }
        }
    };
    expectOnField(preview, true);
    // Half a cell below the pointer is clear of an upright piece's lowest cell.
    const auto below =
        preview.ColourAround({pointer.x, pointer.y - cellRect.height * 0.5F}, cellSize * 0.5F);
    EXPECT_FALSE(below) << "a colour below the pointer: " << *below;
    EXPECT_FALSE(preview.ColourAround(slot, {cellRect.width * 2.0F, cellRect.height * 2.0F}))
        << "the slot still shows the piece";
    // The colours are the field's preview: redrawn without it, the cells are empty again.
    session.Engine().GetWorld().FindComponent<game::StagePanel>()->UpdatePanelImages();
    expectOnField(Take("carried-preview-undone"), false);

    // Over a corner, where a bar never fits and no fit is within half a cell, the carried piece
    // itself shows, centred as far above the pointer, and the field previews nothing.
    const engine::Rect corner = RectOf("Cell0");
    const engine::Vec2 cornerPointer{Centre(corner).x, Centre(corner).y - lift};
    moveTo(cornerPointer);
    ASSERT_TRUE(State()["holding"]);
    const Shot carried = Take("carried-over-corner");
    engine::GameObject* copies = Object("HoldUICopySpace");
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->Children().size(), 1U);
    const auto copyRect = session.Engine().Ui().ScreenRect(*copies->Children()[0].Get());
    ASSERT_TRUE(copyRect);
    EXPECT_NEAR(Centre(*copyRect).x, cornerPointer.x, 2.0F);
    EXPECT_NEAR(Centre(*copyRect).y, cornerPointer.y + lift, 2.0F);
    EXPECT_TRUE(
        ShowsColour(carried.ColourAround({cornerPointer.x, cornerPointer.y + lift}, cellSize),
                    piece[4].get<int>()))
        << "the carried piece's centre cell";
    // At the field's size, wholly above the fingertip.
    const auto lowest = session.Engine().Ui().ScreenRect(
        *copies->Children()[0]->GetComponent<game::SelectPanel>()->panelImage[7].Object());
    const auto centreCell = session.Engine().Ui().ScreenRect(
        *copies->Children()[0]->GetComponent<game::SelectPanel>()->panelImage[4].Object());
    ASSERT_TRUE(lowest && centreCell);
    EXPECT_NEAR(centreCell->y - lowest->y, cellRect.height, 0.5F) << "cells a field cell apart";
    EXPECT_GT(lowest->y, cornerPointer.y);
    expectOnField(carried, false);
}

TEST_F(Screenshot, AClearFlashesTheClearedCellsAndLeavesThemEmpty) {
    IntoPlay("StageModeButton");
    ArrangeRunOfFive();

    Run("drag 0 8");
    Run("step 3");
    const json during = State();
    ASSERT_GT(during["effects"]["copies"], 0) << during;
    ASSERT_GT(during["effects"]["lines"], 0) << during;
    const Shot flashing = Take("clear-effects");
    ExpectTextShown(flashing, "DeleteScoreText", 20);
    // The line through the run crosses the gaps between its cells.
    const engine::Rect left = RectOf("Cell8");
    const engine::Rect right = RectOf("Cell9");
    const engine::Rect gap{left.x + left.width - 2.0F, left.y + left.height * 0.3F,
                           right.x - (left.x + left.width) + 4.0F, left.height * 0.4F};
    EXPECT_GT(flashing.CountLit(gap), 0) << "no line between cells 8 and 9";
    Run("wait 3");
    const json after = State();
    ASSERT_EQ(after["effects"]["copies"], 0);
    ASSERT_EQ(after["effects"]["lines"], 0);
    const Shot settled = Take("clear-after");

    // Afterwards the run is empty cells; while the effects play, the same cells look otherwise.
    ExpectFieldShows(settled, after["field"]);
    int changed = 0;
    for (int i = 6; i <= 10; ++i) {
        ASSERT_EQ(after["field"][static_cast<std::size_t>(i)],
                  static_cast<int>(PANEL_TYPE::_BLANK));
        const engine::Rect cell = RectOf("Cell" + std::to_string(i));
        const Rgb a = flashing.MeanAround(Centre(cell), {cell.width, cell.height}, 0.6F);
        const Rgb b = settled.MeanAround(Centre(cell), {cell.width, cell.height}, 0.6F);
        changed += Distance(a, b) > 25.0 ? 1 : 0;
    }
    EXPECT_EQ(changed, 5) << "every cleared cell flashes";
}

TEST_F(Screenshot, TheStageResultShowsItsTitleResultAndButton) {
    IntoPlay("StageModeButton");
    ArrangeRunOfFive();
    session.Engine().GetWorld().FindComponent<game::PuzzleBehaviour>()->score = 27;
    Run("drag 0 8");
    Run("wait 1.5");
    const json state = State();
    ASSERT_EQ(state["sequence"], "RESULT");
    ASSERT_EQ(state["texts"]["StageEndTitleText"], "Clear!");
    const Shot shot = Take("result-stage");

    for (const char* text : {"StageEndTitleText", "ResultText", "StageEndButtonText"}) {
        ExpectTextShown(shot, text);
    }
    // The panel covers the board: beside its texts, at mid-height, it is the panel's colour, not
    // the board's.
    const engine::Rect whole = RectOf("ResultPanel");
    engine::Vec2 beside = Centre(whole);
    beside.x -= whole.width * 0.35F;
    const Rgb panel = shot.MeanAround(beside, {40.0F, 8.0F}, 1.0F);
    EXPECT_LT(Distance(panel, {0.08 * 255, 0.09 * 255, 0.16 * 255}), 40.0) << panel;
}

TEST_F(Screenshot, TheEndlessResultShowsGameOverAndTheScore) {
    IntoPlay("EndlessModeButton");
    game::StagePanel::Field full{};
    full.fill(PANEL_TYPE::_CANTDELETE);
    Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), full);
    session.Engine().GetWorld().FindComponent<game::PuzzleBehaviour>()->score = 12;
    Run("drag 0 14");  // no move left: the release ends the game
    Run("wait 1.5");
    const json state = State();
    ASSERT_EQ(state["sequence"], "RESULT");
    ASSERT_EQ(state["mode"], "ENDLESS");
    const Shot shot = Take("result-endless");

    ExpectTextShown(shot, "EndlessTitleText");
    ExpectTextShown(shot, "ResultText");
    // The stage layout's title is hidden in endless mode.
    const engine::GameObject* stageTitle = Object("StageEndTitleText", true);
    ASSERT_NE(stageTitle, nullptr);
    EXPECT_FALSE(stageTitle->ActiveInHierarchy());
}

TEST(ShotCommand, TakesOneFileArgument) {
    const sim::ParsedLine good = sim::ParseCommand("shot out/menu.png  # after the drop");
    ASSERT_TRUE(good.command);
    EXPECT_EQ(std::get<sim::ShotCommand>(*good.command).file, "out/menu.png");
    EXPECT_EQ(sim::ParseCommand("shot").error, "shot takes one argument: the PNG file");
    EXPECT_EQ(sim::ParseCommand("shot a.png b.png").error, "shot takes one argument: the PNG file");
}

}  // namespace
