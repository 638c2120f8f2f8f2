#include "engine/text/Catalog.hpp"

#include <algorithm>
#include <utility>

#include "engine/text/MessageFormat.hpp"

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 28;
constexpr std::uint32_t kMagic = 0x950412de;

enum State : std::uint8_t { kChecked = 1, kUsable = 2, kWarned = 4 };

std::uint32_t Word(std::string_view bytes, std::size_t at, bool big) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte =
            static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(big ? i : 3 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

bool Overlap(std::uint64_t a, std::uint64_t aEnd, std::uint64_t b, std::uint64_t bEnd) {
    return a < bEnd && b < aEnd;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    std::string out = "\"";
    for (const char c : text.substr(0, kShown)) {
        out += c == '\x04' ? '|' : c == '\0' ? ' ' : c;
    }
    return out + (text.size() > kShown ? "...\"" : "\"");
}

bool ValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07U;
        } else if (lead >= 0xE0) {
            length = lead <= 0xEF ? 3 : 0;
            code = lead & 0x0FU;
        } else if (lead >= 0xC2) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0x80) {
            length = 0;
        }
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            code = (code << 6) | (next & 0x3FU);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        i += length;
    }
    return true;
}

// The distinct placeholder names, sorted; none when the braces are malformed.
std::optional<std::vector<std::string_view>> NameSet(std::string_view text) {
    auto names = PlaceholderNames(text);
    if (names) {
        std::sort(names->begin(), names->end());
        names->erase(std::unique(names->begin(), names->end()), names->end());
    }
    return names;
}

std::string Listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (const std::string_view name : names) {
        out += (out.empty() ? "{" : ", {") + std::string(name) + "}";
    }
    return out.empty() ? "none" : out;
}

// The value of header line `key` ("Language: ru"), if the header has it.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view key) {
    while (!header.empty()) {
        const std::size_t end = std::min(header.find('\n'), header.size());
        const std::string_view line = header.substr(0, end);
        header.remove_prefix(std::min(end + 1, header.size()));
        if (line.size() > key.size() && line.substr(0, key.size()) == key &&
            line[key.size()] == ':') {
            std::string_view value = line.substr(key.size() + 1);
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) {
                value.remove_suffix(1);
            }
            return value;
        }
    }
    return std::nullopt;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

Catalog::Catalog(DebugLog& log) : log_(&log) {}

Catalog::Read Catalog::FromMo(std::string bytes, DebugLog& log) {
    const std::string_view view(bytes);
    const std::uint64_t size = view.size();
    if (size < kHeaderSize) {
        return {std::nullopt, "a MO file starts with a 28-byte header, these are " +
                                  std::to_string(size) + " bytes"};
    }
    const bool big = Word(view, 0, true) == kMagic;
    if (!big && Word(view, 0, false) != kMagic) {
        return {std::nullopt, "not a MO file (its first word is not the MO magic number)"};
    }
    const std::uint32_t revision = Word(view, 4, big);
    if ((revision >> 16) != 0) {
        return {std::nullopt, "MO major revision " + std::to_string(revision >> 16) +
                                  " is not one this reader knows"};
    }
    const std::uint64_t count = Word(view, 8, big);
    const std::uint64_t originals = Word(view, 12, big);
    const std::uint64_t translations = Word(view, 16, big);
    const std::uint64_t originalsEnd = originals + 8 * count;
    const std::uint64_t translationsEnd = translations + 8 * count;
    if (originalsEnd > size || translationsEnd > size) {
        return {std::nullopt, "its string tables (" + std::to_string(count) +
                                  " messages) run past the end of the file"};
    }
    if (count > 0 && (originals < kHeaderSize || translations < kHeaderSize ||
                      Overlap(originals, originalsEnd, translations, translationsEnd))) {
        return {std::nullopt, "its string tables overlap the header or each other"};
    }

    // Every string must end inside the file with its NUL and keep out of the header and tables.
    std::string error;
    const auto string = [&](std::uint64_t table, std::uint64_t index, const char* what,
                            std::uint32_t& offset, std::uint32_t& length) {
        length = Word(view, static_cast<std::size_t>(table + 8 * index), big);
        offset = Word(view, static_cast<std::size_t>(table + 8 * index + 4), big);
        const std::uint64_t end = std::uint64_t{offset} + length;
        std::string why;
        if (end >= size) {
            why = "runs past the end of the file";
        } else if (view[static_cast<std::size_t>(end)] != '\0') {
            why = "does not end with a NUL";
        } else if (Overlap(offset, end + 1, 0, kHeaderSize) ||
                   Overlap(offset, end + 1, originals, originalsEnd) ||
                   Overlap(offset, end + 1, translations, translationsEnd)) {
            why = "overlaps the header or a string table";
        }
        if (!why.empty() && error.empty()) {
            error = std::string(what) + " " + std::to_string(index + 1) + " of " +
                    std::to_string(count) + " " + why;
        }
        return why.empty();
    };

    Catalog catalog(log);
    catalog.entries_.reserve(static_cast<std::size_t>(count));
    std::optional<std::string_view> header;
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        std::uint32_t originalLength = 0;
        if (!string(originals, i, "message", entry.key, originalLength) ||
            !string(translations, i, "translation", entry.translation, entry.translationLength)) {
            return {std::nullopt, error};
        }
        const std::string_view original = view.substr(entry.key, originalLength);
        entry.keyLength =
            static_cast<std::uint32_t>(std::min(original.find('\0'), original.size()));
        if (entry.keyLength == 0) {
            header = view.substr(entry.translation, entry.translationLength);
        }
        catalog.entries_.push_back(entry);
    }
    const auto key = [&](const Entry& entry) { return view.substr(entry.key, entry.keyLength); };
    std::sort(catalog.entries_.begin(), catalog.entries_.end(),
              [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    const auto twice =
        std::adjacent_find(catalog.entries_.begin(), catalog.entries_.end(),
                           [&](const Entry& a, const Entry& b) { return key(a) == key(b); });
    if (twice != catalog.entries_.end()) {
        return {std::nullopt, "the message " + Quoted(key(*twice)) + " appears twice"};
    }

    const std::string_view head = header.value_or(std::string_view());
    catalog.language_ = std::string(HeaderField(head, "Language").value_or(""));
    if (const auto type = HeaderField(head, "Content-Type")) {
        const std::size_t at = type->find("charset=");
        std::string charset;
        for (const char c : type->substr(at == std::string_view::npos ? type->size() : at + 8)) {
            charset += Lower(c);
        }
        if (!charset.empty() && charset != "utf-8" && charset != "ascii") {
            return {std::nullopt, "its charset is " + charset + ", not UTF-8"};
        }
    }
    const std::string name = catalog.language_.empty() ? "catalog" : "catalog " + catalog.language_;
    if (const auto plural = HeaderField(head, "Plural-Forms")) {
        PluralFormsParsed forms = ParsePluralForms(*plural);
        if (forms.forms) {
            catalog.forms_ = std::move(*forms.forms);
        } else {
            log.LogWarning(name + ": its Plural-Forms cannot be used (" + forms.error +
                           "); plurals follow n != 1");
        }
    } else {
        log.LogWarning(name + ": its header has no Plural-Forms; plurals follow n != 1");
    }
    catalog.state_.assign(catalog.entries_.size(), 0);
    catalog.bytes_ = std::move(bytes);
    return {std::move(catalog), {}};
}

std::string_view Catalog::Text(std::string_view id) {
    return Lookup(std::nullopt, id, {}, std::nullopt);
}

std::string_view Catalog::Text(std::string_view context, std::string_view id) {
    return Lookup(context, id, {}, std::nullopt);
}

std::string_view Catalog::Text(std::string_view id, std::string_view plural, unsigned long n) {
    return Lookup(std::nullopt, id, plural, n);
}

std::string_view Catalog::Text(std::string_view context, std::string_view id,
                               std::string_view plural, unsigned long n) {
    return Lookup(context, id, plural, n);
}

std::string_view Catalog::Lookup(std::optional<std::string_view> context, std::string_view id,
                                 std::string_view plural, std::optional<unsigned long> n) {
    const std::string_view english = !n || *n == 1 ? id : plural;
    if (bytes_.empty() || id.empty()) {
        return english;
    }
    std::string joined;
    if (context) {
        joined.append(*context).append(1, '\x04').append(id);
    }
    const std::string_view key = context ? std::string_view(joined) : id;
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [&](const Entry& entry, std::string_view k) {
                                            return Bytes(entry.key, entry.keyLength) < k;
                                        });
    if (found == entries_.end() || Bytes(found->key, found->keyLength) != key) {
        if (warned_.insert(std::string(key)).second) {
            Warn(context, id, "has no translation");
        }
        return english;
    }
    const auto index = static_cast<std::size_t>(found - entries_.begin());
    std::uint8_t& state = state_[index];
    if ((state & kChecked) == 0) {
        state |= kChecked;
        const std::string problem = Problem(index, id, plural, n.has_value());
        if (problem.empty()) {
            state |= kUsable;
        } else {
            state |= kWarned;
            Warn(context, id, problem);
        }
    }
    if ((state & kUsable) == 0) {
        return english;
    }
    std::string_view forms = Bytes(found->translation, found->translationLength);
    const unsigned long form = n ? forms_.rule.Evaluate(*n) : 0;
    if (form >= forms_.count) {
        if ((state & kWarned) == 0) {
            state |= kWarned;
            Warn(context, id,
                 "gets form " + std::to_string(form) + " from the plural rule for n = " +
                     std::to_string(*n) + ", of only " + std::to_string(forms_.count));
        }
        return english;
    }
    for (unsigned long i = 0; i < form; ++i) {
        forms.remove_prefix(forms.find('\0') + 1);
    }
    return forms.substr(0, forms.find('\0'));
}

// Why the entry's translation cannot stand for the English message, or empty when it can.
std::string Catalog::Problem(std::size_t entry, std::string_view id, std::string_view plural,
                             bool plural_asked) const {
    std::string_view rest = Bytes(entries_[entry].translation, entries_[entry].translationLength);
    std::vector<std::string_view> forms;
    while (true) {
        const std::size_t end = rest.find('\0');
        forms.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    if (!plural_asked) {
        forms.resize(1);
    } else if (forms.size() < forms_.count) {
        return "has " + std::to_string(forms.size()) + " plural forms, the language needs " +
               std::to_string(forms_.count);
    } else {
        forms.resize(forms_.count);
    }
    const auto singular = NameSet(id);
    const auto many = plural_asked ? NameSet(plural) : singular;
    std::vector<std::string_view> allowed, required;
    if (singular && many) {
        std::set_union(singular->begin(), singular->end(), many->begin(), many->end(),
                       std::back_inserter(allowed));
        std::set_intersection(singular->begin(), singular->end(), many->begin(), many->end(),
                              std::back_inserter(required));
    }
    for (const std::string_view form : forms) {
        if (form.empty()) {
            return "has an empty translation";
        }
        if (!ValidUtf8(form)) {
            return "has a translation that is not valid UTF-8";
        }
        const auto names = NameSet(form);
        if (!names) {
            return "has a translation with an unmatched brace or a bad placeholder";
        }
        if (!singular || !many) {
            continue;  // the English text itself is malformed: nothing to hold it to
        }
        if (!std::includes(allowed.begin(), allowed.end(), names->begin(), names->end()) ||
            !std::includes(names->begin(), names->end(), required.begin(), required.end())) {
            return "has placeholders " + Listed(*names) + " where the English has " +
                   Listed(plural_asked ? allowed : *singular);
        }
    }
    return {};
}

void Catalog::Warn(std::optional<std::string_view> context, std::string_view id,
                   const std::string& why) {
    log_->LogWarning((language_.empty() ? std::string("catalog") : "catalog " + language_) + ": " +
                     (context ? "[" + std::string(*context) + "] " : std::string()) + Quoted(id) +
                     " " + why + "; showing the English");
}

}  // namespace engine
