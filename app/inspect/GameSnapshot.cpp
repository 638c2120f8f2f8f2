// The state snapshot: what a script, a bot or a browser test needs to see of the running game, as
// one JSON line. puzzle-sim prints it for `state`; the web page returns it from puzzle.state().
#include <array>
#include <string>

#include "app/inspect/GameSnapshot.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/io/Json.hpp"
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

using engine::Json;
using engine::JsonNumber;

// Builds the snapshot's values in one document; keys are literals that outlive it, or copied.
struct Out {
    // Borrowed from the document in StateJson, which has to outlive the values built through this
    // struct.
    engine::JsonAllocator& allocator;

    Json Text(std::string_view text) const { return engine::JsonString(text, allocator); }
    Json Texts(const std::vector<std::string>& texts) const {
        return engine::JsonStrings(texts, allocator);
    }
    // The key is stored by pointer, so pass a literal. RapidJSON moves the value into the object,
    // and AddMember does not look for an existing member, so setting a key twice would leave two
    // members of that name.
    void Set(Json& object, const char* key, Json value) const {
        object.AddMember(rapidjson::StringRef(key), value, allocator);
    }
    void Push(Json& array, Json value) const { array.PushBack(value, allocator); }
};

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
    // The state's number is the index into the table, so the names must stand in the enumerators'
    // order. A number past the end, 9 or more, reads as MAX instead of running off the array.
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : "MAX";
}

Json AdsJson(engine::Engine& engine, const Out& out) {
    // Without an ad client in the world the three states read NONE. The overlay comes from the
    // engine's inspection and is told either way.
    const auto* client = engine.GetWorld().FindComponent<game::AdNetworkClient>();
    const auto none = game::AD_STATE::NONE;
    Json ads(rapidjson::kObjectType);
    out.Set(ads, "banner", out.Text(AdStateName(client ? client->GetBannerState() : none)));
    out.Set(ads, "interstitial",
            out.Text(AdStateName(client ? client->GetInterstitialState() : none)));
    out.Set(ads, "reward", out.Text(AdStateName(client ? client->GetRewardVideoState() : none)));
    out.Set(ads, "overlay", out.Text(engine.Inspect().adOverlay));
    return ads;
}

// Today's puzzle as the records keep it: its best score, whether it was cleared, the streak.
Json DailyJson(engine::Engine& engine, const Out& out) {
    // Read once and used for the date, the record and the streak, so the three describe the same
    // day even when midnight passes during the call. A day without a record reads as best 0 and
    // not cleared.
    const game::CalendarDate today = game::TodaysDate();
    const game::Records records(engine.Prefs());
    const std::optional<game::DailyRecord> day = records.DailyDay(today);
    Json daily(rapidjson::kObjectType);
    out.Set(daily, "date", out.Text(today.ToText()));
    out.Set(daily, "best", JsonNumber(day ? day->best : 0));
    out.Set(daily, "cleared", Json(day && day->cleared));
    out.Set(daily, "streak", JsonNumber(records.Streak(today).current));
    return daily;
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

// Writes the enumerators' numeric values in the span's order, so renumbering PANEL_TYPE changes
// what snapshot readers see.
Json Panels(std::span<const game::GameDefines::PANEL_TYPE> panels, const Out& out) {
    Json values(rapidjson::kArrayType);
    for (const auto value : panels) {
        out.Push(values, Json(static_cast<int>(value)));
    }
    return values;
}

// Accepts a handle that resolves to nothing and answers false, which lets a caller dereference the
// handle once this has returned true.
bool Shown(engine::ObjectHandle handle) {
    const engine::GameObject* object = handle.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

// Adds the board's members straight to the snapshot object. A missing component yields zeros,
// false or empty arrays instead of leaving keys out, so a reader finds the same keys in a menu as
// in play.
void AddBoard(const engine::World& world, Json& state, const Out& out) {
    const game::PuzzleBehaviour* puzzle = world.FindComponent<game::PuzzleBehaviour>();
    out.Set(state, "score", JsonNumber(puzzle ? puzzle->score : 0));
    out.Set(state, "targetScore", JsonNumber(puzzle ? puzzle->targetScore : 0));
    out.Set(state, "stalemate", Json(puzzle && puzzle->stalemate));
    out.Set(state, "scoreReached", Json(puzzle && puzzle->scoreReached));
    out.Set(state, "holding", Json(puzzle && puzzle->PanelHoldNow()));

    const game::StagePanel* field = world.FindComponent<game::StagePanel>();
    out.Set(state, "field", field ? Panels(field->fieldPanels, out) : Json(rapidjson::kArrayType));

    // Three parallel arrays with one entry per tray slot, so an index means the same slot in each.
    // For a vertical piece that fits, followed by an empty slot, tray holds a cell list and [],
    // trayTypes is ["VERTICAL", null] and trayFits is [true, true]: an empty slot counts as
    // fitting.
    Json tray(rapidjson::kArrayType);
    Json types(rapidjson::kArrayType);
    Json fits(rapidjson::kArrayType);
    if (const auto* space = world.FindComponent<game::SelectPanelSpace>()) {
        for (const auto& slot : space->GetSelectPanels()) {
            const game::SelectPanel* piece = slot.Get();
            out.Push(tray,
                     piece ? Panels(piece->GetPanelContent(), out) : Json(rapidjson::kArrayType));
            // As the tray shows it: false for a piece dimmed as fitting nowhere.
            out.Push(fits, Json(piece == nullptr || piece->ShownFitting()));
            // Null stands both for an empty slot and for a piece that reports no type.
            const auto type = piece ? piece->GetThisType() : std::nullopt;
            if (!type) {
                out.Push(types, Json());
            } else {
                out.Push(types, Json(rapidjson::StringRef(
                                    *type == game::SELECT_PANEL_TYPE::HORISONTAL ? "HORISONTAL"
                                                                                 : "VERTICAL")));
            }
        }
    }
    out.Set(state, "tray", std::move(tray));
    out.Set(state, "trayTypes", std::move(types));
    out.Set(state, "trayFits", std::move(fits));

    // Counts the direct children of the flash's parent object, and stays 0 when the component or
    // that parent is absent.
    int copies = 0;
    if (const auto* flash = world.FindComponent<game::PanelDeleteBehaviour>()) {
        if (const engine::GameObject* parent = flash->deletePanelParent.Get()) {
            copies = static_cast<int>(parent->Children().size());
        }
    }
    // Counts the handles that test true without asking Shown, so a line object that exists but is
    // inactive is counted too.
    int lines = 0;
    if (const auto* line = world.FindComponent<game::DeleteLine>()) {
        for (const engine::ObjectHandle& object : line->lineObj) {
            lines += object ? 1 : 0;
        }
    }
    Json effects(rapidjson::kObjectType);
    out.Set(effects, "copies", Json(copies));
    out.Set(effects, "lines", Json(lines));
    out.Set(state, "effects", std::move(effects));
}

void AddInterface(engine::Engine& engine, Json& state, const Out& out) {
    const engine::World& world = engine.GetWorld();
    const game::SceneLoader* loader = world.FindComponent<game::SceneLoader>();
    out.Set(state, "loading", Json(loader != nullptr && Shown(loader->SceneLoadingUI)));
    out.Set(state, "loadingBar", Json(loader != nullptr && Shown(loader->progressBarBase)));

    Json screens(rapidjson::kArrayType);
    if (const auto* manager = world.FindComponent<game::GameManager>()) {
        for (const engine::ObjectHandle& screen : manager->sequenceUIObj) {
            // Shown has to come first: it rejects handles with no object behind them, and the next
            // line dereferences the handle to read its name.
            if (Shown(screen)) {
                out.Push(screens, out.Text(screen->Name()));
            }
        }
    }
    out.Set(state, "screens", std::move(screens));

    // Keyed by object name, with disabled text components left out. JsonSet is used here because
    // out.Set would point at the name's characters and append a second member for a repeated name.
    Json texts(rapidjson::kObjectType);
    for (engine::Canvas* canvas : engine.Ui().CanvasesInDrawOrder()) {
        engine::UiSystem::VisitInDrawOrder(
            *canvas, [&](engine::GameObject& object, const engine::UiSystem::Placement&) {
                const auto* text = object.GetComponent<engine::Text>();
                if (text != nullptr && text->Enabled()) {
                    // A later object of the same name is the one told.
                    engine::JsonSet(texts, object.Name(), out.Text(text->text), out.allocator);
                }
            });
    }
    out.Set(state, "texts", std::move(texts));
    // English, the language of the recorded sessions, goes unsaid.
    if (const std::string& lang = game::Tr(engine).Language(); lang != "en") {
        out.Set(state, "lang", out.Text(lang));
    }
    out.Set(state, "buttons", out.Texts(ReachableButtons(engine)));
    // The button the focus ring is drawn over, or null while it is not shown.
    const engine::ShownButton* focus = engine.Focus().Shown();
    out.Set(state, "focus", focus != nullptr ? out.Text(focus->object) : Json());
}

}  // namespace

// Walks the UI front to back by reversing twice: the canvases from last drawn to first, and the
// buttons inside each the same way. If canvas A draws a1 then a2, and canvas B is drawn after it
// with b1, the result is b1, a2, a1, less those a tap would miss. Objects can share a name, so the
// list may hold repeats.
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
            // Asks the UI's own hit test instead of working out what covers what. If it answers
            // with another button or null, this one is dropped, even if its edge could still be
            // tapped. Null cannot match, because the collected objects were chosen for having a
            // Button.
            if (ui.ButtonAt(centre) == (*button)->GetComponent<engine::Button>()) {
                buttons.push_back((*button)->Name());
            }
        }
    }
    return buttons;
}

std::string StateJson(engine::Engine& engine) {
    engine::JsonDocument document;
    // The values allocate from this document, so it is declared before state and is still alive
    // when WriteJson turns state into the returned string.
    const Out out{document.GetAllocator()};
    Json state(rapidjson::kObjectType);
    out.Set(state, "frame", JsonNumber(engine.GetTime().FrameCount()));
    out.Set(state, "time", JsonNumber(engine.GetTime().Now()));
    out.Set(state, "scenes", out.Texts(engine.Scenes().LoadedSceneNames()));

    const engine::World& world = engine.GetWorld();
    const auto* sequence = world.FindComponent<game::GameSequence>();
    // A world with no GameSequence also reads as AWARE, so this value alone does not tell a reader
    // that a game is running.
    out.Set(state, "sequence",
            Json(rapidjson::StringRef(sequence ? SequenceName(sequence->GetSequence()) : "AWARE")));
    out.Set(state, "mode",
            Json(rapidjson::StringRef(ModeName(game::GameParam::GetCurrentGameMode()))));
    out.Set(state, "level", JsonNumber(game::SaveManager::LoadLevel()));
    out.Set(state, "highScore", JsonNumber(game::SaveManager::LoadHighScore()));
    out.Set(state, "daily", DailyJson(engine, out));
    // Both helpers add to the same top-level object, so a new key in them must differ from the
    // ones set here.
    AddBoard(world, state, out);
    AddInterface(engine, state, out);
    out.Set(state, "ads", AdsJson(engine, out));
    // Passed on as the stored text, without parsing; null means the key has no saved value.
    const auto pause = engine.Prefs().GetString(game::SaveManager::KEY_INTERSTITIALSTOPTIME);
    out.Set(state, "interstitialPauseUntil", pause ? out.Text(*pause) : Json());
    const auto* buttons = world.FindComponent<game::GameUIManager>();
    out.Set(state, "busy", Json(buttons != nullptr && buttons->gameUIIsBusy));
    out.Set(state, "openedUrls", out.Texts(engine.Inspect().openedUrls));
    out.Set(state, "sharedTexts", out.Texts(engine.Inspect().sharedTexts));
    out.Set(state, "sounds", out.Texts(engine.Sound().TakePlayed()));
    out.Set(state, "objects", JsonNumber(world.LiveObjectCount()));
    return engine::WriteJson(state);
}

}  // namespace inspect
