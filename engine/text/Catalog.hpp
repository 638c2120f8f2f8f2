// One language's texts in the compact form the build writes from its gettext catalog
// (tools/lang/pack_language.py): no libintl, no process locale, no MO file at run time. English
// has none: its texts are the message ids themselves. The form:
//
//   "SXT1", the plural rule (one byte, PluralRule), then for every message: its form count (one
//   byte), the English id, NUL, each form followed by NUL.
//
// A translation that is missing, empty or short of forms falls back to the English text of that
// message alone, with one warning per message; one with other placeholders than the English
// never reaches the file (the build leaves it out). The log handed in must outlive the catalog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/text/PluralRule.hpp"

namespace engine {

class Catalog {
public:
    // English: every text is its id, plurals follow n != 1.
    explicit Catalog(DebugLog& log);

    // The catalog in `bytes`, or why they were refused: another magic, an unknown rule, or an
    // entry that runs past the end.
    struct Read;
    static Read FromBytes(std::string bytes, DebugLog& log);

    PluralRule Plural() const { return rule_; }
    unsigned PluralCount() const { return engine::PluralCount(rule_); }

    // The translation of `id`, or `id` itself.
    std::string_view Text(std::string_view id);
    // The form for `n` of a message with English singular `id` and plural `plural`; in English
    // `id` when n is 1, else `plural`.
    std::string_view Text(std::string_view id, std::string_view plural, unsigned long n);

private:
    std::string_view Lookup(std::string_view id, std::string_view english, unsigned form);
    void Warn(std::string_view id, std::string_view why);

    DebugLog* log_;
    std::string bytes_;
    PluralRule rule_ = PluralRule::OneOther;
    std::vector<std::string> warned_;  // ids shown in English, already warned about
};

struct Catalog::Read {
    std::optional<Catalog> catalog;
    std::string error;
};

}  // namespace engine
