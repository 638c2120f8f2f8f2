// The shipped language nearest to the player's preferred locales.
#include "engine/text/LanguageMatch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Order matters when a language is shipped more than once, as the second test shows. Entries use
// an underscore, and a match is returned in the entry's spelling: "pt-BR" gives "pt_BR".
constexpr std::string_view kShipped[] = {"en", "es", "pt_BR", "fr", "de", "it",
                                         "ru", "tr", "id",    "ja", "ko", "zh_CN"};

TEST(LanguageMatchTest, EachPreferenceListPicksTheNearestShippedLanguage) {
    struct Case {
        std::vector<std::string_view> preferred;
        std::string_view expected;
    };
    // Preferences may use hyphens or underscores, differ in case and carry suffixes such as
    // ".UTF-8" or "@euro". For Chinese a script tag outranks the region: "zh-Hans-HK" is
    // Simplified and "zh-Hant-CN" Traditional, while "zh-HK" without a script counts as
    // Traditional. An entry that names no shipped language is passed over and the next one tried,
    // so {"x-bogus", "fr-CA"} gives "fr".
    const std::vector<Case> cases{
        {{"de-DE"}, "de"},
        {{"de"}, "de"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt_BR"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"},
        {{"pt"}, "pt_BR"},
        {{"zh-Hans-CN"}, "zh_CN"},
        {{"zh-CN"}, "zh_CN"},
        {{"zh"}, "zh_CN"},
        {{"zh-SG"}, "zh_CN"},
        {{"zh-Hans-HK"}, "zh_CN"},
        // Traditional script: no Simplified catalog stands in for it.
        {{"zh-TW"}, "en"},
        {{"zh-Hant"}, "en"},
        {{"zh-Hant-CN"}, "en"},
        {{"zh-HK", "ja-JP"}, "ja"},
        {{"zh-TW", "zh-CN"}, "zh_CN"},
        {{"en-GB"}, "en"},
        {{"EN-us"}, "en"},
        {{"ja"}, "ja"},
        {{"ko-KR"}, "ko"},
        {{"tr-TR"}, "tr"},
        {{"id-ID"}, "id"},
        {{"es-419"}, "es"},
        {{"ru_RU.UTF-8"}, "ru"},
        {{"fr_FR@euro"}, "fr"},
        {{"de-DE-u-co-phonebk"}, "de"},
        {{"sr-Latn"}, "en"},
        {{"sr-Latn", "it-IT"}, "it"},
        {{"x-bogus"}, "en"},
        {{"x-bogus", "fr-CA"}, "fr"},
        {{""}, "en"},
        {{"", "-", "_", "C", "POSIX", "i-klingon"}, "en"},
        {{}, "en"},
        // The order of the preferences decides, not how closely a later one matches.
        {{"en-GB", "fr-FR"}, "en"},
        {{"de-AT", "fr"}, "de"},
        {{"nl-NL", "pt-PT", "es-ES"}, "pt_BR"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string_view p : c.preferred) {
            // Quoted one by one, so that an empty preference still shows in a failure message.
            shown += "\"" + std::string(p) + "\" ";
        }
        EXPECT_EQ(MatchLanguage(c.preferred, kShipped), c.expected) << shown;
    }
}

TEST(LanguageMatchTest, ARegionMatchWinsOverTheFirstShippedOfTheLanguage) {
    constexpr std::string_view shipped[] = {"en", "pt_BR", "pt_PT", "zh_CN", "zh_TW"};
    struct Case {
        std::string_view preferred;
        std::string_view expected;
    };
    // With two entries for a language, the region picks between them. "pt-AO" has no entry of its
    // own and takes the first Portuguese one, "pt_BR". "zh-Hant-HK" has none either, but its
    // script comes before list order: it takes "zh_TW" although "zh_CN" is listed first.
    const Case cases[] = {
        {"pt-PT", "pt_PT"}, {"pt-BR", "pt_BR"},      {"pt-AO", "pt_BR"},
        {"zh-TW", "zh_TW"}, {"zh-Hant-HK", "zh_TW"}, {"zh-Hans", "zh_CN"},
    };
    for (const Case& c : cases) {
        const std::string_view preferred[] = {c.preferred};
        EXPECT_EQ(MatchLanguage(preferred, shipped), c.expected) << c.preferred;
    }
}

TEST(LanguageMatchTest, NothingMatchingGivesTheFallback) {
    const std::string_view preferred[] = {"nl-NL", "sv"};
    EXPECT_EQ(MatchLanguage(preferred, kShipped), "en");
    // "de" is returned although no preference asks for German, so the result comes from the third
    // argument and not from the head of the list. Left out, that argument acts as "en".
    EXPECT_EQ(MatchLanguage(preferred, kShipped, "de"), "de");
}

}  // namespace
}  // namespace engine
