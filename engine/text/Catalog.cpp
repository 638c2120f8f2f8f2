#include "engine/text/Catalog.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/text/MessageFormat.hpp"

namespace engine {
namespace {

constexpr std::string_view kMagic = "SXT1";

}  // namespace

Catalog::Catalog(DebugLog& log) : log_(&log) {}

Catalog::Read Catalog::FromBytes(std::string bytes, DebugLog& log) {
    Read read;
    if (bytes.size() < kMagic.size() + 1 || std::string_view(bytes).substr(0, 4) != kMagic) {
        read.error = "not a catalog";
        return read;
    }
    if (static_cast<unsigned char>(bytes[4]) >= kPluralRuleCount) {
        read.error = "unknown plural rule";
        return read;
    }
    Catalog catalog(log);
    catalog.bytes_ = std::move(bytes);
    catalog.rule_ = static_cast<PluralRule>(catalog.bytes_[4]);
    const std::string_view all = catalog.bytes_;
    for (std::size_t at = kMagic.size() + 1; at < all.size();) {
        Entry entry;
        entry.count = static_cast<std::uint8_t>(all[at++]);
        // The id and each form end with a NUL inside the bytes.
        std::size_t end = all.find('\0', at);
        if (entry.count == 0 || end == std::string_view::npos) {
            read.error = "an entry is cut short";
            return read;
        }
        entry.id = all.substr(at, end - at);
        entry.forms = static_cast<std::uint32_t>(end + 1);
        at = end + 1;
        for (unsigned i = 0; i < entry.count; ++i, at = end + 1) {
            end = all.find('\0', at);
            if (end == std::string_view::npos) {
                read.error = "an entry is cut short";
                return read;
            }
        }
        catalog.entries_.push_back(entry);
    }
    read.catalog.emplace(std::move(catalog));
    return read;
}

std::string_view Catalog::Text(std::string_view id) {
    return Lookup(id, id, 0);
}

std::string_view Catalog::Text(std::string_view id, std::string_view plural, unsigned long n) {
    return Lookup(id, n == 1 ? id : plural, bytes_.empty() ? 0 : PluralForm(rule_, n));
}

std::string_view Catalog::Lookup(std::string_view id, std::string_view english, unsigned form) {
    if (bytes_.empty()) {
        return english;
    }
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (found == entries_.end()) {
        if (std::find(warned_.begin(), warned_.end(), id) == warned_.end()) {
            warned_.emplace_back(id);
            Warn(id, "has no translation");
        }
        return english;
    }
    std::string_view text;
    std::size_t at = found->forms;
    for (unsigned i = 0; i <= form && i < found->count; ++i) {
        const std::size_t end = bytes_.find('\0', at);
        text = std::string_view(bytes_).substr(at, end - at);
        at = end + 1;
    }
    const bool usable = form < found->count && !text.empty();
    if (!usable && !found->warned) {
        found->warned = true;
        Warn(id, form < found->count ? "has an unusable translation" : "is short of plural forms");
    }
    return usable ? text : english;
}

void Catalog::Warn(std::string_view id, std::string_view why) {
    log_->LogWarning(Joined({"catalog: \"", id, "\" ", why, "; shown in English"}));
}

}  // namespace engine
