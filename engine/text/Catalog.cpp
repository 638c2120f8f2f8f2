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

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The distinct placeholder names in order of appearance; none when the braces are malformed.
// Messages hold a few, so plain searches do.
std::optional<std::vector<std::string_view>> NameSet(std::string_view text) {
    const auto names = PlaceholderNames(text);
    if (!names) {
        return std::nullopt;
    }
    std::vector<std::string_view> distinct;
    for (const std::string_view name : *names) {
        if (!Contains(distinct, name)) {
            distinct.push_back(name);
        }
    }
    return distinct;
}

std::string Listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (const std::string_view name : names) {
        out += Joined({out.empty() ? "{" : ", {", name, "}"});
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
        return {std::nullopt, Joined({"a MO file starts with a 28-byte header, these are ",
                                      std::to_string(size), " bytes"})};
    }
    const bool big = Word(view, 0, true) == kMagic;
    if (!big && Word(view, 0, false) != kMagic) {
        return {std::nullopt, "not a MO file (its first word is not the MO magic number)"};
    }
    const std::uint32_t revision = Word(view, 4, big);
    if ((revision >> 16) != 0) {
        return {std::nullopt, Joined({"MO major revision ", std::to_string(revision >> 16),
                                      " is not one this reader knows"})};
    }
    const std::uint64_t count = Word(view, 8, big);
    const std::uint64_t originals = Word(view, 12, big);
    const std::uint64_t translations = Word(view, 16, big);
    const std::uint64_t originalsEnd = originals + 8 * count;
    const std::uint64_t translationsEnd = translations + 8 * count;
    if (originalsEnd > size || translationsEnd > size) {
        return {std::nullopt, Joined({"its string tables (", std::to_string(count),
                                      " messages) run past the end of the file"})};
    }
    if (count > 0 && (originals < kHeaderSize || translations < kHeaderSize ||
                      Overlap(originals, originalsEnd, translations, translationsEnd))) {
        return {std::nullopt, "its string tables overlap the header or each other"};
    }

    // Every string must end inside the file with its NUL and keep out of the header and tables.
    std::string error;
    const auto readString = [&](std::uint64_t table, std::uint64_t index, const char* what,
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
            error = Joined(
                {what, " ", std::to_string(index + 1), " of ", std::to_string(count), " ", why});
        }
        return why.empty();
    };

    Catalog catalog(log);
    catalog.entries_.reserve(static_cast<std::size_t>(count));
    std::optional<std::string_view> header;
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        std::uint32_t originalLength = 0;
        if (!readString(originals, i, "message", entry.key, originalLength) ||
            !readString(translations, i, "translation", entry.translation,
                        entry.translationLength)) {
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
    // msgfmt writes the messages sorted, which lookups rely on; a file otherwise is not its.
    const auto key = [&](const Entry& entry) { return view.substr(entry.key, entry.keyLength); };
    for (std::size_t i = 1; i < catalog.entries_.size(); ++i) {
        const std::string_view before = key(catalog.entries_[i - 1]);
        const std::string_view next = key(catalog.entries_[i]);
        if (before == next) {
            return {std::nullopt, Joined({"the message ", Quoted(next), " appears twice"})};
        }
        if (next < before) {
            return {std::nullopt, Joined({"the message ", Quoted(next), " is out of order"})};
        }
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
            return {std::nullopt, Joined({"its charset is ", charset, ", not UTF-8"})};
        }
    }
    const std::string name =
        Joined({"catalog", catalog.language_.empty() ? "" : " ", catalog.language_});
    if (const auto plural = HeaderField(head, "Plural-Forms")) {
        PluralFormsParsed forms = ParsePluralForms(*plural);
        if (forms.forms) {
            catalog.forms_ = std::move(*forms.forms);
        } else {
            log.LogWarning(Joined({name, ": its Plural-Forms cannot be used (", forms.error,
                                   "); plurals follow n != 1"}));
        }
    } else {
        log.LogWarning(Joined({name, ": its header has no Plural-Forms; plurals follow n != 1"}));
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
        if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.emplace_back(key);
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
                 Joined({"gets form ", std::to_string(form), " from the plural rule for n = ",
                         std::to_string(*n), ", of only ", std::to_string(forms_.count)}));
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
        return Joined({"has ", std::to_string(forms.size()), " plural forms, the language needs ",
                       std::to_string(forms_.count)});
    } else {
        forms.resize(forms_.count);
    }
    const auto singular = NameSet(id);
    const auto many = plural_asked ? NameSet(plural) : singular;
    // A name the English has in both forms is needed in every form; one it has in either may
    // be left out of a form (French "Une pièce" for one).
    std::vector<std::string_view> allowed, required;
    if (singular && many) {
        allowed = *singular;
        for (const std::string_view name : *many) {
            (Contains(*singular, name) ? required : allowed).push_back(name);
        }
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
        bool fits = true;
        for (const std::string_view name : *names) {
            fits = fits && Contains(allowed, name);
        }
        for (const std::string_view name : required) {
            fits = fits && Contains(*names, name);
        }
        if (!fits) {
            return Joined({"has placeholders ", Listed(*names), " where the English has ",
                           Listed(plural_asked ? allowed : *singular)});
        }
    }
    return {};
}

void Catalog::Warn(std::optional<std::string_view> context, std::string_view id,
                   const std::string& why) {
    log_->LogWarning(Joined({"catalog", language_.empty() ? "" : " ", language_, ": ",
                             context ? "[" : "", context.value_or(""), context ? "] " : "",
                             Quoted(id), " ", why, "; showing the English"}));
}

}  // namespace engine
