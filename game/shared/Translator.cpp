/*
 * Chooses the game's language and turns message ids into finished text in it. ApplyLanguage,
 * ChooseLanguage and PollLanguage go through ShowLanguage, which finds the language's file in the
 * resources or fetches it, has the Translator unpack it into a catalog and a font, and hands the
 * font to the engine. They share one Translator per game context, obtained through Tr, whose
 * waiting field holds the code of a language still being fetched. While it is set, PollLanguage
 * has to be called again until the file arrives or fails. The call operators look a message up in
 * the current catalog and fill in its arguments.
 */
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

// Matches the whole code exactly, so "en-US" does not find "en". The result points into kLanguages
// and is null for an unknown code.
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
    // English needs no file: it runs on an empty catalog and without a font of its own.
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
    // For example, the bytes 5, 1, 0, 0 give 5 + 256 = 261. The last byte is widened before its
    // shift, because a value of 128 or more moved up 24 bits would not fit a signed int.
    const std::size_t length =
        file[0] | (file[1] << 8U) | (file[2] << 16U) | (static_cast<std::size_t>(file[3]) << 24U);
    // Subtracting from the size, already known to be at least 4, cannot wrap around, whereas
    // adding 4 to a huge length could.
    if (length > file.size() - 4) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> part = file.subspan(4, length);
    // The caller's span moves past the part only on success; a failed call leaves it where it was.
    file = file.subspan(4 + length);
    return part;
}

}  // namespace

bool Translator::ShowFile(std::span<const std::uint8_t> file, std::string_view code) {
    // The catalog, the characters its font draws, the font.
    const auto catalog = TakePart(file);
    const auto characters = TakePart(file);
    // Checking the second part covers the first too: if the catalog could not be taken, the span
    // has not moved and the same read fails again.
    if (characters) {
        const auto* bytes = reinterpret_cast<const char*>(catalog->data());
        engine::Catalog::Read read =
            engine::Catalog::FromBytes(std::string(bytes, catalog->size()), *log_);
        // The font has no length in front of it; it is whatever remains after the two parts.
        std::optional<engine::GlyphAtlas> atlas = engine::GlyphAtlas::Bake(
            file, engine::GlyphAtlas::kBakedPixelHeight,
            std::string_view(reinterpret_cast<const char*>(characters->data()),
                             characters->size()));
        // Catalog and font are replaced together or not at all, so a bad file leaves the shown
        // language intact.
        if (read.catalog && atlas) {
            Use(std::move(*read.catalog), std::string(code));
            font_ = std::make_shared<const engine::GlyphAtlas>(std::move(*atlas));
            return true;
        }
    }
    log_->LogWarning("texts: the file of a language is missing or unusable: " + std::string(code));
    return false;
}

void Translator::Use(engine::Catalog catalog, std::string code) {
    catalog_ = std::move(catalog);
    language_ = std::move(code);
}

std::string Translator::operator()(const texts::Message& message) {
    return engine::FormatMessage(catalog_.Text(message.id), {});
}

std::string Translator::operator()(const texts::Message& message,
                                   std::initializer_list<engine::MessageArgument> arguments) {
    return engine::FormatMessage(catalog_.Text(message.id),
                                 std::span(arguments.begin(), arguments.size()));
}

namespace {

// Up to four numbers in digits, and the arguments that name them.
struct Digits {
    std::array<std::string, 4> text;
    std::array<engine::MessageArgument, 4> arguments{};
    std::size_t count = 0;

    explicit Digits(std::initializer_list<Translator::Number> numbers) {
        for (const Translator::Number& number : numbers) {
            // A fifth number and those after it are dropped without a warning.
            if (count == text.size()) {
                break;
            }
            text[count] = std::to_string(number.value);
            arguments[count] = {number.name, text[count]};
            ++count;
        }
    }
    std::span<const engine::MessageArgument> Span() const { return {arguments.data(), count}; }
};

}  // namespace

std::string Translator::operator()(const texts::Message& message,
                                   std::initializer_list<Number> numbers) {
    const Digits digits(numbers);
    return engine::FormatMessage(catalog_.Text(message.id), digits.Span());
}

// The count only selects the plural form. A text that also displays it needs it among the numbers.
std::string Translator::operator()(const texts::PluralMessage& message, long long n,
                                   std::initializer_list<Number> numbers) {
    const Digits digits(numbers);
    const unsigned long count =
        n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    return engine::FormatMessage(catalog_.Text(message.id, message.plural, count), digits.Span());
}

std::string Translator::operator()(const texts::PluralMessage& message, long long n,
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
    // Each attempt forgets the earlier wait, so a newly chosen language replaces one still on its
    // way.
    tr.waiting.reset();
    bool shown = false;
    if (code == "en") {
        shown = tr.Show(engine.GetResources(), code);
    } else {
        const std::string path = "lang/" + std::string(code);
        std::optional<std::vector<std::uint8_t>> bytes =
            engine.GetResources().LoadBytes(path, ".lang");
        if (!bytes) {
            engine::Platform::Fetched fetched = engine.GetPlatform().FetchFile(path + ".lang");
            if (fetched.waiting) {
                tr.waiting = std::string(code);
                // False here means "not yet"; callers tell it from a failure by looking at
                // waiting.
                return false;
            }
            bytes = std::move(fetched.bytes);
        }
        shown = tr.ShowFile(*bytes, code);
    }
    engine.SetTextFont(tr.Font());
    return shown;
}

}  // namespace

void ApplyLanguage(engine::Engine& engine) {
    const std::optional<std::string> saved = engine.Prefs().GetString(KEY_LANGUAGE);
    if (saved && FindLanguage(*saved) != nullptr) {
        // A language on its way counts as settled; falling through would start another one and
        // clear the wait.
        if (ShowLanguage(engine, *saved) || Tr(engine).waiting) {
            return;
        }
    }
    const std::vector<std::string> device = engine.GetPlatform().PreferredLanguages();
    // These are views into the strings of device, which must stay alive until the match is made.
    const std::vector<std::string_view> preferred(device.begin(), device.end());
    std::array<std::string_view, kLanguages.size()> shipped{};
    std::transform(kLanguages.begin(), kLanguages.end(), shipped.begin(),
                   [](const Language& language) { return language.code; });
    if (!ShowLanguage(engine, engine::MatchLanguage(preferred, shipped, "en")) &&
        !Tr(engine).waiting) {
        ShowLanguage(engine, "en");
    }
}

// False can also mean that the file is still being fetched. The preference stays saved even if
// showing the language fails.
bool ChooseLanguage(engine::Engine& engine, std::string_view code) {
    if (FindLanguage(code) == nullptr) {
        return false;
    }
    // Saved at once, so that a file still on its way is the choice the next start shows.
    engine.Prefs().SetString(KEY_LANGUAGE, std::string(code));
    return ShowLanguage(engine, code);
}

bool PollLanguage(engine::Engine& engine) {
    // A copy is needed, because ShowLanguage resets waiting while still using the code passed to
    // it.
    const std::optional<std::string> code = Tr(engine).waiting;
    if (!code) {
        return false;
    }
    if (ShowLanguage(engine, *code)) {
        return true;
    }
    // With waiting cleared the fetch has ended in failure, so the next poll returns early and the
    // warning is logged once.
    if (!Tr(engine).waiting) {
        engine.Log().LogWarning("texts: lang/" + *code + ".lang could not be fetched");
    }
    return false;
}

// Steps through kLanguages in a circle: with three languages, index 2 leads to 3 % 3 = 0. An
// unknown code gives the first language.
std::string_view NextLanguage(std::string_view code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].code == code) {
            return kLanguages[(i + 1) % kLanguages.size()].code;
        }
    }
    return kLanguages.front().code;
}

// Creates the Translator on first use; later calls return the same one, which keeps the catalog
// and the wait between calls.
Translator& Tr(engine::Engine& engine) {
    GameContext& context = GameContext::Of(engine);
    if (!context.translator) {
        context.translator.emplace(engine.Log());
    }
    return *context.translator;
}

}  // namespace game
