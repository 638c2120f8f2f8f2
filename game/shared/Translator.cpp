#include "game/shared/Translator.hpp"

#include <span>
#include <utility>

#include "engine/core/Engine.hpp"
#include "game/shared/GameContext.hpp"

namespace game {

void Translator::Use(engine::Catalog catalog, std::string code) {
    catalog_ = std::move(catalog);
    language_ = std::move(code);
}

std::string Translator::operator()(texts::Message message,
                                   std::initializer_list<engine::MessageArgument> arguments) {
    return engine::FormatMessage(catalog_.Text(message.id),
                                 std::span(arguments.begin(), arguments.size()));
}

std::string Translator::operator()(texts::PluralMessage message, long long n,
                                   std::initializer_list<engine::MessageArgument> arguments) {
    const unsigned long count =
        n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    return engine::FormatMessage(catalog_.Text(message.id, message.plural, count),
                                 std::span(arguments.begin(), arguments.size()));
}

Translator& Tr(engine::Engine& engine) {
    GameContext& context = GameContext::Of(engine);
    if (!context.translator) {
        context.translator.emplace(engine.Log());
    }
    return *context.translator;
}

}  // namespace game
