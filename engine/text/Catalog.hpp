// One language's texts, read from a GNU MO file (gettext's compiled catalog) held in memory: no
// libintl, no process locale. English has no file: its texts are the message ids themselves.
// A translation that is missing or unusable falls back to the English text of that message
// alone, with one warning per message. The log handed in must outlive the catalog.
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

    // The catalog in `bytes` (either byte order), or why they were refused: a file that is
    // not a MO file, of an unknown major revision, or any offset or length outside the bytes.
    struct Read;
    static Read FromMo(std::string bytes, DebugLog& log);

    // The header's Language ("ru", "pt_BR"), empty for English or a header without one.
    const std::string& Language() const { return language_; }
    unsigned PluralCount() const { return forms_.count; }
    const PluralRule& Plural() const { return forms_.rule; }

    // The translation of `id` (msgid), or `id` itself.
    std::string_view Text(std::string_view id);
    // The translation of `id` in `context` (msgctxt), or `id` itself.
    std::string_view Text(std::string_view context, std::string_view id);
    // The form for `n` of a message with English singular `id` and plural `plural`; in English
    // `id` when n is 1, else `plural`.
    std::string_view Text(std::string_view id, std::string_view plural, unsigned long n);
    std::string_view Text(std::string_view context, std::string_view id, std::string_view plural,
                          unsigned long n);

private:
    struct Entry {
        std::uint32_t key = 0;  // msgctxt \x04 msgid, before any NUL and msgid_plural
        std::uint32_t keyLength = 0;
        std::uint32_t translation = 0;
        std::uint32_t translationLength = 0;
    };

    std::string_view Bytes(std::uint32_t offset, std::uint32_t length) const {
        return std::string_view(bytes_).substr(offset, length);
    }
    std::string_view Lookup(std::optional<std::string_view> context, std::string_view id,
                            std::string_view plural, std::optional<unsigned long> n);
    std::string Problem(std::size_t entry, std::string_view id, std::string_view plural,
                        bool plural_asked) const;
    void Warn(std::optional<std::string_view> context, std::string_view id, const std::string& why);

    DebugLog* log_;
    std::string bytes_;
    std::vector<Entry> entries_;  // sorted by key
    std::string language_;
    PluralForms forms_;
    // Per entry: whether its translation was checked, found usable, and warned about.
    std::vector<std::uint8_t> state_;
    std::vector<std::string> warned_;  // keys without a translation, already warned about
};

struct Catalog::Read {
    std::optional<Catalog> catalog;
    std::string error;
};

}  // namespace engine
