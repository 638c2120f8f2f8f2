// The "Game" scene: the board, the state screens with the result layouts, the game's own
// interface, the loading indicator, and the controllers wired to all of it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/SocialSdkManager.hpp"
#include "game/flow/AwareSequenceBehaviour.hpp"
#include "game/flow/CountDownSequenceBehaviour.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/flow/GameUIManager.hpp"
#include "game/flow/PlaySequenceBehaviour.hpp"
#include "game/flow/ResultSequenceBehaviour.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/GameScenes.hpp"
#include "game/layout/PlacementRules.hpp"
#include "game/layout/SoundButtonLayout.hpp"
#include "game/layout/UiKit.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/SceneLoader.hpp"

namespace game {
namespace {

using engine::Color;
using engine::ObjectHandle;
using ui::kPrimary;
using ui::kSecondary;

constexpr Color kPanel = ui::Night(0.92F);
constexpr Color kDim{0.0F, 0.0F, 0.0F, 0.6F};
constexpr Color kBarFrame{0.2F, 0.2F, 0.25F, 1.0F};
constexpr Color kBar{0.45F, 0.85F, 0.55F, 1.0F};
constexpr Color kShuffle{0.34F, 0.71F, 0.91F, 1.0F};

// White art, tinted by each control's colour.
constexpr std::string_view kWideButtonPicture = "UI/ButtonWide";
constexpr std::string_view kLowButtonPicture = "UI/ButtonLow";

// Below a tray slot's centre, clear of the slot.
constexpr float kShuffleButtonDrop = 210.0F;
constexpr engine::Vec3 kPlayMenuButtonPosition{-420.0F, 890.0F, 0.0F};
// Opposite the menu control.
constexpr engine::Vec3 kPlaySoundButtonPosition{400.0F, 890.0F, 0.0F};

constexpr std::array<const char*, 5> kScreenNames = {
    "AwareScreen", "LoadingScreen", "CountDownScreen", "PlayScreen", "ResultScreen"};

// Binds a tap on the object (which must be a labelled box or image) to a handler of the buttons.
void Bind(engine::GameObject& object, const engine::Ref<GameUIManager>& buttons,
          void (GameUIManager::*handler)()) {
    object.AddComponent<engine::Button>([buttons, handler] {
        if (GameUIManager* target = buttons.Get()) {
            (target->*handler)();
        }
    });
}

struct ResultTexts {
    engine::Ref<engine::Text> result;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> titleMark;
    engine::Ref<engine::Text> button;
    engine::Ref<engine::Image> buttonImage;
    ObjectHandle stage;
    ObjectHandle endless;
    std::vector<ObjectHandle> retry;
    std::vector<ObjectHandle> toMenu;
};

// The result panel lies over the field, a margin wider so that its rounded corners cover the
// corner cells: the tray and the texts above the field stay clear of it.
constexpr float kResultPanelExtent = BoardLayout::kCellSize * 6.0F + 60.0F;
constexpr engine::Vec2 kResultPanelSize{kResultPanelExtent, kResultPanelExtent};
constexpr engine::Vec3 kResultTitlePosition{0.0F, 330.0F, 0.0F};
// Left of the title, clear of its longest word.
constexpr engine::Vec3 kResultTitleMarkPosition{-320.0F, 330.0F, 0.0F};
constexpr engine::Vec2 kResultTitleMarkSize{120.0F, 120.0F};
// A failure is cool where a clear is warm.
constexpr Color kFailColour{0.55F, 0.62F, 0.95F, 1.0F};
constexpr engine::Vec3 kResultRetryPosition{0.0F, -205.0F, 0.0F};
constexpr engine::Vec3 kResultMenuPosition{0.0F, -360.0F, 0.0F};

// Both result layouts share the panel and the result text; each has its retry and its
// back-to-menu control, which the in-game button handlers take over.
ResultTexts BuildResults(engine::World& world, ObjectHandle screen) {
    ResultTexts texts;
    const ObjectHandle panel =
        ui::MakeImage(world, "ResultPanel", screen, BoardLayout::kFieldCentre, kResultPanelSize,
                      kPanel, ui::LoadSprite(world, "UI/Panel"))
            .Handle();
    texts.result =
        ui::MakeText(world, "ResultText", panel, {0.0F, 70.0F, 0.0F}, {820.0F, 300.0F}, "", 64.0F)
            .RefAs<engine::Text>();

    engine::GameObject& stage = ui::MakeNode(world, "StageResult", panel, {}, kResultPanelSize);
    texts.title = ui::MakeText(world, "StageEndTitleText", stage.Handle(), kResultTitlePosition,
                               {820.0F, 140.0F}, "", 104.0F, kPrimary)
                      .RefAs<engine::Text>();
    texts.titleMark =
        ui::MakeImage(world, "StageEndTitleImage", stage.Handle(), kResultTitleMarkPosition,
                      kResultTitleMarkSize, kPrimary, ui::LoadSprite(world, "UI/ResultClear"))
            .RefAs<engine::Image>();
    engine::Image& retryImage =
        ui::MakeImage(world, "RetryButton", stage.Handle(), kResultRetryPosition, {560.0F, 150.0F},
                      kPrimary, ui::LoadSprite(world, kWideButtonPicture));
    texts.buttonImage = retryImage.RefAs<engine::Image>();
    engine::GameObject& retry = retryImage.Object();
    texts.button =
        ui::MakeText(world, "StageEndButtonText", retry.Handle(), {}, {560.0F, 150.0F}, "", 72.0F)
            .RefAs<engine::Text>();
    texts.retry.push_back(retry.Handle());
    texts.toMenu.push_back(ui::MakeLabelledBox(world, "ToMenuButton", stage.Handle(),
                                               kResultMenuPosition, {560.0F, 120.0F}, kSecondary,
                                               "Menu", 60.0F,
                                               ui::LoadSprite(world, kLowButtonPicture))
                               .Handle());
    texts.stage = stage.Handle();

    engine::GameObject& endless = ui::MakeNode(world, "EndlessResult", panel, {}, kResultPanelSize);
    ui::MakeText(world, "EndlessTitleText", endless.Handle(), kResultTitlePosition,
                 {820.0F, 140.0F}, "Game over", 96.0F, kPrimary);
    texts.retry.push_back(ui::MakeLabelledBox(world, "RetryButton", endless.Handle(),
                                              kResultRetryPosition, {560.0F, 150.0F}, kPrimary,
                                              "Retry", 72.0F,
                                              ui::LoadSprite(world, kWideButtonPicture))
                              .Handle());
    texts.toMenu.push_back(ui::MakeLabelledBox(world, "ToMenuButton", endless.Handle(),
                                               kResultMenuPosition, {560.0F, 120.0F}, kSecondary,
                                               "Menu", 60.0F,
                                               ui::LoadSprite(world, kLowButtonPicture))
                               .Handle());
    endless.SetActive(false);
    texts.endless = endless.Handle();
    return texts;
}

// One shuffle button under each tray slot, shown only while a rewarded video is ready.
ObjectHandle BuildShuffleButtons(engine::World& world, ObjectHandle parent,
                                 const BoardObjects& board,
                                 const engine::Ref<GameUIManager>& buttons) {
    engine::GameObject& base =
        ui::MakeNode(world, "ShuffleButtonBase", parent, {}, BoardLayout::kCanvasSize);
    for (int i = 0; i < static_cast<int>(board.slots.size()); ++i) {
        const engine::Vec3 slot = board.slots[static_cast<std::size_t>(i)]->WorldPosition();
        const engine::Vec2 at = board.canvas->WorldToCanvas(slot);
        ui::MakeButton(
            world, "ShuffleButton" + std::to_string(i), base.Handle(),
            {at.x, at.y - kShuffleButtonDrop, 0.0F}, {290.0F, 84.0F}, kShuffle, "Shuffle", 52.0F,
            [buttons, i] {
                if (GameUIManager* target = buttons.Get()) {
                    target->OnClickShuffleButton(i);
                }
            },
            ui::LoadSprite(world, kLowButtonPicture));
    }
    base.SetActive(false);
    return base.Handle();
}

engine::Ref<SceneLoader> BuildLoader(engine::World& world, engine::Ref<engine::Camera> camera) {
    // Its own canvas above the menu's, so the indicator covers everything while it is up.
    engine::GameObject& canvasObject = world.CreateObject("LoadingCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceSize = BoardLayout::kCanvasSize;
    canvas.camera = std::move(camera);
    canvas.sortingOrder = 100;

    engine::GameObject& indicator = ui::MakeImage(world, "NowLoading", canvasObject.Handle(), {},
                                                  BoardLayout::kCanvasSize, kDim)
                                        .Object();
    ui::MakeText(world, "NowLoadingText", indicator.Handle(), {0.0F, 80.0F, 0.0F}, {800.0F, 120.0F},
                 "Loading...", 72.0F);
    engine::GameObject& frame = ui::MakeImage(world, "LoadingBarFrame", indicator.Handle(),
                                              {0.0F, -60.0F, 0.0F}, {640.0F, 48.0F}, kBarFrame)
                                    .Object();
    auto& bar = ui::MakeImage(world, "LoadingBar", frame.Handle(), {}, {620.0F, 32.0F}, kBar);

    auto& loader = world.CreateObject("Loader").AddComponent<SceneLoader>();
    loader.SceneLoadingUI = indicator.Handle();
    loader.progressBarBase = frame.Handle();
    loader.progressBar = bar.RefAs<engine::Image>();
    return loader.RefAs<SceneLoader>();
}

}  // namespace

void BuildGameScene(engine::World& world) {
    const engine::World::BuildScope scope(world);
    const BoardObjects board = BuildBoard(world);
    const ObjectHandle canvas = board.canvas.Object();

    // The game's own interface: shown while a game is on, hidden under the menu.
    engine::GameObject& staticUi =
        ui::MakeNode(world, "GameStaticUI", canvas, {}, BoardLayout::kCanvasSize);
    board.scoreText.Object()->SetParent(staticUi.Handle(), false);
    // A clear's text belongs to a game: under the menu the demonstration's would cross the
    // menu's own texts.
    board.deleteScoreText.Object()->SetParent(staticUi.Handle(), false);
    staticUi.SetActive(false);
    board.placement->gameStaticUI = staticUi.Handle();
    board.placement->canvas = board.canvas;
    board.placement->menuScale = BoardLayout::kMenuBoardScale;

    std::array<ObjectHandle, 5> screens;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        screens[i] =
            ui::MakeNode(world, kScreenNames[i], canvas, {}, BoardLayout::kCanvasSize).Handle();
    }
    const ObjectHandle playScreen = screens[static_cast<std::size_t>(GAME_SEQUENCE::PLAY)];
    const ObjectHandle resultScreen = screens[static_cast<std::size_t>(GAME_SEQUENCE::RESULT)];
    // The drag loop follows the pointer only while its screen, PLAY's, is shown.
    board.puzzle->SetParent(playScreen, false);
    const ResultTexts results = BuildResults(world, resultScreen);

    const engine::Ref<SceneLoader> loader = BuildLoader(world, board.mainCamera);
    engine::GameObject& adsObject = world.CreateObject("AdsManager");
    auto& client = adsObject.AddComponent<AdNetworkClient>();
    auto& ads = adsObject.AddComponent<AdsManager>();
    ads.adNetworkClient = client.RefAs<AdNetworkClient>();
    world.CreateObject("SocialSdk").AddComponent<SocialSdkManager>();

    engine::GameObject& system = world.CreateObject("GameSystem");
    auto& composition = system.AddComponent<MultipleSceneManager>();
    composition.gameStaticUI = staticUi.Handle();
    composition.sceneLoader = loader;
    auto& sequence = system.AddComponent<GameSequence>();

    auto& aware = system.AddComponent<AwareSequenceBehaviour>();
    aware.selectPanelSpace = board.selectPanelSpace;
    aware.selectPanelObj = board.slots;
    aware.stagePanel = board.stagePanel;
    aware.stagePanelObj = board.cells;
    aware.holdUICopySpace = board.holdUICopySpace;

    auto& countDown = system.AddComponent<CountDownSequenceBehaviour>();
    countDown.puzzleBehaviour = board.puzzleBehaviour;
    auto& play = system.AddComponent<PlaySequenceBehaviour>();
    play.puzzleBehaviour = board.puzzleBehaviour;
    play.scoreText = board.scoreText;
    auto& result = system.AddComponent<ResultSequenceBehaviour>();
    result.resultText = results.result;
    result.puzzleBehaviour = board.puzzleBehaviour;
    result.endlessModeUIBase = results.endless;
    result.stageUIBase = results.stage;
    result.stageEndScreenTitleText = results.title;
    result.stageEndButtonText = results.button;
    result.stageEndTitleImage = results.titleMark;
    result.stageEndButtonImage = results.buttonImage;
    result.clearTitleSprite = ui::LoadSprite(world, "UI/ResultClear");
    result.failTitleSprite = ui::LoadSprite(world, "UI/ResultFail");
    result.clearColour = kPrimary;
    result.failColour = kFailColour;

    auto& manager = system.AddComponent<GameManager>();
    manager.sceneLoader = loader;
    manager.multipleSceneManager = composition.RefAs<MultipleSceneManager>();
    manager.gameSequence = sequence.RefAs<GameSequence>();
    manager.sequenceUIObj = screens;
    manager.awareSequenceBehaviour = aware.RefAs<AwareSequenceBehaviour>();
    manager.countDownSequenceBehaviour = countDown.RefAs<CountDownSequenceBehaviour>();
    manager.playSequenceBehaviour = play.RefAs<PlaySequenceBehaviour>();
    manager.resultSequenceBehaviour = result.RefAs<ResultSequenceBehaviour>();

    auto& buttons = system.AddComponent<GameUIManager>();
    buttons.adsManager = ads.RefAs<AdsManager>();
    buttons.multipleSceneManager = manager.multipleSceneManager;
    buttons.gameManager = manager.RefAs<GameManager>();
    buttons.selectPanelSpace = board.selectPanelSpace;
    buttons.puzzleBehaviour = board.puzzleBehaviour;
    const engine::Ref<GameUIManager> handlers = buttons.RefAs<GameUIManager>();
    buttons.shuffleButtonBase = BuildShuffleButtons(world, staticUi.Handle(), board, handlers);
    for (const ObjectHandle& retry : results.retry) {
        Bind(*retry, handlers, &GameUIManager::OnClickRetryButton);
    }
    for (const ObjectHandle& toMenu : results.toMenu) {
        Bind(*toMenu, handlers, &GameUIManager::OnClickToMenuButton);
    }
    // During play a small control leaves the game for the menu.
    Bind(ui::MakeLabelledBox(world, "PlayToMenuButton", playScreen, kPlayMenuButtonPosition,
                             {200.0F, 84.0F}, kSecondary, "Menu", 52.0F,
                             ui::LoadSprite(world, kLowButtonPicture)),
         handlers, &GameUIManager::OnClickToMenuButton);
    BuildSoundButton(world, playScreen, kPlaySoundButtonPosition);
}

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(std::string(kFirstScene), BuildGameScene);
    scenes.Register("Main", BuildMenuScene);
}

}  // namespace game
