// The shown language's texts: the messages of game/shared/Texts.hpp looked up in that language's
// catalog (English needs none) and their placeholders filled. One per running game, in its
// GameContext, so that a change of language shows in every text set after it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/DebugLog.hpp"
#include "engine/text/Catalog.hpp"
#include "engine/text/MessageFormat.hpp"
#include "game/shared/Texts.hpp"

namespace engine {
class Engine;
}

namespace game {

class Translator {
public:
    // English.
    explicit Translator(engine::DebugLog& log) : catalog_(log) {}

    // Shows `catalog`'s language from now on; `code` is its shipped code ("de", "pt_BR").
    void Use(engine::Catalog catalog, std::string code);
    // The shown language's code, "en" for English.
    const std::string& Language() const { return language_; }

    std::string operator()(texts::Message message,
                           std::initializer_list<engine::MessageArgument> arguments = {});
    // The form for `n`; a negative count takes the form of its size.
    std::string operator()(texts::PluralMessage message, long long n,
                           std::initializer_list<engine::MessageArgument> arguments = {});

private:
    engine::Catalog catalog_;
    std::string language_ = "en";
};

// The running game's translator.
Translator& Tr(engine::Engine& engine);

}  // namespace game
