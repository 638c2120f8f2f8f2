#include "engine/text/PluralRule.hpp"

#include <algorithm>
#include <utility>

#include "engine/text/MessageFormat.hpp"

namespace engine {
namespace {

// Real rules are a few dozen characters and a handful of levels deep; these bounds keep the
// parser's and the evaluator's recursion small whatever a file holds.
constexpr std::size_t kMaxLength = 1000;
constexpr std::size_t kMaxNodes = 250;
constexpr int kMaxDepth = 40;
constexpr unsigned kMaxForms = 32;

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

class PluralRule::Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Parsed Run() {
        PluralRule rule;
        rule.nodes_.clear();
        nodes_ = &rule.nodes_;
        if (text_.size() > kMaxLength) {
            return {std::nullopt, Joined({"the plural expression is longer than ",
                                          std::to_string(kMaxLength), " characters"})};
        }
        Ternary();
        SkipSpace();
        if (error_.empty() && pos_ < text_.size()) {
            Fail(Joined({"unexpected '", text_.substr(pos_, 1), "'"}));
        }
        if (!error_.empty()) {
            return {std::nullopt, error_};
        }
        return {std::move(rule), {}};
    }

private:
    void Fail(std::string what) {
        if (error_.empty()) {
            error_ = Joined(
                {what, " at character ", std::to_string(pos_ + 1), " of the plural expression"});
        }
    }

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Takes `token` if it comes next (and, for a one-character operator, is not the start of a
    // longer one such as "<=" or "&&").
    bool Take(std::string_view token) {
        SkipSpace();
        if (text_.substr(pos_, token.size()) != token) {
            return false;
        }
        if (token.size() == 1 && pos_ + 1 < text_.size()) {
            const char next = text_[pos_ + 1];
            if ((next == '=' && (token == "<" || token == ">" || token == "!")) ||
                (next == '&' && token == "&") || (next == '|' && token == "|")) {
                return false;
            }
        }
        pos_ += token.size();
        return true;
    }

    std::uint16_t Make(Op op, std::uint16_t a = 0, std::uint16_t b = 0, std::uint16_t c = 0,
                       unsigned long value = 0) {
        if (!error_.empty()) {
            return 0;
        }
        if (nodes_->size() >= kMaxNodes) {
            Fail("the plural expression has too many terms");
            return 0;
        }
        int depth = 0;
        int children = op == Op::Count || op == Op::Number ? 0
                       : op == Op::Not                     ? 1
                       : op == Op::Choose                  ? 3
                                                           : 2;
        for (const std::uint16_t child : {a, b, c}) {
            if (children-- > 0) {
                depth = std::max<int>(depth, (*nodes_)[child].depth);
            }
        }
        if (depth + 1 > kMaxDepth) {
            Fail("the plural expression is nested too deep");
            return 0;
        }
        nodes_->push_back(Node{op, static_cast<std::uint8_t>(depth + 1), a, b, c, value});
        return static_cast<std::uint16_t>(nodes_->size() - 1);
    }

    // Guards the recursion of nested parentheses, '!' and '?:'.
    bool Enter() {
        if (++nesting_ > kMaxDepth) {
            Fail("the plural expression is nested too deep");
        }
        return error_.empty();
    }

    std::uint16_t Ternary() {
        if (!Enter()) {
            return 0;
        }
        std::uint16_t node = Binary(0);
        if (Take("?")) {
            const std::uint16_t yes = Ternary();
            if (!Take(":")) {
                Fail("expected ':'");
            }
            const std::uint16_t no = Ternary();
            node = Make(Op::Choose, node, yes, no);
        }
        --nesting_;
        return node;
    }

    // One level of binary operators, loosest first; each level is left-associative.
    std::uint16_t Binary(int level) {
        struct Level {
            std::string_view tokens[4];
            Op ops[4];
        };
        static constexpr Level kLevels[] = {
            {{"||"}, {Op::Or}},
            {{"&&"}, {Op::And}},
            {{"==", "!="}, {Op::Equal, Op::NotEqual}},
            {{"<=", ">=", "<", ">"}, {Op::LessEq, Op::GreaterEq, Op::Less, Op::Greater}},
            {{"+", "-"}, {Op::Add, Op::Sub}},
            {{"*", "/", "%"}, {Op::Mul, Op::Div, Op::Mod}},
        };
        constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
        if (level == kLevelCount) {
            return Unary();
        }
        std::uint16_t node = Binary(level + 1);
        for (bool more = true; more && error_.empty();) {
            more = false;
            for (int i = 0; i < 4 && !kLevels[level].tokens[i].empty(); ++i) {
                if (Take(kLevels[level].tokens[i])) {
                    node = Make(kLevels[level].ops[i], node, Binary(level + 1));
                    more = true;
                    break;
                }
            }
        }
        return node;
    }

    std::uint16_t Unary() {
        if (Take("!")) {
            if (!Enter()) {
                return 0;
            }
            const std::uint16_t node = Make(Op::Not, Unary());
            --nesting_;
            return node;
        }
        return Primary();
    }

    std::uint16_t Primary() {
        SkipSpace();
        if (Take("(")) {
            const std::uint16_t node = Ternary();
            if (!Take(")")) {
                Fail("expected ')'");
            }
            return node;
        }
        if (pos_ < text_.size() && text_[pos_] == 'n') {
            ++pos_;
            return Make(Op::Count);
        }
        if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            unsigned long value = 0;
            for (; pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; ++pos_) {
                const unsigned long digit = static_cast<unsigned long>(text_[pos_] - '0');
                if (value > (static_cast<unsigned long>(-1) - digit) / 10) {
                    Fail("a number too large");
                    return 0;
                }
                value = value * 10 + digit;
            }
            return Make(Op::Number, 0, 0, 0, value);
        }
        Fail(pos_ < text_.size() ? Joined({"unexpected '", text_.substr(pos_, 1), "'"})
                                 : std::string("the expression ends early"));
        return 0;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int nesting_ = 0;
    std::vector<Node>* nodes_ = nullptr;
    std::string error_;
};

PluralRule::PluralRule() {
    nodes_.push_back(Node{Op::Count, 1, 0, 0, 0, 0});
    nodes_.push_back(Node{Op::Number, 1, 0, 0, 0, 1});
    nodes_.push_back(Node{Op::NotEqual, 2, 0, 1, 0, 0});
}

PluralRule::Parsed PluralRule::Parse(std::string_view expression) {
    return Parser(expression).Run();
}

unsigned long PluralRule::Evaluate(unsigned long n) const {
    return Eval(static_cast<std::uint16_t>(nodes_.size() - 1), n);
}

unsigned long PluralRule::Eval(std::uint16_t index, unsigned long n) const {
    const Node& node = nodes_[index];
    const auto a = [&] { return Eval(node.a, n); };
    const auto b = [&] { return Eval(node.b, n); };
    switch (node.op) {
        case Op::Count:
            return n;
        case Op::Number:
            return node.value;
        case Op::Not:
            return a() == 0 ? 1 : 0;
        case Op::Mul:
            return a() * b();
        case Op::Div: {
            const unsigned long x = a(), y = b();
            return y == 0 ? 0 : x / y;
        }
        case Op::Mod: {
            const unsigned long x = a(), y = b();
            return y == 0 ? 0 : x % y;
        }
        case Op::Add:
            return a() + b();
        case Op::Sub:
            return a() - b();
        case Op::Less:
            return a() < b() ? 1 : 0;
        case Op::LessEq:
            return a() <= b() ? 1 : 0;
        case Op::Greater:
            return a() > b() ? 1 : 0;
        case Op::GreaterEq:
            return a() >= b() ? 1 : 0;
        case Op::Equal:
            return a() == b() ? 1 : 0;
        case Op::NotEqual:
            return a() != b() ? 1 : 0;
        case Op::And:
            return a() != 0 && b() != 0 ? 1 : 0;
        case Op::Or:
            return a() != 0 || b() != 0 ? 1 : 0;
        case Op::Choose:
            return a() != 0 ? b() : Eval(node.c, n);
    }
    return 0;
}

PluralFormsParsed ParsePluralForms(std::string_view header) {
    std::optional<unsigned> count;
    std::optional<std::string_view> expression;
    while (!header.empty()) {
        const std::size_t end = std::min(header.find(';'), header.size());
        const std::string_view field = Trim(header.substr(0, end));
        header.remove_prefix(std::min(end + 1, header.size()));
        const std::size_t equals = field.find('=');
        if (field.empty() || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(field.substr(0, equals));
        const std::string_view value = Trim(field.substr(equals + 1));
        if (key == "nplurals") {
            unsigned parsed = 0;
            bool digits = !value.empty() && value.size() <= 3;
            for (const char c : value) {
                digits = digits && c >= '0' && c <= '9';
                parsed = parsed * 10 + static_cast<unsigned>(c - '0');
            }
            if (!digits || parsed == 0 || parsed > kMaxForms) {
                return {std::nullopt, Joined({"nplurals is \"", value, "\", not a count from 1 to ",
                                              std::to_string(kMaxForms)})};
            }
            count = parsed;
        } else if (key == "plural") {
            expression = value;
        }
    }
    if (!count || !expression) {
        return {std::nullopt, count ? "no plural= expression" : "no nplurals= count"};
    }
    PluralRule::Parsed parsed = PluralRule::Parse(*expression);
    if (!parsed.rule) {
        return {std::nullopt, std::move(parsed.error)};
    }
    return {PluralForms{*count, std::move(*parsed.rule)}, {}};
}

}  // namespace engine
