// The state snapshot: what a script, a bot or a browser test needs to see of the running game, as
// one JSON line. puzzle-sim prints it for `state`; the web page returns it from puzzle.state().
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "app/inspect/GameSnapshot.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/board/StagePanel.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/flow/GameUIManager.hpp"
#include "game/play/DeleteLine.hpp"
#include "game/play/PanelDeleteBehaviour.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/save/Records.hpp"
#include "game/save/SaveManager.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/DailyToday.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/Translator.hpp"

namespace inspect {
namespace {

using nlohmann::json;

const char* SequenceName(game::GAME_SEQUENCE sequence) {
    switch (sequence) {
        case game::GAME_SEQUENCE::AWARE:
            return "AWARE";
        case game::GAME_SEQUENCE::LOADING:
            return "LOADING";
        case game::GAME_SEQUENCE::COUNTDOWN:
            return "COUNTDOWN";
        case game::GAME_SEQUENCE::PLAY:
            return "PLAY";
        case game::GAME_SEQUENCE::RESULT:
            return "RESULT";
        default:
            return "MAX";
    }
}

const char* AdStateName(game::AD_STATE state) {
    static constexpr std::array<const char*, 9> kNames = {
        "NONE", "LOAD_WAIT", "LOAD", "LOAD_FAIL", "READY", "CALL", "SHOW", "CLOSED", "MAX"};
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : "MAX";
}

json AdsJson(engine::Engine& engine) {
    const auto* client = engine.GetWorld().FindComponent<game::AdNetworkClient>();
    const auto none = game::AD_STATE::NONE;
    json ads = {
        {"banner", AdStateName(client ? client->GetBannerState() : none)},
        {"interstitial", AdStateName(client ? client->GetInterstitialState() : none)},
        {"reward", AdStateName(client ? client->GetRewardVideoState() : none)},
        {"overlay", engine.Inspect().adOverlay},
    };
    return ads;
}

// Today's puzzle as the records keep it: its best score, whether it was cleared, the streak.
json DailyJson(engine::Engine& engine) {
    const game::CalendarDate today = game::TodaysDate();
    const game::Records records(engine.Prefs());
    const std::optional<game::DailyRecord> day = records.DailyDay(today);
    return {
        {"date", today.ToText()},
        {"best", day ? day->best : 0},
        {"cleared", day && day->cleared},
        {"streak", records.Streak(today).current},
    };
}

const char* ModeName(game::GAME_MODE mode) {
    switch (mode) {
        case game::GAME_MODE::NORMAL:
            return "NORMAL";
        case game::GAME_MODE::ENDLESS:
            return "ENDLESS";
        case game::GAME_MODE::DAILY:
            return "DAILY";
        default:
            return "MAX";
    }
}

json Panels(std::span<const game::GameDefines::PANEL_TYPE> panels) {
    json values = json::array();
    for (const auto value : panels) {
        values.push_back(static_cast<int>(value));
    }
    return values;
}

bool Shown(engine::ObjectHandle handle) {
    const engine::GameObject* object = handle.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

void AddBoard(const engine::World& world, json& state) {
    const game::PuzzleBehaviour* puzzle = world.FindComponent<game::PuzzleBehaviour>();
    state["score"] = puzzle ? puzzle->score : 0;
    state["targetScore"] = puzzle ? puzzle->targetScore : 0;
    state["stalemate"] = puzzle && puzzle->stalemate;
    state["scoreReached"] = puzzle && puzzle->scoreReached;
    state["holding"] = puzzle && puzzle->PanelHoldNow();

    const game::StagePanel* field = world.FindComponent<game::StagePanel>();
    state["field"] = field ? Panels(field->fieldPanels) : json::array();

    json tray = json::array();
    json types = json::array();
    json fits = json::array();
    if (const auto* space = world.FindComponent<game::SelectPanelSpace>()) {
        for (const auto& slot : space->GetSelectPanels()) {
            const game::SelectPanel* piece = slot.Get();
            tray.push_back(piece ? Panels(piece->GetPanelContent()) : json::array());
            // As the tray shows it: false for a piece dimmed as fitting nowhere.
            fits.push_back(piece == nullptr || piece->ShownFitting());
            const auto type = piece ? piece->GetThisType() : std::nullopt;
            if (!type) {
                types.push_back(nullptr);
            } else {
                types.push_back(*type == game::SELECT_PANEL_TYPE::HORISONTAL ? "HORISONTAL"
                                                                             : "VERTICAL");
            }
        }
    }
    state["tray"] = tray;
    state["trayTypes"] = types;
    state["trayFits"] = fits;

    int copies = 0;
    if (const auto* flash = world.FindComponent<game::PanelDeleteBehaviour>()) {
        if (const engine::GameObject* parent = flash->deletePanelParent.Get()) {
            copies = static_cast<int>(parent->Children().size());
        }
    }
    int lines = 0;
    if (const auto* line = world.FindComponent<game::DeleteLine>()) {
        for (const engine::ObjectHandle& object : line->lineObj) {
            lines += object ? 1 : 0;
        }
    }
    state["effects"] = {{"copies", copies}, {"lines", lines}};
}

void AddInterface(engine::Engine& engine, json& state) {
    const engine::World& world = engine.GetWorld();
    const game::SceneLoader* loader = world.FindComponent<game::SceneLoader>();
    state["loading"] = loader != nullptr && Shown(loader->SceneLoadingUI);
    state["loadingBar"] = loader != nullptr && Shown(loader->progressBarBase);

    json screens = json::array();
    if (const auto* manager = world.FindComponent<game::GameManager>()) {
        for (const engine::ObjectHandle& screen : manager->sequenceUIObj) {
            if (Shown(screen)) {
                screens.push_back(screen->Name());
            }
        }
    }
    state["screens"] = screens;

    json texts = json::object();
    for (engine::Canvas* canvas : engine.Ui().CanvasesInDrawOrder()) {
        engine::UiSystem::VisitInDrawOrder(
            *canvas, [&](engine::GameObject& object, const engine::UiSystem::Placement&) {
                const auto* text = object.GetComponent<engine::Text>();
                if (text != nullptr && text->Enabled()) {
                    texts[object.Name()] = text->text;
                }
            });
    }
    state["texts"] = texts;
    // English, the language of the recorded sessions, goes unsaid.
    if (const std::string& lang = game::Tr(engine).Language(); lang != "en") {
        state["lang"] = lang;
    }
    state["buttons"] = ReachableButtons(engine);
    // The button the focus ring is drawn over, or null while it is not shown.
    const engine::ShownButton* focus = engine.Focus().Shown();
    state["focus"] = focus != nullptr ? json(focus->object) : json(nullptr);
}

}  // namespace

std::vector<std::string> ReachableButtons(engine::Engine& engine) {
    std::vector<std::string> buttons;
    engine::UiSystem& ui = engine.Ui();
    // Topmost first, as a tap finds them: a button counts when a tap at its centre reaches it.
    const auto canvases = ui.CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<engine::GameObject*> inCanvas;
        engine::UiSystem::VisitInDrawOrder(
            **it, [&](engine::GameObject& object, const engine::UiSystem::Placement&) {
                if (object.GetComponent<engine::Button>() != nullptr) {
                    inCanvas.push_back(&object);
                }
            });
        for (auto button = inCanvas.rbegin(); button != inCanvas.rend(); ++button) {
            const auto rect = ui.ScreenRect(**button);
            if (!rect) {
                continue;
            }
            const engine::Vec2 centre{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
            if (ui.ButtonAt(centre) == (*button)->GetComponent<engine::Button>()) {
                buttons.push_back((*button)->Name());
            }
        }
    }
    return buttons;
}

std::string StateJson(engine::Engine& engine) {
    json state;
    state["frame"] = engine.GetTime().FrameCount();
    state["time"] = engine.GetTime().Now();
    state["scenes"] = engine.Scenes().LoadedSceneNames();

    const engine::World& world = engine.GetWorld();
    const auto* sequence = world.FindComponent<game::GameSequence>();
    state["sequence"] = sequence ? SequenceName(sequence->GetSequence()) : "AWARE";
    state["mode"] = ModeName(game::GameParam::GetCurrentGameMode());
    state["level"] = game::SaveManager::LoadLevel();
    state["highScore"] = game::SaveManager::LoadHighScore();
    state["daily"] = DailyJson(engine);
    AddBoard(world, state);
    AddInterface(engine, state);
    state["ads"] = AdsJson(engine);
    const auto pause = engine.Prefs().GetString(game::SaveManager::KEY_INTERSTITIALSTOPTIME);
    state["interstitialPauseUntil"] = pause ? json(*pause) : json(nullptr);
    const auto* buttons = world.FindComponent<game::GameUIManager>();
    state["busy"] = buttons != nullptr && buttons->gameUIIsBusy;
    state["openedUrls"] = engine.Inspect().openedUrls;
    state["sharedTexts"] = engine.Inspect().sharedTexts;
    state["sounds"] = engine.Sound().TakePlayed();
    state["objects"] = world.LiveObjectCount();
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace inspect
