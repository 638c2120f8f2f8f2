// libFuzzer target: the MO catalog reader on any bytes, as a shipped or hostile file would hold
// them, and the same bytes as a plural expression. Whatever is read, a lookup gives either the
// English text or a non-empty translation with placeholders the English allows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/text/Catalog.hpp"
#include "engine/text/MessageFormat.hpp"
#include "engine/text/PluralRule.hpp"

namespace {

constexpr unsigned long kCounts[] = {
    0, 1, 2, 5, 11, 21, 101, 1000001, static_cast<unsigned long>(-1)};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The result is the English or a translation whose placeholders all appear in the English.
void Check(std::string_view result, std::string_view english, std::string_view other) {
    if (result == english) {
        return;
    }
    Require(!result.empty());
    const auto names = engine::PlaceholderNames(result);
    Require(names.has_value());
    const std::string both = std::string(english) + std::string(other);
    const auto allowed = engine::PlaceholderNames(both);
    for (const std::string_view name : *names) {
        Require(std::find(allowed->begin(), allowed->end(), name) != allowed->end());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::DebugLog log;
    engine::Catalog::Read read = engine::Catalog::FromMo(bytes, log);
    Require(read.catalog.has_value() != !read.error.empty());
    if (read.catalog) {
        engine::Catalog& catalog = *read.catalog;
        Require(catalog.PluralCount() >= 1);
        Require(catalog.Text("").empty());
        Check(catalog.Text("Play"), "Play", "");
        Check(catalog.Text("Score: {score}"), "Score: {score}", "");
        Check(catalog.Text("menu", "Back"), "Back", "");
        for (const unsigned long n : kCounts) {
            const std::string_view one = "{player} cleared {count} line";
            const std::string_view many = "{player} cleared {count} lines";
            Check(catalog.Text(one, many, n), n == 1 ? one : many, n == 1 ? many : one);
            Check(catalog.Text("{count} line", "{count} lines", n),
                  n == 1 ? "{count} line" : "{count} lines", "");
        }
        // One warning at most per message asked for, plus one for the header.
        Require(log.Lines().size() <= 6);
    }
    const engine::PluralRule::Parsed rule = engine::PluralRule::Parse(bytes);
    Require(rule.rule.has_value() != !rule.error.empty());
    if (rule.rule) {
        for (const unsigned long n : kCounts) {
            static_cast<void>(rule.rule->Evaluate(n));
        }
    }
    return 0;
}
