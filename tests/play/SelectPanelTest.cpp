// The tray: random bars with the redraw rule, the orientation balance of refills, shuffles,
// explicit contents, hiding and showing a piece, and finding the slot under a screen point.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/io/Texture.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/board/PanelPictures.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/SelectPanelType.hpp"
#include "game/rules/TrayDraw.hpp"
#include "support/MainCanvas.hpp"
#include "support/PackagedPictures.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::GameDefines;
using game::SELECT_PANEL_TYPE;
using game::SelectPanel;
using PANEL_TYPE = GameDefines::PANEL_TYPE;
using Piece = SelectPanel::Piece;
using Type = std::optional<SELECT_PANEL_TYPE>;

// The file's tables and checks use these two short names, so a row such as {H, V} reads as one bar
// lying across and one standing up.
constexpr auto H = SELECT_PANEL_TYPE::HORISONTAL;
constexpr auto V = SELECT_PANEL_TYPE::VERTICAL;
constexpr PANEL_TYPE B = PANEL_TYPE::_BLANK;

// Canvas units; on a 1080 x 1920 screen a canvas unit is one pixel, centre (540, 960).
constexpr float kSlotPitch = 300.0F;
// Slots are narrower than their pitch, which leaves a 20-unit gap between neighbours. The hit test
// aims a point into that gap.
constexpr float kSlotSize = 280.0F;
constexpr float kCellPitch = 90.0F;
// Three cells at this pitch span 260 of the slot's 280 units, so a 10-unit rim of bare background
// runs around the piece.
constexpr float kCellSize = 80.0F;
constexpr float kTrayY = -600.0F;

// Piece cells are numbered row by row from the top left, so the bars are the middle row and the
// middle column. Both contain cell 4, the centre.
std::array<std::size_t, 3> BarCells(SELECT_PANEL_TYPE type) {
    return type == H ? std::array<std::size_t, 3>{3, 4, 5} : std::array<std::size_t, 3>{1, 4, 7};
}

bool OnBar(SELECT_PANEL_TYPE type, std::size_t cell) {
    for (const std::size_t c : BarCells(type)) {
        if (c == cell) {
            return true;
        }
    }
    return false;
}

using testing_support::PackagedPicture;

std::shared_ptr<const engine::Texture> Shown(const engine::Image& image) {
    return testing_support::PictureIn(image.sprite);
}

// Each image shows its cell: enabled with the colour's picture exactly when the cell is not
// blank, otherwise disabled and without a sprite.
void ExpectImagesMatchContent(const SelectPanel& panel) {
    // The ASSERT in this loop ends only this helper, not the calling test, so a missing image also
    // skips the remaining cells of that panel.
    for (std::size_t i = 0; i < panel.panelImage.size(); ++i) {
        const engine::Image* image = panel.panelImage[i].Get();
        ASSERT_NE(image, nullptr);
        const PANEL_TYPE value = panel.panelContent[i];
        SCOPED_TRACE("cell " + std::to_string(i));
        if (value == B) {
            EXPECT_FALSE(image->Enabled());
            EXPECT_EQ(image->sprite, nullptr);
        } else {
            EXPECT_TRUE(image->Enabled());
            EXPECT_EQ(Shown(*image), PackagedPicture(image->GetEngine(), value));
        }
    }
}

// A random piece: a bar of three colours in its orientation, six blank cells around it.
void ExpectGeneratedPiece(const SelectPanel& panel, SELECT_PANEL_TYPE type) {
    // The orientation decides which cells must be coloured, so a wrong one stops the check here
    // instead of reporting a failure for cell after cell.
    ASSERT_EQ(panel.GetThisType(), Type{type});
    for (std::size_t i = 0; i < panel.panelContent.size(); ++i) {
        const PANEL_TYPE value = panel.panelContent[i];
        if (OnBar(type, i)) {
            // Four colours are possible in each bar cell, which gives 4 x 4 x 4 = 64 pieces per
            // orientation.
            EXPECT_LT(GameDefines::Index(value), 4U) << "bar cell " << i;
        } else {
            EXPECT_EQ(value, B) << "cell " << i;
        }
    }
    ExpectImagesMatchContent(panel);
}

// Colours come out in bar order, left to right or top to bottom. Comparing two results is
// therefore sensitive to order: the same three colours rearranged count as a different bar.
std::array<PANEL_TYPE, 3> BarOf(const SelectPanel& panel, SELECT_PANEL_TYPE type) {
    const auto cells = BarCells(type);
    return {panel.panelContent[cells[0]], panel.panelContent[cells[1]],
            panel.panelContent[cells[2]]};
}

// Builds a tray by hand: three slots side by side, each with a background image and a 3 x 3 grid
// of cell images wired to its SelectPanel. No piece is drawn here, so a test starts with slots
// that have no orientation until it calls Initialize, refills one or sets the types itself.
struct TrayTest : ::testing::Test {
    TrayTest() {
        // A fixed seed makes the random pieces the same on every run. Tests that need a particular
        // sequence seed again.
        test.engine.Rand().Seed(1234);
        engine::World& world = test.World();
        engine::Canvas& canvas = testing_support::MakeMainCanvas(world);

        engine::GameObject& tray = world.CreateObject("Tray", canvas.Handle());
        tray.SetLocalPosition({0.0F, kTrayY, 0.0F});
        tray.SetSize({3.0F * kSlotPitch, kSlotSize});
        auto& space = tray.AddComponent<game::SelectPanelSpace>();
        for (std::size_t s = 0; s < 3; ++s) {
            engine::GameObject& slot =
                world.CreateObject("Slot" + std::to_string(s), tray.Handle());
            // Slots 0, 1 and 2 land at x = -300, 0 and 300 relative to the tray's centre.
            slot.SetLocalPosition({(static_cast<float>(s) - 1.0F) * kSlotPitch, 0.0F, 0.0F});
            slot.SetSize({kSlotSize, kSlotSize});
            slot.AddComponent<engine::Image>();  // the slot's background
            auto& panel = slot.AddComponent<SelectPanel>();
            for (std::size_t i = 0; i < 9; ++i) {
                engine::GameObject& cell =
                    world.CreateObject("Panel" + std::to_string(i), slot.Handle());
                const float column = static_cast<float>(i % 3) - 1.0F;
                const float row = static_cast<float>(i / 3) - 1.0F;
                // Row is negated because y grows upwards: cell 0 has column -1 and row -1 and so
                // sits at (-90, 90), the top left.
                cell.SetLocalPosition({column * kCellPitch, -row * kCellPitch, 0.0F});
                cell.SetSize({kCellSize, kCellSize});
                auto& image = cell.AddComponent<engine::Image>();
                image.SetEnabled(false);
                // The image index must equal the content index, since the checks compare
                // panelImage[i] with panelContent[i].
                panel.panelImage[i] = image.RefAs<engine::Image>();
            }
            // Object and component of a slot are stored under the same index. Hit tests answer
            // with the object, while the tests read pieces through the component.
            space.selectPanels[s] = slot.Handle();
            space.panels[s] = panel.RefAs<SelectPanel>();
        }
        tray_ = space.RefAs<game::SelectPanelSpace>();
        trayObject = tray.Handle();
        // One frame runs before any test body, after the whole tree exists, so that screen points
        // can be matched against a laid-out canvas.
        test.Step();
    }

    game::SelectPanelSpace& Tray() { return *tray_; }
    SelectPanel& Panel(std::size_t slot) { return *Tray().panels[slot]; }
    engine::GameObject& SlotObject(std::size_t slot) { return *Tray().selectPanels[slot]; }

    // Changes the orientations only. The cells keep their old piece, so type and contents can
    // disagree until the slot is next filled.
    void SetTypes(Type a, Type b, Type c) {
        Panel(0).thisType = a;
        Panel(1).thisType = b;
        Panel(2).thisType = c;
    }

    // The screen pixel at the centre of piece cell `cell` of slot `slot`.
    static engine::Vec3 CellPoint(std::size_t slot, std::size_t cell) {
        const float column = static_cast<float>(cell % 3) - 1.0F;
        const float row = static_cast<float>(cell / 3) - 1.0F;
        // Mirrors the layout built in the constructor and must change with it. Slot 1, cell 0
        // gives x = 540 + 0 - 90 = 450 and y = 960 - 600 + 90 = 450.
        return {540.0F + (static_cast<float>(slot) - 1.0F) * kSlotPitch + column * kCellPitch,
                960.0F + kTrayY - row * kCellPitch, 0.0F};
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the handle and
    // the reference below point into this engine's world.
    TestEngine test;
    engine::ObjectHandle trayObject;

private:
    engine::Ref<game::SelectPanelSpace> tray_;
};

TEST_F(TrayTest, FirstFillAfterLaunchIsVerticalThenHorisontalThenRandom) {
    std::set<SELECT_PANEL_TYPE> third;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        test.engine.Rand().Seed(seed);
        // Clearing all three types restores the state after launch; otherwise the previous seed's
        // orientations would influence this fill.
        SetTypes(std::nullopt, std::nullopt, std::nullopt);
        Tray().Initialize();
        ExpectGeneratedPiece(Panel(0), V);
        ExpectGeneratedPiece(Panel(1), H);
        ASSERT_TRUE(Panel(2).GetThisType().has_value());
        // The expected type is read from the panel itself, so this checks only that the contents
        // fit whichever orientation was drawn.
        ExpectGeneratedPiece(Panel(2), *Panel(2).GetThisType());
        third.insert(*Panel(2).GetThisType());
    }
    EXPECT_EQ(third.size(), 2U) << "with one of each beside it, the third slot is random";
}

TEST_F(TrayTest, RefillBalancesTheOrientationsOfTheOtherTwoSlots) {
    struct Case {
        const char* name;
        Type other1;
        Type other2;
        std::set<SELECT_PANEL_TYPE> outcomes;
    };
    // A missing orientation counts for neither side. A lone horisontal neighbour therefore calls
    // for a vertical bar and a lone vertical one for a horisontal bar, while two missing ones give
    // vertical.
    const std::array<Case, 6> cases{{
        {"two horisontal", H, H, {V}},
        {"two vertical", V, V, {H}},
        {"one of each", H, V, {H, V}},
        {"horisontal and none", H, std::nullopt, {V}},
        {"vertical and none", std::nullopt, V, {H}},
        {"two none", std::nullopt, std::nullopt, {V}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<SELECT_PANEL_TYPE> seen;
        // The repeats give the random case room to show both orientations, and a fixed case has to
        // hold in every round.
        for (int round = 0; round < 60; ++round) {
            // The refilled slot's own orientation never counts.
            SetTypes(round % 2 == 0 ? Type{H} : Type{V}, c.other1, c.other2);
            Tray().InitiailzeDesignatedIdx(0);
            ASSERT_TRUE(Panel(0).GetThisType().has_value());
            ExpectGeneratedPiece(Panel(0), *Panel(0).GetThisType());
            seen.insert(*Panel(0).GetThisType());
            EXPECT_EQ(Panel(1).GetThisType(), c.other1);
            EXPECT_EQ(Panel(2).GetThisType(), c.other2);
        }
        // Comparing whole sets fails in both directions: when a forbidden orientation turned up
        // and when an allowed one never did.
        EXPECT_EQ(seen, c.outcomes);
    }
}

TEST_F(TrayTest, RefillMayRepeatThePieceJustUsed) {
    // Two horisontal neighbours force a vertical bar in every round, so successive pieces differ
    // in colours alone.
    SetTypes(std::nullopt, H, H);
    int repeats = 0;
    // With 64 equally likely pieces, 600 rounds would give about nine repeats, so seeing none
    // would point to a redraw rule applied to refills.
    for (int round = 0; round < 600; ++round) {
        const Piece before = Panel(0).GetPanelContent();
        Tray().InitiailzeDesignatedIdx(0);
        ExpectGeneratedPiece(Panel(0), V);
        if (Panel(0).GetPanelContent() == before) {
            ++repeats;
        }
    }
    // One in 64 for a piece of the same orientation.
    EXPECT_GT(repeats, 0);
}

// The stage checker plays with the tray functions on a generator of its own: from one seed it
// must meet exactly the pieces the tray component shows.
TEST_F(TrayTest, TrayFunctionsOnTheirOwnGeneratorDrawWhatTheTrayDraws) {
    constexpr std::uint32_t kSeed = 99;
    test.engine.Rand().Seed(kSeed);
    SetTypes(std::nullopt, std::nullopt, std::nullopt);
    // The previous piece is an input to the draw, so the tray has to start from blank contents
    // just as `shown` does below.
    for (std::size_t s = 0; s < 3; ++s) {
        Panel(s).Initialize(SelectPanel::BlankPiece());
    }
    // Each slot occurs, and 1 and 2 also come twice in a row, so a slot is refilled directly over
    // its own fresh piece as well as after changes beside it.
    const std::array<int, 8> refills{0, 1, 2, 1, 1, 0, 2, 2};
    std::array<Piece, 3> shown{};
    std::vector<Piece> seenByTray;
    for (const int slot : refills) {
        Tray().InitiailzeDesignatedIdx(slot);
        // Recorded at once, because a later refill of the same slot overwrites the piece.
        seenByTray.push_back(Panel(static_cast<std::size_t>(slot)).GetPanelContent());
    }
    Tray().ShuffleDesignatedIdx(2);
    seenByTray.push_back(Panel(2).GetPanelContent());

    engine::Random own;
    own.Seed(kSeed);
    game::TraySlotTypes types;
    shown.fill(SelectPanel::BlankPiece());
    std::vector<Piece> seenByFunctions;
    for (const int slot : refills) {
        const auto s = static_cast<std::size_t>(slot);
        // Orientation first, then colours: both take numbers from the same generator, so swapping
        // them would shift the sequence. The result is stored before the next round because later
        // draws read the neighbours' types.
        types[s] = game::DrawRefillType(own, types, slot);
        shown[s] = game::DrawBarPiece(own, *types[s], shown[s], true);
        seenByFunctions.push_back(shown[s]);
    }
    // The last argument is false for a shuffle, which must not repeat the colours, and true for
    // the refills above, which may. Slot 2 was refilled in the loop, so its type holds a value.
    seenByFunctions.push_back(game::DrawBarPiece(own, *types[2], shown[2], false));
    EXPECT_EQ(seenByFunctions, seenByTray);
}

TEST_F(TrayTest, ShuffleKeepsTheOrientationAndNeverRepeatsTheColours) {
    Tray().Initialize();
    for (int round = 0; round < 400; ++round) {
        const std::size_t slot = static_cast<std::size_t>(round % 3);
        const SELECT_PANEL_TYPE type = *Panel(slot).GetThisType();
        // Taken by value before the shuffle, so it still holds the old colours when the two bars
        // are compared.
        const auto before = BarOf(Panel(slot), type);
        Tray().ShuffleDesignatedIdx(static_cast<int>(slot));
        ExpectGeneratedPiece(Panel(slot), type);
        EXPECT_NE(BarOf(Panel(slot), type), before) << "round " << round;
        // Since 7 and 3 share no factor, these refills visit the slots in turn: round 0 refills
        // slot 0, round 7 slot 1, round 14 slot 2. Shuffles thus meet changing orientations in
        // every slot.
        if (round % 7 == 0) {
            Tray().InitiailzeDesignatedIdx(static_cast<int>(slot));  // vary the orientations
        }
    }
}

TEST_F(TrayTest, ShuffleOfASlotWithoutOrientationChangesNothing) {
    const Piece scripted{B, B, B, PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2, B, B, B};
    // Initialize is not called here, so the slot has no orientation, and explicit contents do not
    // supply one even though these cells form a horisontal bar.
    Tray().InitiailzeDesignatedIdx(1, scripted);
    Tray().ShuffleDesignatedIdx(1);
    EXPECT_EQ(Panel(1).GetPanelContent(), scripted);
    EXPECT_EQ(Panel(1).GetThisType(), std::nullopt);
}

TEST_F(TrayTest, ExplicitContentsReplaceThePieceAndKeepTheOrientation) {
    Tray().Initialize();
    ASSERT_EQ(Panel(0).GetThisType(), Type{V});
    // A horizontal bar and a corner cell: the vertical bar's two ends go blank.
    const Piece scripted{
        PANEL_TYPE::_3, B, B, PANEL_TYPE::_1, PANEL_TYPE::_0, PANEL_TYPE::_1, B, B, B};
    Tray().InitiailzeDesignatedIdx(0, scripted);
    EXPECT_EQ(Panel(0).GetPanelContent(), scripted);
    // The orientation is not derived from the cells: it stays vertical although the bar now lies
    // across.
    EXPECT_EQ(Panel(0).GetThisType(), Type{V});
    ExpectImagesMatchContent(Panel(0));

    Panel(0).Initialize(SelectPanel::BlankPiece());
    EXPECT_EQ(Panel(0).GetPanelContent(), SelectPanel::BlankPiece());
    ExpectImagesMatchContent(Panel(0));
}

TEST_F(TrayTest, SettingAPieceFromItsOwnContentsKeepsThem) {
    Tray().Initialize();
    const Piece before = Panel(2).GetPanelContent();
    // The argument comes straight from the panel being set, so a setter that blanked its cells
    // before reading the argument could wipe out its own source.
    Panel(2).SetSelectPanel(Panel(2).GetPanelContent());
    EXPECT_EQ(Panel(2).GetPanelContent(), before);
    ExpectImagesMatchContent(Panel(2));
}

TEST_F(TrayTest, HideThenShowRestoresExactlyTheNonEmptyCells) {
    Tray().Initialize();
    // A diagonal that no random draw produces. It shows that hiding and showing follow the
    // contents cell by cell, not the bar shape, while slots 0 and 1 keep ordinary bars.
    const Piece scripted{PANEL_TYPE::_0, B, B, B, PANEL_TYPE::_3, B, B, B, PANEL_TYPE::_2};
    Tray().InitiailzeDesignatedIdx(2, scripted);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        SelectPanel& panel = Panel(slot);
        panel.HideCurrentImage();
        for (std::size_t i = 0; i < 9; ++i) {
            // Hiding is visible only in the enabled flag; contents and sprites stay. That is why
            // ExpectImagesMatchContent, which wants coloured cells enabled, cannot be used at this
            // point.
            EXPECT_FALSE(panel.panelImage[i]->Enabled()) << i;
            const PANEL_TYPE value = panel.panelContent[i];
            EXPECT_EQ(Shown(*panel.panelImage[i]),
                      value == B ? nullptr : PackagedPicture(test.engine, value))
                << "hiding keeps the sprites, cell " << i;
        }
        panel.ShowCurrentImage();
        for (std::size_t i = 0; i < 9; ++i) {
            if (panel.panelContent[i] == B) {
                // Enabling all nine images would be wrong, because a blank cell has no picture to
                // show.
                EXPECT_FALSE(panel.panelImage[i]->Enabled()) << "empty cell " << i;
            } else {
                EXPECT_TRUE(panel.panelImage[i]->Enabled()) << "coloured cell " << i;
            }
        }
    }
}

TEST_F(TrayTest, HitTestFindsTheSlotUnderAPointAndNothingElsewhere) {
    Tray().Initialize();
    for (std::size_t slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Over a coloured cell image the cell is hit first; the slot below still counts.
        EXPECT_EQ(Tray().GetSelectUIObj(CellPoint(slot, 4)), SlotObject(slot).Handle());
        // Over the background only, in the slot's corner.
        const engine::Vec3 corner = CellPoint(slot, 8);
        // For slot 0, cell 8 is centred on (330, 270), so this point is (375, 225). It lies past
        // the cell's edges at 370 and 230 but inside the slot's at 380 and 220.
        EXPECT_EQ(Tray().GetSelectUIObj({corner.x + 45.0F, corner.y - 45.0F, 0.0F}),
                  SlotObject(slot).Handle());
    }
    const float trayY = 960.0F + kTrayY;
    // Slot 0 begins at x = 100, so 50 misses it.
    EXPECT_FALSE(Tray().GetSelectUIObj({50.0F, trayY, 0.0F})) << "beside the tray";
    // Slot 0 ends at x = 380 and slot 1 begins at 400, so 390 falls in the gap, although it is
    // within the tray's own width.
    EXPECT_FALSE(Tray().GetSelectUIObj({390.0F, trayY, 0.0F})) << "between two slots";
    EXPECT_FALSE(Tray().GetSelectUIObj({540.0F, 1500.0F, 0.0F})) << "far from the tray";

    // An image over the tray that is no slot does not hide the slot below it.
    engine::GameObject& cover = test.World().CreateObject("Cover", trayObject);
    cover.SetSize({3.0F * kSlotPitch, kSlotSize});
    cover.AddComponent<engine::Image>();
    EXPECT_EQ(Tray().GetSelectUIObj(CellPoint(1, 0)), SlotObject(1).Handle());

    // Of two slots under the point, the one found last (the lower one) wins.
    SlotObject(2).SetLocalPosition(SlotObject(1).LocalPosition());
    // The cover is still in place, so the search has to pass over it and over slot 2 before it
    // ends at slot 1.
    EXPECT_EQ(Tray().GetSelectUIObj(CellPoint(1, 4)), SlotObject(1).Handle());
}

TEST_F(TrayTest, RefillByObjectIdTouchesOnlyThatSlot) {
    Tray().Initialize();
    std::array<Piece, 3> contents{};
    std::array<Type, 3> types{};
    // Takes a snapshot of all three slots. It is called again after slot 1 is emptied by hand, so
    // that the later comparisons use the new state.
    const auto remember = [&] {
        for (std::size_t s = 0; s < 3; ++s) {
            contents[s] = Panel(s).GetPanelContent();
            types[s] = Panel(s).GetThisType();
        }
    };

    remember();
    // These ids belong to no slot: the tray itself, a cell inside slot 1, and -1. The cell shows
    // that an id from within a slot does not stand for that slot.
    const std::array<int, 3> foreignIds{trayObject->ObjectId(),
                                        Panel(1).panelImage[4].Object()->ObjectId(), -1};
    for (const int id : foreignIds) {
        Tray().InitializeDesignatedObjectIDPanel(id);
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(Panel(s).GetPanelContent(), contents[s]) << "id " << id << " slot " << s;
            EXPECT_EQ(Panel(s).GetThisType(), types[s]) << "id " << id << " slot " << s;
        }
    }

    // An empty slot 1 shows the refill plainly.
    Panel(1).thisType = std::nullopt;
    // A refill may draw the same piece again, so comparing old with new would prove little.
    // Starting from blank, any generated bar is evidence of the refill.
    Panel(1).Initialize(SelectPanel::BlankPiece());
    remember();
    Tray().InitializeDesignatedObjectIDPanel(SlotObject(1).ObjectId());
    ASSERT_TRUE(Panel(1).GetThisType().has_value());
    ExpectGeneratedPiece(Panel(1), *Panel(1).GetThisType());
    for (const std::size_t s : {std::size_t{0}, std::size_t{2}}) {
        EXPECT_EQ(Panel(s).GetPanelContent(), contents[s]);
        EXPECT_EQ(Panel(s).GetThisType(), types[s]);
    }
}

TEST_F(TrayTest, ACopiedSlotShowsItsPieceWithItsOwnImages) {
    Tray().Initialize();
    const engine::ObjectHandle copy = test.World().Instantiate(SlotObject(0), trayObject);
    ASSERT_TRUE(copy);
    SelectPanel* copied = copy->GetComponent<SelectPanel>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetPanelContent(), Panel(0).GetPanelContent());
    EXPECT_EQ(copied->GetThisType(), Panel(0).GetThisType());
    for (std::size_t i = 0; i < 9; ++i) {
        // The cells are the slot's only children and were created in index order, so child i is
        // cell i. The copy's references must lead to its own children, not to those of the slot it
        // was copied from.
        EXPECT_EQ(copied->panelImage[i].Object(), copy->Children()[i]) << "cell " << i;
    }
    copied->HideCurrentImage();
    // Cell 4 belongs to both bar shapes, so it is coloured whichever orientation was drawn. It
    // would go dark here if the copy still shared the slot's images.
    EXPECT_TRUE(Panel(0).panelImage[4]->Enabled()) << "the slot's own piece stays visible";
}

}  // namespace
