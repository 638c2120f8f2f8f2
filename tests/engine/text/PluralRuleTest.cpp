// Plural rules: the shipped languages' Plural-Forms headers, C's precedence, and refusals.
#include "engine/text/PluralRule.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr unsigned long kCounts[] = {0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 1000001};

struct LanguageCase {
    const char* language;
    const char* header;  // as msginit writes it; Indonesian and Chinese have no entry there
    unsigned forms;
    std::vector<unsigned long> expected;  // the form for each of kCounts
};

TEST(PluralRuleTest, TheShippedLanguagesPickTheirFormForEachCount) {
    const std::vector<unsigned long> notOne{1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<unsigned long> moreThanOne{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<unsigned long> one(std::size(kCounts), 0);
    const char* const kNotOne = "nplurals=2; plural=(n != 1);";
    const char* const kMoreThanOne = "nplurals=2; plural=(n > 1);";
    const char* const kOne = "nplurals=1; plural=0;";
    const std::vector<LanguageCase> cases{
        {"en", kNotOne, 2, notOne},
        {"es", kNotOne, 2, notOne},
        {"de", kNotOne, 2, notOne},
        {"it", kNotOne, 2, notOne},
        {"tr", kNotOne, 2, notOne},
        {"fr", kMoreThanOne, 2, moreThanOne},
        {"pt_BR", kMoreThanOne, 2, moreThanOne},
        {"ja", kOne, 1, one},
        {"ko", kOne, 1, one},
        {"zh_CN", kOne, 1, one},
        {"id", kOne, 1, one},
        {"ru",
         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);",
         3,
         {2, 0, 1, 1, 2, 2, 2, 2, 0, 1, 2, 0, 2, 0}},
    };
    for (const LanguageCase& c : cases) {
        const PluralFormsParsed parsed = ParsePluralForms(c.header);
        ASSERT_TRUE(parsed.forms) << c.language << ": " << parsed.error;
        EXPECT_EQ(parsed.forms->count, c.forms) << c.language;
        for (std::size_t i = 0; i < std::size(kCounts); ++i) {
            EXPECT_EQ(parsed.forms->rule.Evaluate(kCounts[i]), c.expected[i])
                << c.language << " n=" << kCounts[i];
        }
    }
}

TEST(PluralRuleTest, TheDefaultRuleIsEnglish) {
    const PluralRule english;
    EXPECT_EQ(english.Evaluate(0), 1U);
    EXPECT_EQ(english.Evaluate(1), 0U);
    EXPECT_EQ(english.Evaluate(2), 1U);
    EXPECT_EQ(PluralForms{}.count, 2U);
}

TEST(PluralRuleTest, OperatorsFollowCPrecedenceAndUnsignedArithmetic) {
    struct Case {
        const char* expression;
        unsigned long n;
        unsigned long expected;
    };
    const Case cases[] = {
        {"2+3*4", 0, 14},
        {"(2+3)*4", 0, 20},
        {"10-4-3", 0, 3},
        {"20/2/5", 0, 2},
        {"7%3*2", 0, 2},
        {"1 || 0 && 0", 0, 1},
        {"0 && 1 || 1", 0, 1},
        {"1 < 2 == 1", 0, 1},
        {"2 == 2 != 0", 0, 1},
        {"n + 1 > 2 * n", 3, 0},
        {"!0 + 1", 0, 2},
        {"!!n", 5, 1},
        {"!n", 0, 1},
        {"1 ? 2 : 3 ? 4 : 5", 0, 2},
        {"0 ? 2 : 0 ? 4 : 5", 0, 5},
        {"0 ? 2 : 1 ? 4 : 5", 0, 4},
        {"n ? n > 1 ? 2 : 1 : 0", 7, 2},
        {"n ? n > 1 ? 2 : 1 : 0", 1, 1},
        {"n ? n > 1 ? 2 : 1 : 0", 0, 0},
        {"n>=2 && n<=4", 4, 1},
        {"n>=2 && n<=4", 5, 0},
        {"n - 2", 1, ULONG_MAX},
        {"n", ULONG_MAX, ULONG_MAX},
        {"n % 0", 7, 0},
        {"n / (n - n)", 7, 0},
        {" \t( n\n!= 1 ) ", 1, 0},
        {"007", 0, 7},
    };
    for (const Case& c : cases) {
        const PluralRule::Parsed parsed = PluralRule::Parse(c.expression);
        ASSERT_TRUE(parsed.rule) << c.expression << ": " << parsed.error;
        EXPECT_EQ(parsed.rule->Evaluate(c.n), c.expected) << c.expression << " n=" << c.n;
    }
}

TEST(PluralRuleTest, MalformedExpressionsAreRefusedWithTheirReason) {
    struct Case {
        std::string expression;
        const char* reason;
    };
    const std::string deep = std::string(60, '(') + "n" + std::string(60, ')');
    // A long sum is a deep tree; a sum of products is a shallow one with many terms.
    std::string chain = "n";
    for (int i = 0; i < 300; ++i) {
        chain += "+1";
    }
    std::string wide = "n*n*n*n*n*n*n*n";
    for (int i = 0; i < 30; ++i) {
        wide += "+n*n*n*n*n*n*n*n";
    }
    const std::vector<Case> cases{
        {"", "ends early"},
        {"n +", "ends early"},
        {"(n", "expected ')'"},
        {"n)", "unexpected ')'"},
        {"n ? 1", "expected ':'"},
        {"n = 1", "unexpected '='"},
        {"n & 1", "unexpected '&'"},
        {"n | 1", "unexpected '|'"},
        {"n << 1", "unexpected '<'"},
        {"x", "unexpected 'x'"},
        {"nn", "unexpected 'n'"},
        {"-n", "unexpected '-'"},
        {"n !", "unexpected '!'"},
        {"1 2", "unexpected '2'"},
        {"99999999999999999999999", "too large"},
        {deep, "nested too deep"},
        {std::string(60, '!') + "n", "nested too deep"},
        {chain, "nested too deep"},
        {wide, "too many terms"},
        {std::string(1001, ' ') + "n", "longer than 1000"},
    };
    for (const Case& c : cases) {
        const PluralRule::Parsed parsed = PluralRule::Parse(c.expression);
        EXPECT_FALSE(parsed.rule) << c.expression;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << c.expression << ": " << parsed.error;
    }
}

TEST(PluralRuleTest, NestingWellWithinTheLimitIsAccepted) {
    const std::string nested = std::string(30, '(') + "n%10" + std::string(30, ')');
    const PluralRule::Parsed parsed = PluralRule::Parse(nested);
    ASSERT_TRUE(parsed.rule) << parsed.error;
    EXPECT_EQ(parsed.rule->Evaluate(123), 3U);
}

TEST(PluralRuleTest, AHeaderWithoutAUsableCountOrExpressionIsRefused) {
    struct Case {
        const char* header;
        const char* reason;
    };
    const Case cases[] = {
        {"plural=(n != 1);", "no nplurals"},
        {"nplurals=2;", "no plural="},
        {"nplurals=0; plural=0;", "nplurals is \"0\""},
        {"nplurals=two; plural=0;", "nplurals is \"two\""},
        {"nplurals=33; plural=0;", "from 1 to 32"},
        {"nplurals=2; plural=n +;", "ends early"},
        {"", "no nplurals"},
    };
    for (const Case& c : cases) {
        const PluralFormsParsed parsed = ParsePluralForms(c.header);
        EXPECT_FALSE(parsed.forms) << c.header;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << c.header << ": " << parsed.error;
    }
}

}  // namespace
}  // namespace engine
