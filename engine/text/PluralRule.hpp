// The plural rule of a gettext catalog: the C-like expression of its Plural-Forms header (n,
// integer literals, ! * / % + - < <= > >= == != && || ?: and parentheses, with C's precedence
// and unsigned arithmetic), parsed once and evaluated for any count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PluralRule {
public:
    // English's rule, n != 1.
    PluralRule();

    // The rule, or why the expression was refused (malformed, too long or nested too deep).
    struct Parsed;
    static Parsed Parse(std::string_view expression);

    // The form's index for n. A division or remainder by zero gives 0 rather than faulting.
    unsigned long Evaluate(unsigned long n) const;

private:
    enum class Op : std::uint8_t {
        Count,
        Number,
        Not,
        Mul,
        Div,
        Mod,
        Add,
        Sub,
        Less,
        LessEq,
        Greater,
        GreaterEq,
        Equal,
        NotEqual,
        And,
        Or,
        Choose
    };
    struct Node {
        Op op = Op::Number;
        std::uint8_t depth = 1;
        std::uint16_t a = 0, b = 0, c = 0;
        unsigned long value = 0;
    };
    class Parser;
    unsigned long Eval(std::uint16_t node, unsigned long n) const;

    std::vector<Node> nodes_;  // the root is last
};

struct PluralRule::Parsed {
    std::optional<PluralRule> rule;
    std::string error;
};

// A Plural-Forms header value, "nplurals=N; plural=EXPRESSION;".
struct PluralForms {
    unsigned count = 2;
    PluralRule rule;
};
struct PluralFormsParsed {
    std::optional<PluralForms> forms;
    std::string error;
};
PluralFormsParsed ParsePluralForms(std::string_view header);

}  // namespace engine
