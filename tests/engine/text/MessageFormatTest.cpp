// The game's "{name}" placeholders: finding them, refusing malformed braces, filling them in.
#include "engine/text/MessageFormat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(MessageFormatTest, PlaceholderNamesAreFoundInOrderAndMalformedBracesRefused) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::string_view>> names;
    };
    using Names = std::vector<std::string_view>;
    // An empty list means sound text without placeholders, while nullopt means malformed braces,
    // so the two must not be merged. Doubled braces are literal: "{{{x}}}" reads as a literal
    // brace, the placeholder x and another literal brace. Names take ASCII letters, digits and
    // underscores, so a space, a hyphen or the bytes of an accented letter refuse the whole text.
    // Repeated names are kept.
    const Case cases[] = {
        {"", Names{}},
        {"Play", Names{}},
        {"Score: {score}", Names{"score"}},
        {"{player} cleared {count} lines", Names{"player", "count"}},
        {"{a}{a}", Names{"a", "a"}},
        {"{Count_2}", Names{"Count_2"}},
        {"{{literal}} and {x}", Names{"x"}},
        {"{{{x}}}", Names{"x"}},
        {"100% {count}", Names{"count"}},
        {"{", std::nullopt},
        {"}", std::nullopt},
        {"{}", std::nullopt},
        {"{count", std::nullopt},
        {"count}", std::nullopt},
        {"{ count }", std::nullopt},
        {"{co-unt}", std::nullopt},
        {"{a{b}}", std::nullopt},
        {"{\xC3\xA9}", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceholderNames(c.text), c.names) << c.text;
    }
}

TEST(MessageFormatTest, ArgumentsFillTheirPlaceholdersWhereverTheTranslationPutsThem) {
    const MessageArgument arguments[] = {{"player", "Ada"}, {"count", "3"}};
    struct Case {
        const char* text;
        const char* expected;
    };
    // Arguments are matched by name, so a translation may reorder or repeat them. Doubled braces
    // shrink to one and their content is not filled in: "{{count}} is {count}" becomes "{count} is
    // 3". A name without an argument stays as written, and a text with malformed braces comes back
    // unchanged.
    const Case cases[] = {
        {"{player} cleared {count} lines", "Ada cleared 3 lines"},
        {"{count} lignes pour {player}", "3 lignes pour Ada"},
        {"{count}{count}", "33"},
        {"{{count}} is {count}", "{count} is 3"},
        {"no placeholders", "no placeholders"},
        {"{missing} stays", "{missing} stays"},
        {"{broken", "{broken"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMessage(c.text, arguments), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace engine
