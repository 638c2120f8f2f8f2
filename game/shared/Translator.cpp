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
#include "engine/render/GlyphAtlas.hpp"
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
        font_.reset();
        return true;
    }
    const std::string path = "lang/" + std::string(language->code);
    const std::optional<std::vector<std::uint8_t>> bytes = resources.LoadBytes(path, ".lang");
    if (!bytes) {
        log_->LogWarning("texts: " + path + ".lang is missing; the texts stay as they are");
        return false;
    }
    return ShowFile(*bytes, language->code);
}

namespace {

// The next part of a language's file: its length (four bytes, little-endian), then its bytes;
// none when the file is cut short.
std::optional<std::span<const std::uint8_t>> TakePart(std::span<const std::uint8_t>& file) {
    if (file.size() < 4) {
        return std::nullopt;
    }
    const std::size_t length =
        file[0] | (file[1] << 8U) | (file[2] << 16U) | (static_cast<std::size_t>(file[3]) << 24U);
    if (length > file.size() - 4) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> part = file.subspan(4, length);
    file = file.subspan(4 + length);
    return part;
}

}  // namespace

bool Translator::ShowFile(std::span<const std::uint8_t> file, std::string_view code) {
    // The catalog, the characters its font draws, the font.
    const auto catalog = TakePart(file);
    const auto characters = TakePart(file);
    std::optional<engine::Catalog> read;
    std::optional<engine::GlyphAtlas> atlas;
    if (characters) {
        std::u32string more;
        const std::string_view text(reinterpret_cast<const char*>(characters->data()),
                                    characters->size());
        for (std::size_t at = 0; at < text.size();) {
            more.push_back(engine::NextCodepoint(text, at));
        }
        read = engine::Catalog::FromBytes(std::string(catalog->begin(), catalog->end()), *log_)
                   .catalog;
        atlas = engine::GlyphAtlas::Bake(file, engine::GlyphAtlas::kBakedPixelHeight, more);
    }
    if (!read || !atlas) {
        log_->LogWarning("texts: the file of " + std::string(code) +
                         " is unusable; the texts stay as they are");
        return false;
    }
    Use(std::move(*read), std::string(code));
    font_ = std::make_shared<const engine::GlyphAtlas>(std::move(*atlas));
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

namespace {

// Shows `code` from the resources, else from a fetched file (then, while it is on its way, the
// language waits and the shown one stays); the engine draws with its font.
bool ShowLanguage(engine::Engine& engine, std::string_view code) {
    Translator& tr = Tr(engine);
    tr.waiting.reset();
    const Language* language = FindLanguage(code);
    const std::string path = "lang/" + std::string(language ? language->code : code);
    if (language != nullptr && code != "en" && !engine.GetResources().LoadBytes(path, ".lang")) {
        const engine::Platform::Fetched fetched = engine.GetPlatform().FetchFile(path + ".lang");
        if (fetched.waiting) {
            tr.waiting = std::string(code);
            return false;
        }
        if (!fetched.bytes.empty()) {
            const bool shown = tr.ShowFile(fetched.bytes, code);
            engine.SetTextFont(tr.Font());
            return shown;
        }
    }
    const bool shown = tr.Show(engine.GetResources(), code);
    engine.SetTextFont(tr.Font());
    return shown;
}

}  // namespace

void ApplyLanguage(engine::Engine& engine) {
    const std::optional<std::string> saved = engine.Prefs().GetString(KEY_LANGUAGE);
    if (saved && FindLanguage(*saved) != nullptr) {
        if (ShowLanguage(engine, *saved) || Tr(engine).waiting) {
            return;
        }
    }
    const std::vector<std::string> device = engine.GetPlatform().PreferredLanguages();
    const std::vector<std::string_view> preferred(device.begin(), device.end());
    std::array<std::string_view, kLanguages.size()> shipped{};
    std::transform(kLanguages.begin(), kLanguages.end(), shipped.begin(),
                   [](const Language& language) { return language.code; });
    if (!ShowLanguage(engine, engine::MatchLanguage(preferred, shipped, "en")) &&
        !Tr(engine).waiting) {
        ShowLanguage(engine, "en");
    }
}

bool ChooseLanguage(engine::Engine& engine, std::string_view code) {
    if (FindLanguage(code) == nullptr) {
        return false;
    }
    // Saved at once, so that a file still on its way is the choice the next start shows.
    engine.Prefs().SetString(KEY_LANGUAGE, std::string(code));
    return ShowLanguage(engine, code);
}

bool PollLanguage(engine::Engine& engine) {
    const std::optional<std::string> code = Tr(engine).waiting;
    if (!code) {
        return false;
    }
    if (ShowLanguage(engine, *code)) {
        return true;
    }
    if (!Tr(engine).waiting) {
        engine.Log().LogWarning("texts: lang/" + *code + ".lang could not be fetched");
    }
    return false;
}

std::string_view NextLanguage(std::string_view code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].code == code) {
            return kLanguages[(i + 1) % kLanguages.size()].code;
        }
    }
    return kLanguages.front().code;
}

Translator& Tr(engine::Engine& engine) {
    GameContext& context = GameContext::Of(engine);
    if (!context.translator) {
        context.translator.emplace(engine.Log());
    }
    return *context.translator;
}

}  // namespace game
