/*
 * Holds one language's texts as a single byte string and looks messages up in it by English id.
 * FromBytes walks every entry once and accepts the bytes only when all are whole, which is what
 * lets Lookup later scan the same bytes with NextEntry. Both Text overloads choose an English
 * fallback and a form index and hand them to Lookup. A lookup that fails returns that fallback and
 * logs one warning per id.
 */
#include "engine/text/Catalog.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/text/MessageFormat.hpp"

namespace engine {
namespace {

constexpr std::string_view kMagic = "SXT1";
constexpr std::size_t kFirstEntry = kMagic.size() + 1;

// One entry of the compact form: its id and its forms, each ended by a NUL.
struct Entry {
    std::string_view id;
    std::string_view forms;  // NUL after each
    unsigned count = 0;
};

// The entry at `at`, which moves past it; none when it runs past the end.
std::optional<Entry> NextEntry(std::string_view all, std::size_t& at) {
    Entry entry;
    entry.count = static_cast<unsigned char>(all[at++]);
    const std::size_t idEnd = all.find('\0', at);
    // A count of zero is refused too, so an accepted entry has at least one form.
    if (entry.count == 0 || idEnd == std::string_view::npos) {
        return std::nullopt;
    }
    entry.id = all.substr(at, idEnd - at);
    std::size_t next = idEnd + 1;
    for (unsigned i = 0; i < entry.count; ++i) {
        const std::size_t end = all.find('\0', next);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        next = end + 1;
    }
    entry.forms = all.substr(idEnd + 1, next - idEnd - 1);
    at = next;
    return entry;
}

}  // namespace

Catalog::Catalog(DebugLog& log) : log_(&log) {}

Catalog::Read Catalog::FromBytes(std::string bytes, DebugLog& log) {
    Read read;
    if (bytes.size() < kFirstEntry || std::string_view(bytes).substr(0, 4) != kMagic) {
        read.error = "not a catalog";
        return read;
    }
    // Checked before the cast below, so that rule_ can only hold one of the enumerators PluralForm
    // switches on.
    if (static_cast<unsigned char>(bytes[4]) >= kPluralRuleCount) {
        read.error = "unknown plural rule";
        return read;
    }
    for (std::size_t at = kFirstEntry; at < bytes.size();) {
        if (!NextEntry(bytes, at)) {
            read.error = "an entry is cut short";
            return read;
        }
    }
    Catalog catalog(log);
    catalog.rule_ = static_cast<PluralRule>(bytes[4]);
    catalog.bytes_ = std::move(bytes);
    read.catalog.emplace(std::move(catalog));
    return read;
}

std::string_view Catalog::Text(std::string_view id) {
    return Lookup(id, id, 0);
}

std::string_view Catalog::Text(std::string_view id, std::string_view plural, unsigned long n) {
    // Without bytes the form index is never used, so the rule is evaluated only for a loaded
    // catalog.
    return Lookup(id, n == 1 ? id : plural, bytes_.empty() ? 0 : PluralForm(rule_, n));
}

std::string_view Catalog::Lookup(std::string_view id, std::string_view english, unsigned form) {
    if (bytes_.empty()) {
        return english;
    }
    // Read afresh each time: the bytes were checked whole, and no view into them outlives a move.
    std::optional<Entry> found;
    // A linear scan from the first entry; where an id occurs twice, the earlier entry wins.
    for (std::size_t at = kFirstEntry; at < bytes_.size() && !found;) {
        found = NextEntry(bytes_, at);
        if (found && found->id != id) {
            found.reset();
        }
    }
    std::string_view text;
    if (found) {
        std::size_t at = 0;
        // Steps through the forms up to the wanted one. With form 2 and a count of 2 it stops
        // after form 1, and the test below then rejects that text.
        for (unsigned i = 0; i <= form && i < found->count; ++i) {
            const std::size_t end = found->forms.find('\0', at);
            text = found->forms.substr(at, end - at);
            at = end + 1;
        }
        if (form < found->count && !text.empty()) {
            return text;
        }
    }
    if (std::find(warned_.begin(), warned_.end(), id) == warned_.end()) {
        warned_.emplace_back(id);
        Warn(id, !found                ? "has no translation"
                 : form < found->count ? "has an unusable translation"
                                       : "is short of plural forms");
    }
    // This view is the caller's own argument, not catalog memory, so it lasts only as long as the
    // caller's string.
    return english;
}

void Catalog::Warn(std::string_view id, std::string_view why) {
    log_->LogWarning(Joined({"catalog: \"", id, "\" ", why, "; shown in English"}));
}

}  // namespace engine
