// What the game keeps in its static holders, for one engine: the game mode, the referer, the
// stage tables, the cell pictures and the screen constants. The engine owns it; the holders'
// static functions forward into the current engine's context, so two engines never share these.
#pragma once

#include <array>
#include <optional>

#include "engine/core/GameContextBase.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/rules/GameMode.hpp"
#include "game/rules/StageTable.hpp"
#include "game/shared/Defines.hpp"
#include "game/shared/GameStart.hpp"
#include "game/shared/OldSceneData.hpp"
#include "game/shared/Translator.hpp"

namespace engine {
class Engine;
}

namespace game {

struct GameContext final : engine::GameContextBase {
    // A fresh context, handed to `engine` (replacing any it had); the boot calls this.
    static GameContext& Install(engine::Engine& engine);
    // The context of the current engine.
    static GameContext& Current();
    // The context of `engine`, for components, which know their engine.
    static GameContext& Of(engine::Engine& engine);

    GAME_MODE currentGameMode = GAME_MODE::NORMAL;  // GameParam
    std::optional<GameStart> gameStart;             // GameParam: how the next game starts
    // The game in play went on in another copy of the game; the menu says so once.
    bool gameContinuesElsewhere = false;
    OldSceneData oldSceneData;  // OldSceneData::instance()
    // Read at first use through this engine's resources; none until then.
    std::optional<LoadedStageTables> stageTables;
    std::optional<std::array<engine::SpriteRef, 4>> panelSprites;  // PanelPictures::PanelSprites
    std::optional<Defines::ScreenConstants> screenConstants;       // taken at first use
    std::optional<Translator> translator;  // the shown language's texts; English until set
};

}  // namespace game
