#include "game/shared/Translator.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "engine/io/Resources.hpp"
#include "engine/text/LanguageMatch.hpp"
#include "game/shared/GameContext.hpp"

namespace game {

const Language* FindLanguage(std::string_view code) {
    for (const Language& language : kLanguages) {
        if (language.code == code) {
            return &language;
        }
    }
    return nullptr;
}

bool Translator::Show(const engine::Resources& resources, std::string_view code) {
    const game::Language* language = FindLanguage(code);
    if (language == nullptr) {
        log_->LogWarning("texts: no language " + std::string(code) + " is shipped");
        return false;
    }
    if (language->code == "en") {
        Use(engine::Catalog(*log_), "en");
        return true;
    }
    const std::string path = "lang/" + std::string(language->code);
    std::optional<std::vector<std::uint8_t>> bytes = resources.LoadBytes(path, ".mo");
    if (!bytes) {
        log_->LogWarning("texts: " + path + ".mo is missing; the texts stay as they are");
        return false;
    }
    engine::Catalog::Read read =
        engine::Catalog::FromMo(std::string(bytes->begin(), bytes->end()), *log_);
    if (!read.catalog) {
        log_->LogWarning("texts: " + path + ".mo is unusable (" + read.error +
                         "); the texts stay as they are");
        return false;
    }
    Use(std::move(*read.catalog), std::string(language->code));
    return true;
}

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

void ApplyLanguage(engine::Engine& engine) {
    Translator& tr = Tr(engine);
    const std::optional<std::string> saved = engine.Prefs().GetString(KEY_LANGUAGE);
    if (saved && FindLanguage(*saved) != nullptr && tr.Show(engine.GetResources(), *saved)) {
        return;
    }
    const std::vector<std::string> device = engine.GetPlatform().PreferredLanguages();
    const std::vector<std::string_view> preferred(device.begin(), device.end());
    std::array<std::string_view, kLanguages.size()> shipped{};
    std::transform(kLanguages.begin(), kLanguages.end(), shipped.begin(),
                   [](const Language& language) { return language.code; });
    if (!tr.Show(engine.GetResources(), engine::MatchLanguage(preferred, shipped, "en"))) {
        tr.Show(engine.GetResources(), "en");
    }
}

bool ChooseLanguage(engine::Engine& engine, std::string_view code) {
    if (!Tr(engine).Show(engine.GetResources(), code)) {
        return false;
    }
    engine.Prefs().SetString(KEY_LANGUAGE, std::string(code));
    return true;
}

Translator& Tr(engine::Engine& engine) {
    GameContext& context = GameContext::Of(engine);
    if (!context.translator) {
        context.translator.emplace(engine.Log());
    }
    return *context.translator;
}

}  // namespace game
