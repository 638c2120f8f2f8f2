/*
 * Picks a shipped language code by parsing the preferred and the shipped tags into the same
 * normalised language, script and region and comparing those. The outer loop follows the player's
 * order and the inner one the shipped order. A preference is settled completely, including its
 * looser language-only match, before the next is looked at. The returned view is one of the
 * shipped codes or the fallback, so it lives as long as the caller's strings.
 */
#include "engine/text/LanguageMatch.hpp"

#include <optional>
#include <string>

namespace engine {
namespace {

struct Tag {
    std::string language;  // lower case
    std::string script;    // title case as a tag writes it ("Hans"), or empty
    std::string region;    // upper case, or empty
};

// True for an empty part, so callers test the size as well.
bool Letters(std::string_view part) {
    for (const char c : part) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

bool Digits(std::string_view part) {
    for (const char c : part) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !part.empty();
}

// Changes ASCII letters only, independent of the process locale, so "PT" and "pt" compare equal
// after parsing.
std::string Cased(std::string_view part, bool upperFirst, bool upperRest) {
    std::string out(part);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool upper = i == 0 ? upperFirst : upperRest;
        const char c = out[i];
        if (upper && c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (!upper && c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// "zh-Hans-CN", "pt_BR", "en_US.UTF-8@euro"; none unless it starts with a language subtag.
std::optional<Tag> ParseTag(std::string_view text) {
    text = text.substr(0, text.find_first_of(".@"));
    Tag tag;
    // The index test lets an empty text through once, so that it reaches the language check and is
    // refused there.
    for (int index = 0; !text.empty() || index == 0; ++index) {
        const std::size_t end = text.find_first_of("-_");
        const std::string_view part = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (index == 0) {
            if (part.size() < 2 || part.size() > 3 || !Letters(part)) {
                return std::nullopt;
            }
            // "zh-Hans-CN" gives "zh" at index 0, "Hans" at index 1 and "CN" at index 2; "pt_BR"
            // has no script, so its region is taken at index 1.
            tag.language = Cased(part, false, false);
        } else if (index == 1 && part.size() == 4 && Letters(part)) {
            tag.script = Cased(part, true, false);
        } else if (tag.region.empty() &&
                   ((part.size() == 2 && Letters(part)) || (part.size() == 3 && Digits(part)))) {
            tag.region = Cased(part, true, true);
            break;
        } else if (index >= 1) {
            break;  // variants and extensions do not change the choice
        }
    }
    // Chinese is written in two scripts; a tag without one implies it by region.
    if (tag.language == "zh" && tag.script.empty()) {
        const bool traditional = tag.region == "TW" || tag.region == "HK" || tag.region == "MO";
        tag.script = traditional ? "Hant" : "Hans";
    }
    return tag;
}

}  // namespace

std::string_view MatchLanguage(std::span<const std::string_view> preferred,
                               std::span<const std::string_view> shipped,
                               std::string_view fallback) {
    for (const std::string_view want : preferred) {
        const std::optional<Tag> wanted = ParseTag(want);
        if (!wanted) {
            continue;
        }
        std::optional<std::string_view> sameLanguage;
        for (const std::string_view code : shipped) {
            const std::optional<Tag> have = ParseTag(code);
            // Scripts rule a code out only when both tags have one. For Chinese both always do, so
            // "zh-TW" (Hant) skips "zh_CN" (Hans).
            if (!have || have->language != wanted->language ||
                (!have->script.empty() && !wanted->script.empty() &&
                 have->script != wanted->script)) {
                continue;
            }
            // Two missing regions also count as equal, so "de" matches a shipped "de" at once.
            if (have->region == wanted->region) {
                return code;
            }
            if (!sameLanguage) {
                sameLanguage = code;
            }
        }
        // With "pt_PT" then "de_DE" preferred and "pt_BR" and "de_DE" shipped, this returns
        // "pt_BR": an earlier language beats a later exact match.
        if (sameLanguage) {
            return *sameLanguage;
        }
    }
    return fallback;
}

}  // namespace engine
