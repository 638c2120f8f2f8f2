#include "game/flow/MenuUIManager.hpp"
#include "game/board/StageTableManager.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/flow/MenuManager.hpp"
#include "game/flow/PlaySequenceBehaviour.hpp"
#include "game/flow/RecordsView.hpp"
#include "game/layout/GameScenes.hpp"
#include "game/rules/DailyReplay.hpp"
#include "game/rules/DailyShare.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/save/Records.hpp"
#include "game/save/SaveManager.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/DailyToday.hpp"
#include "game/shared/GameContext.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/PagePath.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"

// A publisher's privacy-policy page is a build setting (cmake/GameSettings.cmake); without one
// the link opens the game's own page, packaged with its resources.
#ifndef PUZZLE_PRIVACY_POLICY_URL
#error "PUZZLE_PRIVACY_POLICY_URL is a compile definition of the game"
#endif

namespace game {
namespace {

// Minutes and seconds, "2:41".
std::string ClockTime(int seconds) {
    seconds = seconds < 0 ? 0 : seconds;
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

constexpr std::string_view kPublisherPrivacyPolicyUrl = PUZZLE_PRIVACY_POLICY_URL;
static_assert(kPublisherPrivacyPolicyUrl.empty() ||
                  (kPublisherPrivacyPolicyUrl.starts_with("https://") &&
                   kPublisherPrivacyPolicyUrl.ends_with("/en/privacy_policy.html")),
              "the privacy-policy address must be https and end in /en/privacy_policy.html");
// Without a scheme: the back-end opens its packaged copy (a file on the desktop, the page beside
// the game in a browser).
constexpr std::string_view kPackagedPrivacyPolicy = "en/privacy_policy.html";
constexpr std::string_view kPrivacyPolicyUrl =
    kPublisherPrivacyPolicyUrl.empty() ? kPackagedPrivacyPolicy : kPublisherPrivacyPolicyUrl;
// The language the menu shows, whose copies of the pages its links open.
std::string_view ShownLanguage(engine::Engine& engine) {
    return Tr(engine).Language();
}
// A new game at the stored level.
GameStart NewGame(GAME_MODE mode) {
    return GameStart::New(mode, SaveManager::LoadLevel(),
                          StageTableManager::GetLength(GAME_MODE::NORMAL));
}

// Every screen built again from the first scene, as at start, so that each text is set in the
// language now shown.
void RebuildScreens(engine::Engine& engine) {
    engine.Scenes().LoadAsync(kFirstScene, engine::SceneManager::LoadMode::Single);
}

// The daily button's label: the streak of days cleared once there is one.
std::string DailyLabel(Translator& tr, int streak) {
    if (streak <= 0) {
        return tr(texts::kDaily);
    }
    return tr(texts::kDailyStreak, streak, {{"days", streak}});
}

// Why a replay link plays nothing, in the shown language.
std::string RefusalLine(Translator& tr, const DecodedReplay& decoded) {
    switch (decoded.refusal) {
        case ReplayRefusal::None:
            return {};
        case ReplayRefusal::Malformed:
            return tr(texts::kReplayDamaged);
        case ReplayRefusal::OtherDate:
            return tr(texts::kReplayOtherDate,
                      {{"date", decoded.date ? decoded.date->ToText() : tr(texts::kAnotherDay)}});
        case ReplayRefusal::FutureFormat:
            return tr(texts::kReplayNewer);
    }
    return {};
}

}  // namespace

// Position 0 matches URL_TYPE::PRIVACY_POLICY; a new link needs its entry at its enum value and a
// larger array size.
const std::array<std::string, 1> MenuUIManager::URL = {std::string(kPrivacyPolicyUrl)};

void MenuUIManager::OnStart() {
    const engine::ObjectHandle ads = GetEngine().Scenes().FindObject("AdsManager");
    if (ads) {
        if (auto* component = ads->GetComponent<AdsManager>()) {
            adsManager = component->RefAs<AdsManager>();
        }
    }
    ShowVideoOffer();
    // First: settling a game that had ended may raise the level shown below.
    continueGame = SaveManager::LoadContinuableGame();
    if (engine::GameObject* button = continueButton.Get()) {
        button->SetActive(continueGame.has_value());
    }
    if (engine::Text* text = continueText.Get(); text != nullptr && continueGame) {
        text->text = ContinueLabel(Tr(GetEngine()), *continueGame);
    }
    const int levelNow = SaveManager::LoadLevel();
    if (engine::Text* text = levelText.Get()) {
        text->text = FormatLevel(Tr(GetEngine()), levelNow);
    }
    if (engine::Text* text = stageCaption.Get()) {
        text->text = Tr(GetEngine())(texts::kStageCaption,
                                     {{"stage", static_cast<long long>(levelNow) + 1},
                                      {"target", GameDefines::GetTargetScore(levelNow)}});
    }
    if (engine::Text* text = dailyText.Get()) {
        text->text =
            DailyLabel(Tr(GetEngine()), Records(GetEngine().Prefs()).Streak(TodaysDate()).current);
    }
    if (engine::GameObject* best = bestText.Get()) {
        const long long highScore = std::llround(SaveManager::LoadHighScore());
        best->SetActive(highScore > 0);
        if (auto* text = best->GetComponent<engine::Text>(); text != nullptr && highScore > 0) {
            text->text = Tr(GetEngine())(texts::kBest, {{"score", highScore}});
        }
    }
    const std::optional<std::string> refused = TakeLaunchReplay();
    if (engine::GameObject* notice = noticeText.Get()) {
        bool& elsewhere = GameContext::Of(GetEngine()).gameContinuesElsewhere;
        notice->SetActive(elsewhere || refused);
        if (engine::Text* text = notice->GetComponent<engine::Text>(); text != nullptr) {
            if (refused) {
                text->text = *refused;
            } else if (elsewhere) {
                text->text = Tr(GetEngine())(texts::kContinuesElsewhere);
            }
        }
        elsewhere = false;
    }
}

std::string MenuUIManager::ContinueLabel(Translator& tr, const SavedGame& game) {
    // Only stage and endless games are kept.
    return tr(game.mode == GAME_MODE::ENDLESS ? texts::kContinueEndless : texts::kContinueStage,
              game.score, {{"score", game.score}});
}

void MenuUIManager::OnUpdate() {
    if (PollLanguage(GetEngine())) {
        RebuildScreens(GetEngine());
        return;
    }
    ShowVideoOffer();
    if (std::optional<GameStart> replay = std::exchange(launchReplay, std::nullopt)) {
        // Nothing kept is given up: the replay is watched, not played.
        StartGame(std::move(*replay));
    }
}

std::optional<std::string> MenuUIManager::TakeLaunchReplay() {
    const std::optional<std::string> link = GetEngine().GetPlatform().TakeLaunchLink();
    if (!link) {
        return std::nullopt;
    }
    const CalendarDate today = TodaysDate();
    const std::optional<std::string> code = ReplayCodeOfLink(*link);
    const DecodedReplay decoded = code ? DecodeReplay(*code, today)
                                       : DecodedReplay{std::nullopt, ReplayRefusal::Malformed, {}};
    if (!decoded.replay) {
        return RefusalLine(Tr(GetEngine()), decoded);
    }
    GameStart start = NewGame(GAME_MODE::DAILY);
    start.dailyDate = decoded.replay->date;
    start.replay = decoded.replay->moves;
    launchReplay = std::move(start);
    return std::nullopt;
}

void MenuUIManager::ShowVideoOffer() {
    engine::GameObject* button = movieButton.Get();
    if (button == nullptr) {
        return;
    }
    // Offering the same reward again while it runs would sell nothing: the button says what is
    // left of it instead, and takes no tap.
    const std::optional<int> pause = SaveManager::InterstitialPauseSecondsLeft();
    const AdsManager* ads = adsManager.Get();
    button->SetActive(pause.has_value() || (ads != nullptr && ads->RewardVideoCanShow()));
    if (auto* tap = button->GetComponent<engine::Button>()) {
        tap->interactable = !pause;
    }
    if (engine::Text* text = movieText.Get()) {
        Translator& tr = Tr(GetEngine());
        text->text = pause ? tr(texts::kNoAdsTimeLeft, {{"time", ClockTime(*pause)}})
                           : tr(texts::kNoAdsOffer);
    }
}

void MenuUIManager::OnClickLinkButton() {
    // The packaged page in the shown language; a publisher's as the build names it, in whatever
    // languages the publisher offers there.
    const std::string& publisher = URL[static_cast<std::size_t>(URL_TYPE::PRIVACY_POLICY)];
    GetEngine().OpenUrl(kPublisherPrivacyPolicyUrl.empty()
                            ? PagePath(ShownLanguage(GetEngine()), Page::Privacy)
                            : publisher);
}

void MenuUIManager::OnClickAccessLinkButton() {
    GetEngine().OpenUrl(PagePath(ShownLanguage(GetEngine()), Page::Accessibility));
}

void MenuUIManager::OnClickLanguageButton() {
    if (ChooseLanguage(GetEngine(), NextLanguage(Tr(GetEngine()).Language()))) {
        RebuildScreens(GetEngine());
    }
}

void MenuUIManager::OnClickMovieButton() {
    if (SaveManager::InterstitialPauseSecondsLeft()) {
        return;
    }
    if (engine::GameObject* window = watchMovieConfirmWindow.Get()) {
        window->SetActive(true);
    }
}

void MenuUIManager::OnClickWatchMovieYes() {
    if (AdsManager* ads = adsManager.Get()) {
        StartRoutine(ads->ShowRwardVideo({}, {}, {}, InterStitialCutRewarded(), {}));
    }
    // Yes closes the window the same way as No, whether or not a video could be started.
    OnClickWatchMovieNo();
}

void MenuUIManager::OnClickWatchMovieNo() {
    if (engine::GameObject* window = watchMovieConfirmWindow.Get()) {
        window->SetActive(false);
    }
}

engine::Routine MenuUIManager::InterStitialCutRewarded() {
    co_await engine::WaitForNextFrame{};
    // Stores the stop time that GameUIManager compares with the clock before it shows an
    // interstitial.
    SaveManager::SaveInterstitialStopTime();
}

void MenuUIManager::OnClickToHomeButton() {
    MenuManager* manager = menuManager.Get();
    if (manager == nullptr) {
        return;
    }
    if (MenuSequence* sequence = manager->menuSequence.Get()) {
        sequence->SequenceUpdate(MENU_SEQUENCE::HOME);
    }
}

void MenuUIManager::OnClickRecordsButton() {
    MenuManager* manager = menuManager.Get();
    // The menu is on its way out once a game was chosen.
    if (manager == nullptr || selectButtonPushed) {
        return;
    }
    if (RecordsView* view = recordsView.Get()) {
        view->Show(Records(GetEngine().Prefs()), TodaysDate());
    }
    if (MenuSequence* sequence = manager->menuSequence.Get()) {
        sequence->SequenceUpdate(MENU_SEQUENCE::RECORDS);
    }
}

void MenuUIManager::OnClickStagemodeButton() {
    StartNewGame(GAME_MODE::NORMAL);
}

void MenuUIManager::OnClickEndlessmodeButon() {
    StartNewGame(GAME_MODE::ENDLESS);
}

void MenuUIManager::OnClickDailymodeButton() {
    StartNewGame(GAME_MODE::DAILY);
}

void MenuUIManager::StartNewGame(GAME_MODE mode) {
    if (selectButtonPushed) {
        return;
    }
    // The kept game, this copy's or another's, ends here; what it earned is stored first, so
    // that the new game starts at the level it raised.
    SaveManager::GiveUpGameInProgress(SaveManager::Whose::Any);
    GameStart start = NewGame(mode);
    if (mode == GAME_MODE::DAILY) {
        start.dailyDate = TodaysDate();
    }
    StartGame(std::move(start));
}

void MenuUIManager::OnClickContinueButton() {
    // As it stands now: another window may have played it on since the menu came up.
    if (std::optional<SavedGame> game = SaveManager::TakeGameInProgress()) {
        continueGame = std::move(game);
    }
    if (continueGame) {
        StartGame(GameStart::Continue(*continueGame));
    }
}

void MenuUIManager::StartGame(GameStart start) {
    if (selectButtonPushed) {
        return;
    }
    selectButtonPushed = true;
    const engine::ObjectHandle system = GetEngine().Scenes().FindObject("GameSystem");
    auto* scenes = system ? system->GetComponent<MultipleSceneManager>() : nullptr;
    if (scenes == nullptr) {
        return;
    }
    multipleSceneManager = scenes->RefAs<MultipleSceneManager>();
    sceneLoader = scenes->GetSceneLoader().RefAs<SceneLoader>();
    GameParam::SetGameStart(std::move(start));
    sceneLoader->SceneUnload(SCENE::MAIN);
    multipleSceneManager->LaunchInitializeGameFromMenu();
}

}  // namespace game
