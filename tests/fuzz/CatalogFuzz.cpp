// libFuzzer target: the catalog reader on any bytes, as a shipped or hostile file would hold
// them. Whatever is read, a lookup gives either the English text or a non-empty translation that
// formats, for any count.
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

void Check(std::string_view result, std::string_view english, std::string_view id) {
    static_cast<void>(id);
    if (result == english) {
        return;
    }
    Require(!result.empty());
    const engine::MessageArgument arguments[] = {{"player", "P"}, {"count", "7"}, {"score", "9"}};
    static_cast<void>(engine::FormatMessage(result, arguments));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::DebugLog log;
    engine::Catalog::Read read = engine::Catalog::FromBytes(bytes, log);
    Require(read.catalog.has_value() != !read.error.empty());
    if (read.catalog) {
        engine::Catalog& catalog = *read.catalog;
        Require(catalog.PluralCount() >= 1 && catalog.PluralCount() <= 3);
        Check(catalog.Text("Play"), "Play", "Play");
        Check(catalog.Text("Score: {score}"), "Score: {score}", "Score: {score}");
        for (const unsigned long n : kCounts) {
            Require(engine::PluralForm(catalog.Plural(), n) < catalog.PluralCount());
            const std::string_view one = "{player} cleared {count} line";
            const std::string_view many = "{player} cleared {count} lines";
            Check(catalog.Text(one, many, n), n == 1 ? one : many, one);
            Check(catalog.Text("{count} line", "{count} lines", n),
                  n == 1 ? "{count} line" : "{count} lines", "{count} line");
        }
        // One warning at most per message asked for.
        Require(log.Lines().size() <= 4);
    }
    return 0;
}
