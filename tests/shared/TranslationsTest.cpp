// The shipped translations, as the build compiled them: every language has every message with
// the English placeholders and every plural form its rule can pick, and a broken entry shows in
// English alone, with one warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/text/Catalog.hpp"
#include "engine/text/MessageFormat.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"
#include "support/TestEngine.hpp"

namespace game {
namespace {

// Reads the compiled language files in two ways: some tests hand the catalog bytes straight to the
// parser, others go through the translator or a whole engine. The log is the witness for silent
// fallbacks, since a message shown in English leaves a warning there, so a drained log without
// lines means that every text was found. Placeholder names are compared sorted, because a
// translation may reorder them but not drop, add or rename one.
std::vector<std::string_view> SortedNames(std::string_view text) {
    std::optional<std::vector<std::string_view>> names = engine::PlaceholderNames(text);
    EXPECT_TRUE(names) << "unreadable placeholders in: " << text;
    std::vector<std::string_view> sorted = names.value_or(std::vector<std::string_view>{});
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The catalog part of the language's file as the build wrote it (after its length).
std::string CompiledBytes(std::string_view code) {
    const engine::Resources resources(PUZZLE_ASSET_DIR);
    const std::optional<std::vector<std::uint8_t>> bytes =
        resources.LoadBytes("lang/" + std::string(code), ".lang");
    // The function returns a value, so a fatal assertion cannot be used here; the check below
    // returns early instead, before the optional is dereferenced.
    EXPECT_TRUE(bytes && bytes->size() >= 4) << code << ".lang was not written";
    if (!bytes || bytes->size() < 4) {
        return {};
    }
    // The length is stored lowest byte first: 0x10 0x02 0x00 0x00 is 16 + 2 * 256 = 528. The top
    // byte is widened before its shift, because 0x80 or more shifted by 24 does not fit a 32-bit
    // int.
    const std::size_t length = (*bytes)[0] | ((*bytes)[1] << 8U) | ((*bytes)[2] << 16U) |
                               (static_cast<std::size_t>((*bytes)[3]) << 24U);
    return std::string(bytes->begin() + 4,
                       bytes->begin() + 4 + static_cast<std::ptrdiff_t>(length));
}

// Taking the lines also empties the log, so a second call returns just what was logged in between.
// The tests rely on this to count warnings step by step.
std::vector<std::string> Lines(engine::DebugLog& log) {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.TakeLines()) {
        out.push_back(line.text);
    }
    return out;
}

TEST(TranslationsTest, EveryLanguageHasEveryMessageFormAndPlaceholder) {
    for (const Language& language : kLanguages) {
        // The message ids are themselves the English texts, so there is no translation to compare.
        if (language.code == "en") {
            continue;
        }
        SCOPED_TRACE(std::string(language.code));
        engine::DebugLog log;
        engine::Catalog::Read read = engine::Catalog::FromBytes(CompiledBytes(language.code), log);
        ASSERT_TRUE(read.catalog) << read.error;
        engine::Catalog& catalog = *read.catalog;
        for (const texts::Message& message : texts::kMessages) {
            const std::string_view text = catalog.Text(message.id);
            EXPECT_FALSE(text.empty()) << message.id;
            EXPECT_EQ(SortedNames(text), SortedNames(message.id)) << message.id;
        }
        for (const texts::PluralMessage& message : texts::kPluralMessages) {
            // Counts far enough to reach every form of every rule shipped (Russian's "many"
            // starts at 5, its "one" comes back at 21).
            std::set<unsigned long> forms;
            for (unsigned long n = 0; n <= 200; ++n) {
                // Collects the distinct form numbers that the counts reach. In Russian 1 and 21
                // share one, 3 has another and 5 and 11 a third, so the set ends with three
                // entries.
                forms.insert(engine::PluralForm(catalog.Plural(), n));
                const std::string_view text = catalog.Text(message.id, message.plural, n);
                EXPECT_FALSE(text.empty()) << message.id << " for " << n;
                EXPECT_EQ(SortedNames(text), SortedNames(message.id)) << message.id << " " << n;
            }
            // A form that the catalog declares but no count up to 200 picks makes the two numbers
            // differ.
            EXPECT_EQ(forms.size(), catalog.PluralCount()) << message.id;
        }
        // The catalog warns about each message it had to show in English.
        EXPECT_EQ(Lines(log), std::vector<std::string>{});
    }
}

TEST(TranslationsTest, TheTranslatorShowsAShippedLanguageAndRefusesOthers) {
    engine::DebugLog log;
    const engine::Resources resources(PUZZLE_ASSET_DIR);
    Translator tr(log);
    EXPECT_EQ(tr(texts::kBest, {{"score", "12"}}), "Best 12");
    ASSERT_TRUE(tr.Show(resources, "de"));
    EXPECT_EQ(tr.Language(), "de");
    EXPECT_EQ(tr(texts::kBest, {{"score", "12"}}), "Rekord 12");
    // The count picks the plural form and the placeholder supplies the digits shown; they are
    // separate arguments and have to agree.
    EXPECT_EQ(tr(texts::kEndlessScore, 1, {{"score", "1"}}), "1 Punkt.");
    EXPECT_EQ(tr(texts::kEndlessScore, 7, {{"score", "7"}}), "7 Punkte.");
    ASSERT_TRUE(tr.Show(resources, "ru"));
    EXPECT_EQ(tr(texts::kEndlessScore, 21, {{"score", "21"}}), "21 очко.");
    EXPECT_EQ(tr(texts::kEndlessScore, 3, {{"score", "3"}}), "3 очка.");
    // 11 ends in 1 like 21 but takes the form for many, so a rule that looks at the last digit
    // alone would fail here.
    EXPECT_EQ(tr(texts::kEndlessScore, 11, {{"score", "11"}}), "11 очков.");
    EXPECT_EQ(Lines(log), std::vector<std::string>{});

    // Show wants an exact code: "pt" is refused although pt_BR is shipped. A refusal keeps the
    // language shown before and logs one line.
    for (const std::string_view code : {"xx", "pt", ""}) {
        EXPECT_FALSE(tr.Show(resources, code)) << code;
        EXPECT_EQ(tr.Language(), "ru");
        EXPECT_EQ(Lines(log).size(), 1U) << code;
    }
    ASSERT_TRUE(tr.Show(resources, "en"));
    EXPECT_EQ(tr(texts::kEndlessScore, 7, {{"score", "7"}}), "7 point.");
}

TEST(TranslationsTest, ABrokenEntryShowsInEnglishAloneWithOneWarning) {
    // The German file with the high score's entry under another id, patched in place (the same
    // length, so that the file stays well-formed): the game finds no translation for it.
    std::string bytes = CompiledBytes("de");
    // The zero byte is added as a character of its own, because inside the literal it would end
    // the string there. Searching for id and translation together finds this entry and not another
    // text that starts alike.
    const std::string good = std::string("Best {score}") + '\0' + "Rekord {score}";
    const std::size_t at = bytes.find(good);
    ASSERT_NE(at, std::string::npos);
    // Four bytes replace four, so the id becomes "Beat {score}" and the lengths and offsets in the
    // file still hold.
    bytes.replace(at, 4, "Beat");

    engine::DebugLog log;
    engine::Catalog::Read read = engine::Catalog::FromBytes(bytes, log);
    ASSERT_TRUE(read.catalog) << read.error;
    Translator tr(log);
    tr.Use(std::move(*read.catalog), "de");
    EXPECT_EQ(tr(texts::kBest, {{"score", "40"}}), "Best 40");
    // The second lookup of the same message must not warn again; the count of one below covers
    // both calls.
    EXPECT_EQ(tr(texts::kBest, {{"score", "41"}}), "Best 41");
    // Another message is still German, so the fallback works per message and not for the whole
    // catalog.
    EXPECT_EQ(tr(texts::kRetry), "Nochmal");
    const std::vector<std::string> warnings = Lines(log);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("Best {score}"), std::string::npos) << warnings[0];
}

TEST(TranslationsTest, EachLanguagesFontDrawsEveryCharacterOfItsTextsOnOnePage) {
    const engine::Resources resources(PUZZLE_ASSET_DIR);
    for (const Language& language : kLanguages) {
        if (language.code == "en") {
            continue;
        }
        SCOPED_TRACE(std::string(language.code));
        engine::DebugLog log;
        Translator tr(log);
        ASSERT_TRUE(tr.Show(resources, language.code));
        const auto& font = tr.Font();
        ASSERT_NE(font, nullptr);
        const auto& page = font->AtlasTexture();
        EXPECT_LE(page->width, 2048);
        EXPECT_LE(page->height, 2048);
        // The language's own name goes into the sample as well, so its characters need glyphs too.
        std::string shown(language.name);
        for (const texts::Message& message : texts::kMessages) {
            shown += tr(message);
        }
        for (const texts::PluralMessage& message : texts::kPluralMessages) {
            // A few counts are enough to bring out the different plural texts; for Russian 1, 2
            // and 5 give three different forms.
            for (const long long n : {0LL, 1LL, 2LL, 5LL, 21LL}) {
                shown += tr(message, n);
            }
        }
        // The loop has no step of its own: NextCodepoint moves the position past the character it
        // reads.
        for (std::size_t at = 0; at < shown.size();) {
            const char32_t c = engine::NextCodepoint(shown, at);
            // A line break is exempt, as it is layout and needs no glyph.
            EXPECT_TRUE(c == U'\n' || font->Has(c)) << "U+" << std::hex << static_cast<int>(c);
        }
    }
}

TEST(TranslationsTest, TheDevicesLanguagesPickTheNearestShippedOneUnlessAChoiceIsSaved) {
    struct Case {
        std::vector<std::string> device;
        std::optional<std::string> saved;
        std::string_view shown;
    };
    // A region that is not shipped falls back to its language, as de-AT does to de and pt-PT to
    // pt_BR. Traditional Chinese is not answered with zh_CN: zh-TW is passed over and the next
    // entry, ko-KR, decides. With no match at all English is shown.
    const std::vector<Case> cases{
        {{}, std::nullopt, "en"},
        {{"de-AT", "en-US"}, std::nullopt, "de"},
        {{"pt-PT"}, std::nullopt, "pt_BR"},
        {{"zh-TW", "ko-KR"}, std::nullopt, "ko"},
        {{"zh-Hans-CN"}, std::nullopt, "zh_CN"},
        {{"nl-NL", "sv"}, std::nullopt, "en"},
        {{"de-DE"}, std::string("tr"), "tr"},
        // A saved value that names no shipped language is passed over.
        {{"ru-RU"}, std::string("xx"), "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.empty() ? std::string("no device language") : c.device[0]);
        platform::headless::HeadlessOptions options = testing_support::DefaultTestOptions();
        options.languages = c.device;
        TestEngine test(options);
        if (c.saved) {
            // The choice has to be stored before ApplyLanguage runs, since that call is what
            // weighs it against the device's list.
            test.engine.Prefs().SetString(KEY_LANGUAGE, *c.saved);
        }
        ApplyLanguage(test.engine);
        EXPECT_EQ(Tr(test.engine).Language(), c.shown);
    }
}

}  // namespace
}  // namespace game
