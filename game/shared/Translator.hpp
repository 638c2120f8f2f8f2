// The shown language's texts: the messages of game/shared/Texts.hpp looked up in that language's
// catalog (English needs none) and their placeholders filled. One per running game, in its
// GameContext, so that a change of language shows in every text set after it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/DebugLog.hpp"
#include "engine/text/Catalog.hpp"
#include "engine/text/MessageFormat.hpp"
#include "game/shared/Texts.hpp"

namespace engine {
class Engine;
class GlyphAtlas;
class Resources;
}  // namespace engine

namespace game {

// A shipped language: its catalog's code (assets/lang/<code>.po) and its name in itself.
struct Language {
    std::string_view code;
    std::string_view name;
};
inline constexpr std::array<Language, 12> kLanguages{{
    {"en", "English"},
    {"es", "Español"},
    {"pt_BR", "Português"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"ru", "Русский"},
    {"tr", "Türkçe"},
    {"id", "Bahasa Indonesia"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"zh_CN", "简体中文"},
}};
// The shipped language with `code`, or none.
const Language* FindLanguage(std::string_view code);

class Translator {
public:
    // English.
    explicit Translator(engine::DebugLog& log) : log_(&log), catalog_(log) {}

    // Shows `catalog`'s language from now on; `code` is its shipped code ("de", "pt_BR").
    void Use(engine::Catalog catalog, std::string code);
    // Shows the shipped language `code` from its file, read through `resources`
    // (lang/<code>.lang: its catalog and the font that draws it; English has none). False, with
    // a warning and the shown language kept, when `code` is not shipped or its file is missing
    // or unreadable.
    bool Show(const engine::Resources& resources, std::string_view code);
    // The same from the file's bytes.
    bool ShowFile(std::span<const std::uint8_t> file, std::string_view code);
    // The shown language's code, "en" for English.
    const std::string& Language() const { return language_; }
    // The font of the shown language's file; none for English (the packaged font draws it).
    const std::shared_ptr<const engine::GlyphAtlas>& Font() const { return font_; }
    // A shipped language whose file is still being fetched, to be shown once it arrives.
    std::optional<std::string> waiting;

    std::string operator()(const texts::Message& message);
    std::string operator()(const texts::Message& message,
                           std::initializer_list<engine::MessageArgument> arguments);
    // The form for `n`; a negative count takes the form of its size.
    std::string operator()(const texts::PluralMessage& message, long long n,
                           std::initializer_list<engine::MessageArgument> arguments = {});
    // The same with whole numbers for the placeholders, written in digits.
    struct Number {
        std::string_view name;
        long long value;
    };
    std::string operator()(const texts::Message& message, std::initializer_list<Number> numbers);
    std::string operator()(const texts::PluralMessage& message, long long n,
                           std::initializer_list<Number> numbers);

private:
    engine::DebugLog* log_;
    engine::Catalog catalog_;
    std::string language_ = "en";
    std::shared_ptr<const engine::GlyphAtlas> font_;
};

// The running game's translator.
Translator& Tr(engine::Engine& engine);

// The player's choice of language, a shipped code, kept beside the other saved values.
inline constexpr std::string_view KEY_LANGUAGE = "key_language";
// Shows the saved choice when it names a shipped language, else the nearest shipped one to the
// device's preferred languages, else English. The boot calls it before the first scene.
void ApplyLanguage(engine::Engine& engine);
// Shows `code` and saves it as the player's choice; false when it cannot be shown (yet: a file
// being fetched is shown and saved once it arrives, by PollLanguage).
bool ChooseLanguage(engine::Engine& engine, std::string_view code);
// Shows the language whose file was being fetched once it has arrived; true when the shown
// language changed, so that the screens are built again in it.
bool PollLanguage(engine::Engine& engine);
// The shipped language after the shown one, in kLanguages' order, back to the first.
std::string_view NextLanguage(std::string_view code);

}  // namespace game
