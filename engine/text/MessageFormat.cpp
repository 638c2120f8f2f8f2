/*
 * Parses messages with brace placeholders in one shared walker, so that listing the names and
 * filling them in follow the same grammar. Walk hands its visitor literal runs and names in text
 * order, and each public function supplies the visitor that collects what it needs.
 */
#include "engine/text/MessageFormat.hpp"

namespace engine {
namespace {

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Walks the text, handing each literal run and each placeholder name to `visit`; false when the
// braces are malformed.
template <typename Visit>
bool Walk(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{' && c != '}') {
            continue;
        }
        // The run before the brace, which may be empty; the visitor has already seen it if the
        // brace then proves malformed.
        visit(false, text.substr(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == c) {
            visit(false, text.substr(i, 1));
            // Moves past both braces: for "{{" at 3 and 4, i becomes 4 and the next run starts at
            // 5.
            start = ++i + 1;
            continue;
        }
        if (c == '}') {
            return false;
        }
        std::size_t end = i + 1;
        while (end < text.size() && NameCharacter(text[end])) {
            ++end;
        }
        // Refuses an empty name, a text that ends inside the name, and a character that no name
        // may hold.
        if (end == i + 1 || end == text.size() || text[end] != '}') {
            return false;
        }
        visit(true, text.substr(i + 1, end - i - 1));
        i = end;
        start = end + 1;
    }
    visit(false, text.substr(start));
    return true;
}

}  // namespace

std::optional<std::vector<std::string_view>> PlaceholderNames(std::string_view text) {
    std::vector<std::string_view> names;
    // The names are views into `text`, which must outlive the result.
    if (!Walk(text, [&](bool name, std::string_view part) {
            if (name) {
                names.push_back(part);
            }
        })) {
        return std::nullopt;
    }
    return names;
}

std::string FormatMessage(std::string_view text, std::span<const MessageArgument> arguments) {
    std::string out;
    out.reserve(text.size());
    const bool whole = Walk(text, [&](bool name, std::string_view part) {
        if (!name) {
            out += part;
            return;
        }
        // When two arguments share a name, the first is used.
        for (const MessageArgument& argument : arguments) {
            if (argument.name == part) {
                out += argument.value;
                return;
            }
        }
        out += '{';
        out += part;
        out += '}';
    });
    // A malformed text comes back unchanged, doubled braces included, and the partly filled output
    // is dropped.
    return whole ? out : std::string(text);
}

std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) {
        out += part;
    }
    return out;
}

}  // namespace engine
