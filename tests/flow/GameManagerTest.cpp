// A whole game on the built board, frame by frame: the demonstration at start-up, loading,
// count-down, play with its score text, the end of the game and the result screens.
#include "engine/core/Random.hpp"
#include "game/flow/GameManager.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StagePanel.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/flow/AwareSequenceBehaviour.hpp"
#include "game/flow/CountDownSequenceBehaviour.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/flow/PlaySequenceBehaviour.hpp"
#include "game/flow/ResultSequenceBehaviour.hpp"
#include "game/layout/GameScenes.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/save/SaveManager.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/GameParam.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::GAME_MODE;
using game::GAME_SEQUENCE;
using game::GameDefines;
using game::SaveManager;
using PANEL_TYPE = GameDefines::PANEL_TYPE;

// Exact in binary: half a second is four frames, a second eight.
constexpr double kFrame = 0.125;
// Half a second of loading, 0.5 / 0.125. This and the next constant have to change along with the
// frame duration.
constexpr int kLoadingFrames = 4;
// The second between the end of a game and its result. Some tests also use it simply as one second
// of waiting.
constexpr int kGameEndFrames = 8;
// The score text has counted up to a score set this many frames before.
constexpr int kCountFrames = 5;
constexpr float kRaise = 192.0F;  // the carried piece floats a tenth of the screen height up

// One state change with the frame it happened in. Comparing whole lists of these checks order,
// timing and the absence of extra changes together.
struct Entered {
    GAME_SEQUENCE state;
    std::int64_t frame;
    friend bool operator==(const Entered&, const Entered&) = default;
};

// Lets a failed comparison print as state number and frame, for instance 1@9, instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Entered& entered) {
    return out << static_cast<int>(entered.state) << "@" << entered.frame;
}

// What the game's pieces are: the built board and the controller's parts. Read from the built
// scene's own wiring, so that the test follows the scene rather than a copy of it.
struct Board {
    engine::Ref<game::SelectPanelSpace> selectPanelSpace;
    engine::Ref<game::StagePanel> stagePanel;
    engine::Ref<game::PuzzleBehaviour> puzzleBehaviour;
    engine::Ref<engine::Text> scoreText;
    std::array<engine::ObjectHandle, 36> cells;
    std::array<engine::ObjectHandle, 3> slots;
    engine::ObjectHandle holdUICopySpace;
};

// The built "Game" scene, over a "Main" scene that is empty.
struct GameFlow : ::testing::Test {
    // Sets the clock and the seed before anything is built, then runs nine frames, so each test
    // starts in AWARE with the demonstration's first piece already picked up.
    GameFlow() {
        test.platform.SetFrameDuration(kFrame);
        test.engine.Rand().Seed(11);
        test.engine.Scenes().Register("Main", [](engine::World&) {});
        Build(test.World());
        test.Step();  // start-up: AWARE
        // Let the menu scene's first load launch; its launch hides the indicator.
        test.Step(kGameEndFrames);
        // Registered only after start-up, so the list holds just the changes that a test causes.
        // When the callback runs, the sequence already reports the new state.
        Sequence().AddChangeSequenceAction([this] { entered.push_back({State(), Frame()}); });
    }

    // Collects handles from the built scene by following the manager's own references. It is a
    // separate void function because fatal assertions cannot be used in a constructor.
    void Build(engine::World& world) {
        game::BuildGameScene(world);
        auto* manager = world.FindComponent<game::GameManager>();
        ASSERT_NE(manager, nullptr);
        gameManager = manager->RefAs<game::GameManager>();

        const game::AwareSequenceBehaviour& aware = *manager->awareSequenceBehaviour;
        board.selectPanelSpace = aware.selectPanelSpace;
        board.stagePanel = aware.stagePanel;
        board.cells = aware.stagePanelObj;
        board.slots = aware.selectPanelObj;
        board.holdUICopySpace = aware.holdUICopySpace;
        const game::PlaySequenceBehaviour& play = *manager->playSequenceBehaviour;
        board.puzzleBehaviour = play.puzzleBehaviour;
        board.scoreText = play.scoreText;

        // Indexed by state: 0 is shown in AWARE, 1 in LOADING, 2 in COUNTDOWN, 3 in PLAY and 4 in
        // RESULT.
        screens = manager->sequenceUIObj;
        const game::SceneLoader& loader = *manager->sceneLoader;
        loadingUI = loader.SceneLoadingUI;
        progressBarBase = loader.progressBarBase;
        progressBar = loader.progressBar;
        gameStaticUI = manager->multipleSceneManager->gameStaticUI;

        const game::ResultSequenceBehaviour& result = *manager->resultSequenceBehaviour;
        endlessUI = result.endlessModeUIBase;
        stageUI = result.stageUIBase;
        resultText = result.resultText;
        titleText = result.stageEndScreenTitleText;
        buttonText = result.stageEndButtonText;
        // The controller's parts drive the same board.
        EXPECT_EQ(manager->countDownSequenceBehaviour->puzzleBehaviour, board.puzzleBehaviour);
        EXPECT_EQ(result.puzzleBehaviour, board.puzzleBehaviour);
    }

    game::GameManager& Manager() { return *gameManager; }
    game::GameSequence& Sequence() { return *Manager().gameSequence; }
    game::PuzzleBehaviour& Puzzle() { return *board.puzzleBehaviour; }
    game::AwareSequenceBehaviour& Demo() { return *Manager().awareSequenceBehaviour; }
    GAME_SEQUENCE State() { return Sequence().GetSequence(); }
    std::int64_t Frame() { return test.engine.GetTime().FrameCount(); }
    std::string ScoreText() { return board.scoreText->text; }

    // Returns the indices of all active screens, so comparing with a one-element list also proves
    // that the other four are hidden.
    std::vector<int> ShownScreens() {
        std::vector<int> shown;
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (screens[i]->ActiveSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    bool IndicatorShown() { return loadingUI->ActiveSelf(); }
    bool BarShown() { return progressBarBase->ActiveSelf(); }
    bool DemoRunning() { return test.engine.GetScheduler().IsRunning(Demo().autoPlay); }
    // A handle whose object is gone does not count as a copy.
    bool HoldingACopy() {
        for (const engine::ObjectHandle& child : board.holdUICopySpace->Children()) {
            if (child) {
                return true;
            }
        }
        return false;
    }

    // The menu's mode button hands over; the game is in PLAY one frame after the count-down.
    void StartGameFromMenu() {
        // Four frames of loading lead to COUNTDOWN and one more to PLAY. A failing assertion here
        // returns from this helper only, and the test goes on.
        Manager().multipleSceneManager->LaunchInitializeGameFromMenu();
        test.Step(kLoadingFrames + 1);
        ASSERT_EQ(State(), GAME_SEQUENCE::PLAY);
    }
    // What the in-game retry button does.
    void Retry() {
        // Enters LOADING directly, whatever the current state, so it also works as the first start
        // of a game.
        Sequence().SequenceUpdate(GAME_SEQUENCE::LOADING);
        test.Step(kLoadingFrames + 1);
        ASSERT_EQ(State(), GAME_SEQUENCE::PLAY);
    }

    // The images have to be updated after the data, because dropping goes by the drawn cells and
    // would otherwise see the old field.
    void SetField(PANEL_TYPE every) {
        board.stagePanel->fieldPanels.fill(every);
        board.stagePanel->UpdatePanelImages(nullptr);
    }

    // Gives the centre in screen pixels with y upwards. If there is no rectangle the test is
    // marked as failed and carries on with the origin instead of reading an empty optional.
    engine::Vec2 Centre(const engine::GameObject& object) {
        const std::optional<engine::Rect> rect = test.engine.Ui().ScreenRect(object);
        EXPECT_TRUE(rect.has_value());
        return rect ? engine::Vec2{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F}
                    : engine::Vec2{};
    }
    // The pointer that puts the carried piece's point on the centre of field cell idx.
    engine::Vec2 PointerOver(int idx) {
        const engine::Vec2 centre = Centre(*board.cells[static_cast<std::size_t>(idx)]);
        // The piece floats above the pointer, so the pointer has to be 192 pixels below the cell
        // that the piece should land on.
        return {centre.x, centre.y - kRaise};
    }
    // A whole carry: press on the slot, move, release; the drop happens in the last frame.
    void Drag(int slot, engine::Vec2 releaseAt) {
        // Press, move and release each get a frame of their own. The drop happens in the third, so
        // the frame count read right after this call is that of the drop.
        test.platform.PointerDown(Centre(*board.slots[static_cast<std::size_t>(slot)]));
        test.Step();
        test.platform.PointerMove(releaseAt);
        test.Step();
        test.platform.PointerUp(releaseAt);
        test.Step();
    }
    // Nothing fits on a field of fixed cells, so any release ends the game in a stalemate.
    void EndInStalemate() {
        SetField(PANEL_TYPE::_CANTDELETE);
        // The cell is arbitrary, since nothing fits anywhere; it is the release that makes the
        // game notice the stalemate.
        Drag(0, PointerOver(14));
        ASSERT_TRUE(Puzzle().GetStalemate());
    }

    // Declared first and therefore destroyed last, after the references into its world.
    TestEngine test;
    Board board;
    engine::Ref<game::GameManager> gameManager;
    std::array<engine::ObjectHandle, 5> screens;
    engine::ObjectHandle loadingUI;
    engine::ObjectHandle progressBarBase;
    engine::Ref<engine::Image> progressBar;
    engine::ObjectHandle gameStaticUI;
    engine::ObjectHandle endlessUI;
    engine::ObjectHandle stageUI;
    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> buttonText;
    std::vector<Entered> entered;
};

TEST_F(GameFlow, StartsInAwareWithTheDemonstrationOnABlankField) {
    EXPECT_EQ(State(), GAME_SEQUENCE::AWARE);
    // The demonstration runs under the first screen alone.
    EXPECT_EQ(ShownScreens(), std::vector<int>{0});
    EXPECT_TRUE(DemoRunning());
    EXPECT_FALSE(IndicatorShown());
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(board.selectPanelSpace->GetSelectPanels()[static_cast<std::size_t>(slot)]
                      ->GetPanelContent(),
                  game::AwareSequenceBehaviour::tutorialPanelList[static_cast<std::size_t>(slot)]);
    }
    // The first scripted pick-up comes a second after start-up.
    EXPECT_TRUE(HoldingACopy());
}

TEST_F(GameFlow, LaunchRunsLoadingThenCountdownThenPlayFrameByFrame) {
    // The demonstration must be carrying a piece here, or the checks that launching ends it and
    // removes the copy would prove nothing.
    ASSERT_TRUE(HoldingACopy());  // mid-glide
    const std::int64_t start = Frame();
    // The call itself enters LOADING: screen, indicator, empty bar and the stopped demonstration
    // are all checked before the next frame.
    Manager().multipleSceneManager->LaunchInitializeGameFromMenu();

    EXPECT_EQ(State(), GAME_SEQUENCE::LOADING);
    EXPECT_EQ(ShownScreens(), std::vector<int>{1});
    EXPECT_TRUE(IndicatorShown());
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(progressBar->fillAmount, 0.0F);
    EXPECT_FALSE(DemoRunning());
    EXPECT_FALSE(HoldingACopy());
    EXPECT_TRUE(gameStaticUI->ActiveSelf());

    // One frame short of the half second nothing may have changed yet.
    test.Step(kLoadingFrames - 1);
    EXPECT_EQ(State(), GAME_SEQUENCE::LOADING);
    EXPECT_TRUE(IndicatorShown());

    test.Step();
    EXPECT_EQ(State(), GAME_SEQUENCE::COUNTDOWN);
    EXPECT_EQ(ShownScreens(), std::vector<int>{2});
    EXPECT_FALSE(IndicatorShown());
    EXPECT_FALSE(BarShown());
    // With no level saved, the first stage is loaded. Its table may hold more entries than the
    // field has cells, so only the field's size is compared.
    const auto& stage = game::StageTableManager::GetData(0, GAME_MODE::NORMAL).panels;
    ASSERT_GE(stage.size(), board.stagePanel->fieldPanels.size());
    for (std::size_t i = 0; i < board.stagePanel->fieldPanels.size(); ++i) {
        EXPECT_EQ(board.stagePanel->fieldPanels[i], stage[i]) << "cell " << i;
    }
    EXPECT_EQ(Puzzle().GetTargetScore(), 30);

    // The count-down lasts a single frame.
    test.Step();
    EXPECT_EQ(State(), GAME_SEQUENCE::PLAY);
    EXPECT_EQ(ShownScreens(), std::vector<int>{3});
    // The level is stored from zero and shown from one, so level 0 reads lv1.
    EXPECT_EQ(ScoreText(), "lv1\n0/30");

    // Three more seconds without input must not end the game. The exact list below would show any
    // further change.
    test.Step(3 * kGameEndFrames);
    EXPECT_EQ(State(), GAME_SEQUENCE::PLAY);
    EXPECT_EQ(entered, (std::vector<Entered>{{GAME_SEQUENCE::LOADING, start},
                                             {GAME_SEQUENCE::COUNTDOWN, start + kLoadingFrames},
                                             {GAME_SEQUENCE::PLAY, start + kLoadingFrames + 1}}));
}

TEST_F(GameFlow, LoadingAgainWithinHalfASecondRestartsTheWait) {
    const std::int64_t start = Frame();
    Manager().multipleSceneManager->LaunchInitializeGameFromMenu();
    test.Step(2);
    // Two frames into the first wait. The second request is recorded as a state change of its own,
    // although the state is the same.
    Sequence().SequenceUpdate(GAME_SEQUENCE::LOADING);

    // Five frames after the first request, which would have ended its wait after four. Still being
    // in LOADING shows that the earlier wait was dropped.
    test.Step(kLoadingFrames - 1);
    EXPECT_EQ(State(), GAME_SEQUENCE::LOADING);
    EXPECT_TRUE(IndicatorShown());
    // Ten more frames: enough for the restarted wait and the count-down, with time left in which a
    // second run of either would be recorded.
    test.Step(2 + kGameEndFrames);
    EXPECT_EQ(State(), GAME_SEQUENCE::PLAY);
    EXPECT_EQ(entered,
              (std::vector<Entered>{{GAME_SEQUENCE::LOADING, start},
                                    {GAME_SEQUENCE::LOADING, start + 2},
                                    {GAME_SEQUENCE::COUNTDOWN, start + 2 + kLoadingFrames},
                                    {GAME_SEQUENCE::PLAY, start + 2 + kLoadingFrames + 1}}));
}

TEST_F(GameFlow, ADropThatReachesTheTargetClearsTheStageASecondLater) {
    StartGameFromMenu();
    SetField(PANEL_TYPE::_BLANK);
    // The piece is given as three rows of three. Only the middle row is filled, all in one kind,
    // so the cells form a line by themselves.
    board.selectPanelSpace->InitiailzeDesignatedIdx(
        0,
        {PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK, PANEL_TYPE::_0, PANEL_TYPE::_0,
         PANEL_TYPE::_0, PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK});
    // Set directly to three points below the target of 30, so that this one drop reaches it
    // exactly.
    Puzzle().score = 27;
    // The text counts up over several frames, so it needs time to arrive at 27 before it can be
    // compared.
    test.Step(kCountFrames);
    EXPECT_EQ(ScoreText(), "lv1\n27/30");

    // The bar clears itself: three cells, one line, three points.
    Drag(0, PointerOver(14));
    const std::int64_t dropFrame = Frame();
    EXPECT_EQ(Puzzle().GetScore(), 30.0F);
    EXPECT_TRUE(Puzzle().GetScoreReached());
    // The score that ended the game shows once the line has counted up to it (0.4 s: four of
    // these eighth-second frames), and
    // stays through the second before the result.
    constexpr int kCountUpFrames = 4;
    test.Step(kCountUpFrames);
    EXPECT_EQ(ScoreText(), "lv1\n30/30");

    // Together with the count-up this makes seven frames after the drop, the last one still in
    // PLAY.
    test.Step(kGameEndFrames - 1 - kCountUpFrames);
    EXPECT_EQ(State(), GAME_SEQUENCE::PLAY);
    EXPECT_EQ(ScoreText(), "lv1\n30/30");
    // The next level is not saved when the target is reached but only on entering RESULT.
    EXPECT_EQ(SaveManager::LoadLevel(), 0);

    test.Step();
    EXPECT_EQ(State(), GAME_SEQUENCE::RESULT);
    EXPECT_EQ(entered.back(), (Entered{GAME_SEQUENCE::RESULT, dropFrame + kGameEndFrames}));
    EXPECT_EQ(ShownScreens(), std::vector<int>{4});
    EXPECT_TRUE(stageUI->ActiveSelf());
    EXPECT_FALSE(endlessUI->ActiveSelf());
    EXPECT_EQ(titleText->text, "Clear!");
    EXPECT_EQ(buttonText->text, "Next");
    EXPECT_EQ(resultText->text, "Score 30\nTarget 30\nCongratulations!");
    EXPECT_EQ(SaveManager::LoadLevel(), 1);
    // Saving level 1 must not turn the text into lv2 while the finished game is still on show.
    EXPECT_EQ(ScoreText(), "lv1\n30/30") << "the level the game was played at";

    // Every entry into RESULT with the target reached counts a clear.
    Sequence().SequenceUpdate(GAME_SEQUENCE::RESULT);
    EXPECT_EQ(SaveManager::LoadLevel(), 2);
}

TEST_F(GameFlow, AClearWinsOverAStalemateSetByTheSameDrop) {
    StartGameFromMenu();
    // The drop fills the last three free cells without a line; the target was already met.
    SetField(PANEL_TYPE::_CANTDELETE);
    // Three neighbouring cells, with the drop aimed at the middle one, so the piece covers exactly
    // these.
    for (const std::size_t cell : {13U, 14U, 15U}) {
        board.stagePanel->fieldPanels[cell] = PANEL_TYPE::_BLANK;
    }
    board.stagePanel->UpdatePanelImages(nullptr);  // fixed cells are not drawn nor hit
    // Three different kinds in a row, so filling the gap completes no line and leaves no free
    // cell.
    board.selectPanelSpace->InitiailzeDesignatedIdx(
        0,
        {PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK, PANEL_TYPE::_0, PANEL_TYPE::_1,
         PANEL_TYPE::_2, PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK, PANEL_TYPE::_BLANK});
    // The target counts as met even before the drop, which itself clears nothing. The drop is
    // needed to make the game check for its end.
    Puzzle().score = 30;
    Drag(0, PointerOver(14));
    // Both flags must be set by now; with only one of them the result would say nothing about
    // which wins.
    ASSERT_TRUE(Puzzle().GetStalemate());
    ASSERT_TRUE(Puzzle().GetScoreReached());

    test.Step(kGameEndFrames);
    ASSERT_EQ(State(), GAME_SEQUENCE::RESULT);
    EXPECT_EQ(titleText->text, "Clear!");
    EXPECT_EQ(buttonText->text, "Next");
    EXPECT_EQ(resultText->text, "Score 30\nTarget 30\nCongratulations!");
    EXPECT_EQ(SaveManager::LoadLevel(), 1);
}

TEST_F(GameFlow, AStalemateFailsTheStageAndKeepsTheLevel) {
    // Saved before the game starts, because the level is read while loading. Level 2 is displayed
    // as lv3.
    SaveManager::SaveLevel(2);
    StartGameFromMenu();
    EXPECT_EQ(ScoreText(), "lv3\n0/30");
    EndInStalemate();
    // A stalemate waits the same full second as a clear: seven frames still in PLAY, RESULT in the
    // eighth.
    test.Step(kGameEndFrames - 1);
    EXPECT_EQ(State(), GAME_SEQUENCE::PLAY);
    test.Step();
    EXPECT_EQ(State(), GAME_SEQUENCE::RESULT);
    EXPECT_EQ(ShownScreens(), std::vector<int>{4});
    EXPECT_TRUE(stageUI->ActiveSelf());
    EXPECT_FALSE(endlessUI->ActiveSelf());
    EXPECT_EQ(titleText->text, "Fail...");
    EXPECT_EQ(buttonText->text, "Retry");
    EXPECT_EQ(resultText->text, "Score 0\nTarget 30\nStalemate");
    // A failed stage leaves the saved level as it was, so a retry plays the same one.
    EXPECT_EQ(SaveManager::LoadLevel(), 2);

    // A result reached without an end flag (a button cut the game short) rewrites no text.
    Retry();
    // Starting again has reset the end flags, so the next entry into RESULT finds neither a clear
    // nor a stalemate.
    EXPECT_FALSE(Puzzle().GetGameEnd());
    Sequence().SequenceUpdate(GAME_SEQUENCE::RESULT);
    // These are the texts of the earlier failure, left in place because that entry writes nothing.
    EXPECT_EQ(titleText->text, "Fail...");
    EXPECT_EQ(buttonText->text, "Retry");
    EXPECT_EQ(resultText->text, "Score 0\nTarget 30\nStalemate");
    EXPECT_TRUE(stageUI->ActiveSelf());
    EXPECT_FALSE(endlessUI->ActiveSelf());
}

TEST_F(GameFlow, EndlessResultShowsTheScoreAgainstTheHighScore) {
    struct Case {
        // No value means that no high score has been saved yet, which is different from a saved
        // zero.
        std::optional<float> stored;
        int score;
        const char* text;
        float storedAfter;
    };
    // Only a strictly higher score is a new record: 25 against a stored 25 still gets the ordinary
    // text. With nothing stored the old record counts as 0, so a score of 0 does not beat it
    // either.
    const Case cases[] = {
        {std::nullopt, 0, "0 point.\nYour high score\nis\n0 point.", 0.0F},
        {10.0F, 25, "25 point.\n\nHigh score.\nCongratulations!", 25.0F},
        {25.0F, 25, "25 point.\nYour high score\nis\n25 point.", 25.0F},
        {40.0F, 25, "25 point.\nYour high score\nis\n40 point.", 40.0F},
    };
    // Set once before the first start; the mode stays in force through each retry in the loop.
    game::GameParam::SetCurrentGameMode(GAME_MODE::ENDLESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The previous case left its own high score behind, so each case begins by removing it.
        SaveManager::DeleteHighScore();
        if (c.stored) {
            test.engine.Prefs().SetFloat(SaveManager::KEY_HIGHSCORE, *c.stored);
        }
        // The first round starts from AWARE and the later ones from RESULT; entering LOADING works
        // from both.
        Retry();
        // Endless games show the bare score, without a level or a target.
        EXPECT_EQ(ScoreText(), "0");
        Puzzle().score = c.score;
        // Long enough for the text to count up to the new score, which also shows that the score
        // was taken over before the game is ended.
        test.Step(kCountFrames);
        EXPECT_EQ(ScoreText(), std::to_string(c.score));

        EndInStalemate();
        test.Step(kGameEndFrames);
        ASSERT_EQ(State(), GAME_SEQUENCE::RESULT);
        EXPECT_EQ(ShownScreens(), std::vector<int>{4});
        EXPECT_TRUE(endlessUI->ActiveSelf());
        EXPECT_FALSE(stageUI->ActiveSelf());
        EXPECT_EQ(resultText->text, c.text);
        EXPECT_EQ(SaveManager::LoadHighScore(), c.storedAfter);
        // An endless result never advances the stage level, whatever the score.
        EXPECT_EQ(SaveManager::LoadLevel(), 0);
    }
    // Endless results leave the stage texts alone.
    EXPECT_EQ(titleText->text, "");
}

TEST_F(GameFlow, BackToAwareRestartsTheDemonstration) {
    StartGameFromMenu();
    EndInStalemate();
    test.Step(kGameEndFrames);
    ASSERT_EQ(State(), GAME_SEQUENCE::RESULT);
    // Starting the game stopped the demonstration, so if it runs below it must have been started
    // anew.
    ASSERT_FALSE(DemoRunning());

    Sequence().SequenceUpdate(GAME_SEQUENCE::AWARE);
    EXPECT_EQ(ShownScreens(), std::vector<int>{0});
    EXPECT_TRUE(DemoRunning());
    // The stalemate left the field full of fixed cells; going back must clear them for the
    // demonstration.
    EXPECT_EQ(board.stagePanel->fieldPanels, game::BlankField());
    // One second after the return the first scripted piece is picked up again, just as after
    // start-up.
    test.Step(kGameEndFrames);
    EXPECT_TRUE(HoldingACopy());
}

}  // namespace
