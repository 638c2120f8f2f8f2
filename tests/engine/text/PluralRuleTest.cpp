/*
 * Checks how a plural rule turns a count into the zero-based index of a translation's form, and
 * how many forms each rule has. The first test walks small counts through every rule listed, and
 * the second tries larger counts where the last digits decide.
 */
#include "engine/text/PluralRule.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(PluralRuleTest, EachRulePicksTheFormGettextsExpressionWould) {
    struct Case {
        PluralRule rule;
        unsigned count;
        // The form for n = 0, 1, 2, …
        std::vector<unsigned> forms;
    };
    const Case cases[] = {
        {PluralRule::OneOther, 2, {1, 0, 1, 1, 1, 1}},
        {PluralRule::ZeroOneOther, 2, {0, 0, 1, 1, 1, 1}},
        {PluralRule::Single, 1, {0, 0, 0, 0, 0, 0}},
        {PluralRule::EastSlavic, 3, {2, 0, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        EXPECT_EQ(PluralCount(c.rule), c.count);
        for (unsigned long n = 0; n < c.forms.size(); ++n) {
            EXPECT_EQ(PluralForm(c.rule, n), c.forms[n]) << n;
            // Callers may index a list of PluralCount forms with the result, so it must stay below
            // that number.
            EXPECT_LT(PluralForm(c.rule, n), c.count) << n;
        }
    }
}

TEST(PluralRuleTest, RussianTakesItsFormFromTheLastDigitsPastTheTeens) {
    struct Case {
        unsigned long n;
        unsigned form;
    };
    // 11 and 111 end in a teen and take form 2, while 21 and 101 take form 0. The cast gives the
    // largest unsigned long, which ends in 15 at 64 bits and in 95 at 32, so form 2 is right for
    // both widths.
    const Case cases[] = {{11, 2},   {12, 2},
                          {14, 2},   {19, 2},
                          {21, 0},   {22, 1},
                          {25, 2},   {101, 0},
                          {111, 2},  {112, 2},
                          {122, 1},  {1000001, 0},
                          {1000, 2}, {static_cast<unsigned long>(-1), 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(PluralForm(PluralRule::EastSlavic, c.n), c.form) << c.n;
    }
    // These two rules look at the whole number and not its last digit, so 1000001 is not a
    // singular here.
    EXPECT_EQ(PluralForm(PluralRule::OneOther, 1000001), 1U);
    EXPECT_EQ(PluralForm(PluralRule::ZeroOneOther, 1000001), 1U);
}

}  // namespace
}  // namespace engine
