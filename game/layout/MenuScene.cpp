// The "Main" scene: the menu over the attract demonstration — title, level, the next stage's
// layout, the three mode buttons and, above them while a game is saved, the continue button —
// and the records screen its Records button opens.
#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/core/World.hpp"
#include "engine/io/Resources.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/board/StageButtonPanel.hpp"
#include "game/flow/MenuManager.hpp"
#include "game/flow/MenuSequence.hpp"
#include "game/flow/MenuUIManager.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/GameScenes.hpp"
#include "game/layout/MenuLayout.hpp"
#include "game/layout/PlacementRules.hpp"
#include "game/layout/RecordsScreen.hpp"
#include "game/layout/ShapeLayout.hpp"
#include "game/layout/SoundButtonLayout.hpp"
#include "game/layout/UiKit.hpp"
#include "game/shared/Translator.hpp"

namespace game {
namespace {

using engine::Color;
using engine::ObjectHandle;

constexpr Color kTitle{1.0F, 0.86F, 0.42F, 1.0F};
constexpr Color kPreviewBack = ui::Night(0.85F);
constexpr Color kEndlessButton{0.26F, 0.62F, 0.86F, 1.0F};
constexpr Color kDailyButton{0.58F, 0.42F, 0.84F, 1.0F};
constexpr Color kContinueButton{0.36F, 0.72F, 0.30F, 1.0F};
constexpr Color kKeptLine{1.0F, 1.0F, 1.0F, 0.85F};

constexpr Color kMovie{0.0F, 0.62F, 0.45F, 1.0F};
constexpr Color kWindow = ui::Night(0.96F);
constexpr Color kModalCover{0.0F, 0.0F, 0.0F, 0.5F};
// Beyond the canvas on every side, so that letterbox bars take no tap either.
constexpr engine::Vec2 kModalCoverSize{BoardLayout::kCanvasSize.x * 3.0F,
                                       BoardLayout::kCanvasSize.y * 3.0F};

// White art, tinted by each button's colour.
constexpr std::string_view kButtonPicture = "UI/Button";
constexpr std::string_view kPanelPicture = "UI/Panel";
// The sound button's and the switches'.
constexpr std::string_view kLowButtonPicture = "UI/ButtonLow";

constexpr float kPreviewCell = 30.0F;
// Upright, the header above the board: title, level, high score and notice on the left, the
// privacy link, the stage preview and its caption on the right, the records button, the video
// offer and the sound button under them. Sideways, the same in the column beside the board.
constexpr Shaped kTitlePlace{{-120.0F, 860.0F, 0.0F}, {360.0F, 465.0F, 0.0F}};
constexpr Shaped kLevelPlace{{-120.0F, 720.0F, 0.0F}, {300.0F, 340.0F, 0.0F}};
constexpr Shaped kBestPlace{{-120.0F, 620.0F, 0.0F}, {300.0F, 255.0F, 0.0F}};
constexpr Shaped kNoticePlace{{-120.0F, 540.0F, 0.0F}, {300.0F, 170.0F, 0.0F}};
constexpr Shaped kLinkPlace{{390.0F, 890.0F, 0.0F}, {860.0F, 465.0F, 0.0F}};
constexpr Shaped kPreviewPlace{{390.0F, 700.0F, 0.0F}, {840.0F, 290.0F, 0.0F}};
constexpr Shaped kCaptionPlace{{390.0F, 555.0F, 0.0F}, {840.0F, 160.0F, 0.0F}};
constexpr Shaped kRecordsPlace{{-440.0F, MenuLayout::kOfferRowY, 0.0F}, {95.0F, 40.0F, 0.0F}};
constexpr engine::Vec2 kRecordsButtonSize{170.0F, MenuLayout::kOfferRowHeight};
constexpr Shaped kMoviePlace{{23.0F, MenuLayout::kOfferRowY, 0.0F}, {558.0F, 40.0F, 0.0F}};
constexpr Shaped kSoundPlace{{390.0F, MenuLayout::kOfferRowY, 0.0F}, {860.0F, 40.0F, 0.0F}};
// The vibration and motion switches flank the level line.
constexpr Shaped kVibrationPlace{{-410.0F, 700.0F, 0.0F}, {60.0F, 300.0F, 0.0F}};
constexpr Shaped kMotionPlace{{130.0F, 700.0F, 0.0F}, {540.0F, 300.0F, 0.0F}};
constexpr engine::Vec2 kLinkButtonSize{250.0F, 130.0F};
// Beside the title, on the side away from the privacy link.
constexpr Shaped kAccessLinkPlace{{-465.0F, 880.0F, 0.0F}, {-20.0F, 465.0F, 0.0F}};
constexpr engine::Vec2 kAccessLinkButtonSize{140.0F, 130.0F};
constexpr engine::Vec2 kAnswerButtonSize{320.0F, 132.0F};
// The language switch, beside the records button in the offer's row, named in its own language.
constexpr Shaped kLanguagePlace{{-244.0F, MenuLayout::kOfferRowY, 0.0F}, {291.0F, 40.0F, 0.0F}};
constexpr engine::Vec2 kLanguageButtonSize{170.0F, MenuLayout::kOfferRowHeight};

// The mode buttons' row: at the bottom, above the banner's strip, with room above the three for
// one more wide button, where "ContinueButtonSpace" lies.
ObjectHandle BuildButtonRow(engine::World& world, ObjectHandle home, engine::Canvas& canvas) {
    engine::GameObject& row = ui::MakeNode(world, "ModeButtons", home, MenuLayout::kModeButtonRow,
                                           {BoardLayout::kCanvasSize.x, 0.0F});
    auto& clearance = row.AddComponent<BannerClearance>();
    clearance.canvas = canvas.RefAs<engine::Canvas>();
    clearance.designPosition = MenuLayout::kModeButtonRow;
    clearance.bottomExtent = MenuLayout::kModeButtonSize.y * 0.5F;
    clearance.gap = MenuLayout::kBannerGap;
    ui::MakeNode(world, "ContinueButtonSpace", row.Handle(),
                 {0.0F, MenuLayout::kSpareButtonCentre, 0.0F}, MenuLayout::kSpareButtonSize);
    return row.Handle();
}

// A small copy of the field showing the layout of the next stage.
ObjectHandle BuildStagePreview(engine::World& world, ObjectHandle parent) {
    constexpr float kExtent = kPreviewCell * 6.0F;
    engine::GameObject& back = ui::MakeImage(world, "StagePreview", parent, kPreviewPlace.upright,
                                             {kExtent + 20.0F, kExtent + 20.0F}, kPreviewBack)
                                   .Object();
    auto& preview = back.AddComponent<StageButtonPanel>();
    preview.defaultSprite = ui::LoadSprite(world, "PanelImage/Blank");
    for (int i = 0; i < 36; ++i) {
        const float column = static_cast<float>(i % 6) - 2.5F;
        const float row = static_cast<float>(i / 6) - 2.5F;
        engine::Image& cell = ui::MakeImage(world, "PreviewCell" + std::to_string(i), back.Handle(),
                                            {column * kPreviewCell, -row * kPreviewCell, 0.0F},
                                            {kPreviewCell - 2.0F, kPreviewCell - 2.0F},
                                            {1.0F, 1.0F, 1.0F, 1.0F}, preview.defaultSprite);
        cell.raycastTarget = false;
        const auto index = static_cast<std::size_t>(i);
        preview.fieldPanelArray[index] = cell.Handle();
        preview.fieldPanelImageArray[index] = cell.RefAs<engine::Image>();
    }
    return back.Handle();
}

// A menu button: the button picture tinted by its colour, a tap calling one of the menu's
// handlers. One function for all of them, so that each button is a call with its values.
engine::GameObject& MakeMenuButton(engine::World& world, const engine::Ref<MenuUIManager>& menu,
                                   std::string name, ObjectHandle parent, engine::Vec3 position,
                                   engine::Vec2 size, Color color, std::string label,
                                   float fontSize, void (MenuUIManager::*handler)()) {
    return ui::MakeButton(
        world, std::move(name), parent, position, size, color, std::move(label), fontSize,
        [menu, handler] {
            if (MenuUIManager* target = menu.Get()) {
                (target->*handler)();
            }
        },
        kButtonPicture);
}

// The rewarded video that pauses the interstitials: its button, shown while a video is ready or
// the pause runs, and the window that asks before it plays.
void BuildVideoOffer(engine::World& world, ObjectHandle home, MenuUIManager& menu,
                     ShapeLayout& layout) {
    const engine::Ref<MenuUIManager> handlers = menu.RefAs<MenuUIManager>();
    menu.movieButton = MakeMenuButton(world, handlers, "MovieButton", home, kMoviePlace.upright,
                                      {312.0F, MenuLayout::kOfferRowHeight}, kMovie,
                                      Tr(world.GetEngine())(texts::kNoAdsOffer), 42.0F,
                                      &MenuUIManager::OnClickMovieButton)
                           .Handle();
    if (engine::GameObject* label = world.Find("MovieButtonText").Get()) {
        menu.movieText = label->GetRef<engine::Text>();
    }
    menu.movieButton->SetActive(false);
    layout.Place(menu.movieButton, kMoviePlace);

    // The window is modal: a dimmed cover over the whole canvas takes every tap but its answers.
    engine::GameObject& window =
        ui::MakeImage(world, "WatchMovieConfirmWindow", home, {}, kModalCoverSize, kModalCover)
            .Object();
    engine::GameObject& panel = ui::MakePicture(world, "WatchMovieConfirmPanel", window.Handle(),
                                                {}, {860.0F, 620.0F}, kWindow, kPanelPicture)
                                    .Object();
    ui::MakeText(world, "WatchMovieText", panel.Handle(), {0.0F, 120.0F, 0.0F}, {780.0F, 300.0F},
                 Tr(world.GetEngine())(texts::kWatchVideoQuestion), 56.0F);
    MakeMenuButton(world, handlers, "WatchMovieYesButton", panel.Handle(), {-190.0F, -200.0F, 0.0F},
                   kAnswerButtonSize, ui::kPrimary, Tr(world.GetEngine())(texts::kWatch), 60.0F,
                   &MenuUIManager::OnClickWatchMovieYes);
    MakeMenuButton(world, handlers, "WatchMovieNoButton", panel.Handle(), {190.0F, -200.0F, 0.0F},
                   kAnswerButtonSize, ui::kSecondary, Tr(world.GetEngine())(texts::kNoThanks),
                   60.0F, &MenuUIManager::OnClickWatchMovieNo);
    window.SetActive(false);
    menu.watchMovieConfirmWindow = window.Handle();
}

}  // namespace

void PrepareMenuScene(engine::World& world) {
    const engine::Resources& resources = world.GetEngine().GetResources();
    resources.LoadTextureFirst(kButtonPicture);
    // Drawn already for the game's screens, but not shown by the first frame.
    resources.LoadTextureFirst(kLowButtonPicture);
}

void BuildMenuScene(engine::World& world) {
    const engine::World::BuildScope scope(world);
    engine::GameObject& canvasObject = world.CreateObject("MenuCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceSize = BoardLayout::kCanvasSize;
    canvas.sortingOrder = 10;  // above the game's canvas
    if (engine::GameObject* camera = world.Find("MainCamera").Get()) {
        canvas.camera = camera->GetRef<engine::Camera>();
    }

    const ObjectHandle home =
        ui::MakeNode(world, "HomeScreen", canvasObject.Handle(), {}, BoardLayout::kCanvasSize)
            .Handle();
    engine::GameObject& system = world.CreateObject("MenuSystem");
    auto& layout = system.AddComponent<ShapeLayout>();
    layout.canvases = {canvasObject.Handle()};

    engine::Text& title =
        ui::MakeText(world, "TitleText", home, kTitlePlace.upright, {540.0F, 150.0F},
                     Tr(world.GetEngine())(texts::kTitle), 112.0F, kTitle);
    layout.Place(title.Handle(), kTitlePlace);
    engine::Text& level =
        ui::MakeText(world, "LevelText", home, kLevelPlace.upright, {600.0F, 100.0F}, "", 72.0F);
    layout.Place(level.Handle(), kLevelPlace);
    // Shown once there is a high score.
    engine::GameObject& best =
        ui::MakeText(world, "BestText", home, kBestPlace.upright, {600.0F, 70.0F}, "", 48.0F)
            .Object();
    best.SetActive(false);
    layout.Place(best.Handle(), kBestPlace);
    layout.Place(BuildStagePreview(world, home), kPreviewPlace);
    engine::Text& caption = ui::MakeText(world, "StageCaptionText", home, kCaptionPlace.upright,
                                         {320.0F, 50.0F}, "", 32.0F);
    layout.Place(caption.Handle(), kCaptionPlace);
    // Shown only when the game in play went on in another window.
    engine::GameObject& notice =
        ui::MakeText(world, "NoticeText", home, kNoticePlace.upright, {740.0F, 60.0F}, "", 36.0F)
            .Object();
    notice.SetActive(false);
    layout.Place(notice.Handle(), kNoticePlace);

    auto& sequence = system.AddComponent<MenuSequence>();
    auto& manager = system.AddComponent<MenuManager>();
    manager.menuSequence = sequence.RefAs<MenuSequence>();
    manager.sequenceUIObj = {home, ObjectHandle{}};
    auto& menu = system.AddComponent<MenuUIManager>();
    menu.menuManager = manager.RefAs<MenuManager>();
    menu.levelText = level.RefAs<engine::Text>();
    menu.noticeText = notice.Handle();
    menu.bestText = best.Handle();
    menu.stageCaption = caption.RefAs<engine::Text>();

    const engine::Ref<MenuUIManager> handlers = menu.RefAs<MenuUIManager>();
    const ObjectHandle buttons = BuildButtonRow(world, home, canvas);
    layout.Place(buttons, {MenuLayout::kModeButtonRow, MenuLayout::kSidewaysModeButtonRow});
    engine::Engine& engine = world.GetEngine();
    MakeMenuButton(world, handlers, "StageModeButton", buttons,
                   {-MenuLayout::kModeButtonPitch, 0.0F, 0.0F}, MenuLayout::kModeButtonSize,
                   ui::kPrimary, Tr(engine)(texts::kStageMode), 64.0F,
                   &MenuUIManager::OnClickStagemodeButton);
    MakeMenuButton(world, handlers, "EndlessModeButton", buttons, {}, MenuLayout::kModeButtonSize,
                   kEndlessButton, Tr(engine)(texts::kEndlessMode), 64.0F,
                   &MenuUIManager::OnClickEndlessmodeButon);
    MakeMenuButton(world, handlers, "DailyModeButton", buttons,
                   {MenuLayout::kModeButtonPitch, 0.0F, 0.0F}, MenuLayout::kModeButtonSize,
                   kDailyButton, Tr(engine)(texts::kDaily), 44.0F,
                   &MenuUIManager::OnClickDailymodeButton);
    if (engine::GameObject* label = world.Find("DailyModeButtonText").Get()) {
        menu.dailyText = label->GetRef<engine::Text>();
    }
    // In the room the button row keeps above the mode buttons.
    engine::GameObject& resume =
        MakeMenuButton(world, handlers, "ContinueButton", world.Find("ContinueButtonSpace"), {},
                       MenuLayout::kSpareButtonSize, kContinueButton, "", 56.0F,
                       &MenuUIManager::OnClickContinueButton);
    menu.continueButton = resume.Handle();
    // The label, and under it the line that says the game left for the menu is kept.
    constexpr float kKeptLineHeight = 46.0F;
    if (engine::GameObject* label = world.Find("ContinueButtonText").Get()) {
        menu.continueText = label->GetRef<engine::Text>();
        label->SetLocalPosition({0.0F, kKeptLineHeight * 0.5F, 0.0F});
    }
    ui::MakeText(world, "ContinueKeptText", resume.Handle(),
                 {0.0F, (kKeptLineHeight - MenuLayout::kSpareButtonSize.y) * 0.5F + 12.0F, 0.0F},
                 {MenuLayout::kSpareButtonSize.x - 40.0F, kKeptLineHeight},
                 Tr(world.GetEngine())(texts::kGameKept), 40.0F, kKeptLine);
    resume.SetActive(false);  // until the menu finds a saved game to continue
    layout.Place(BuildSoundButton(world, home, kSoundPlace.upright).Handle(), kSoundPlace);
    layout.Place(
        BuildSwitchButton(world, home, kVibrationPlace.upright, FeelSwitch::Vibration).Handle(),
        kVibrationPlace);
    layout.Place(BuildSwitchButton(world, home, kMotionPlace.upright, FeelSwitch::Motion).Handle(),
                 kMotionPlace);
    layout.Place(
        MakeMenuButton(world, handlers, "LinkButton", home, kLinkPlace.upright, kLinkButtonSize,
                       ui::kSecondary, Tr(world.GetEngine())(texts::kPrivacy), 44.0F,
                       &MenuUIManager::OnClickLinkButton)
            .Handle(),
        kLinkPlace);
    layout.Place(
        MakeMenuButton(world, handlers, "RecordsButton", home, kRecordsPlace.upright,
                       kRecordsButtonSize, ui::kSecondary, Tr(world.GetEngine())(texts::kRecords),
                       44.0F, &MenuUIManager::OnClickRecordsButton)
            .Handle(),
        kRecordsPlace);
    layout.Place(
        MakeMenuButton(world, handlers, "AccessLinkButton", home, kAccessLinkPlace.upright,
                       kAccessLinkButtonSize, ui::kSecondary, Tr(world.GetEngine())(texts::kAccess),
                       40.0F, &MenuUIManager::OnClickAccessLinkButton)
            .Handle(),
        kAccessLinkPlace);
    const Language* shown = FindLanguage(Tr(world.GetEngine()).Language());
    layout.Place(MakeMenuButton(world, handlers, "LanguageButton", home, kLanguagePlace.upright,
                                kLanguageButtonSize, ui::kSecondary,
                                std::string(shown != nullptr ? shown->name : "English"), 44.0F,
                                &MenuUIManager::OnClickLanguageButton)
                     .Handle(),
                 kLanguagePlace);
    // Last, so that the watch-video window covers every other control.
    BuildVideoOffer(world, home, menu, layout);
    manager.sequenceUIObj[static_cast<std::size_t>(MENU_SEQUENCE::RECORDS)] =
        BuildRecordsScreen(world, canvas, menu, layout);
    layout.Apply();
}

}  // namespace game
