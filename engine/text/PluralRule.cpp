/*
 * Maps each plural rule to its number of forms and a number to its form index, which stays below
 * that count for every rule.
 */
#include "engine/text/PluralRule.hpp"

namespace engine {

unsigned PluralCount(PluralRule rule) {
    switch (rule) {
        case PluralRule::Single:
            return 1;
        case PluralRule::EastSlavic:
            return 3;
        case PluralRule::OneOther:
        case PluralRule::ZeroOneOther:
            break;
    }
    return 2;
}

unsigned PluralForm(PluralRule rule, unsigned long n) {
    switch (rule) {
        case PluralRule::OneOther:
            return n != 1 ? 1 : 0;
        case PluralRule::ZeroOneOther:
            return n > 1 ? 1 : 0;
        case PluralRule::Single:
            return 0;
        case PluralRule::EastSlavic:
            // 21 gives form 0, but 11 and 111 do not.
            if (n % 10 == 1 && n % 100 != 11) {
                return 0;
            }
            // 22 gives form 1; 12 fails the n % 100 test and gives form 2, as do 5 and 20.
            return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
    }
    return 0;
}

}  // namespace engine
