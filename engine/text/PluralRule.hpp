// The plural rules of the shipped languages. A catalog's rule is picked when the build writes
// its compact form (tools/lang/pack_language.py maps the Plural-Forms expression of the .po to
// one of these, and refuses any other), so that the game evaluates no expression at run time.
#pragma once

#include <cstdint>

namespace engine {

enum class PluralRule : std::uint8_t {
    OneOther,      // n != 1: English, German, Spanish, Italian, Turkish
    ZeroOneOther,  // n > 1: French, Brazilian Portuguese
    Single,        // 0: Japanese, Korean, Chinese, Indonesian
    EastSlavic,    // Russian: one (21, 31…), few (2-4, 22-24…), many
};
inline constexpr unsigned kPluralRuleCount = 4;

// How many forms a catalog of `rule` holds for each plural message.
unsigned PluralCount(PluralRule rule);
// The form's index for n.
unsigned PluralForm(PluralRule rule, unsigned long n);

}  // namespace engine
