// The game's placeholders in a message: "{name}", the name made of ASCII letters, digits and
// '_'; "{{" and "}}" stand for literal braces. Named rather than printf's positional "%d", so a
// translation may order them as its language needs and a checker can tell them apart.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names in order of appearance, or none when a brace is unmatched or a name is bad.
std::optional<std::vector<std::string_view>> PlaceholderNames(std::string_view text);

struct MessageArgument {
    std::string_view name;
    std::string_view value;
};

// The text with each placeholder replaced by its argument; a placeholder without one stays as
// written, so that a missing argument shows rather than vanishes.
std::string FormatMessage(std::string_view text, std::span<const MessageArgument> arguments);

// The parts one after another: one call where a chain of + would be inlined at every use.
std::string Joined(std::initializer_list<std::string_view> parts);

}  // namespace engine
