/*
 * Turns a daily game's result into text to share, and gets the replay code back out of a link.
 * DailyShareText puts the date, the score and the target above the picture from FieldPicture and
 * ends with the link it was given. ReplayLink builds such a link from a page and a code, and
 * ReplayCodeOfLink reverses it, also accepting a code on its own. The code is only cut out here,
 * not decoded. The functions keep no state between calls.
 */
#include "game/rules/DailyShare.hpp"

#include <array>
#include <cstddef>

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;

// Coloured squares, as messaging apps draw them in any font.
std::string_view Symbol(PANEL_TYPE cell) {
    switch (cell) {
        case PANEL_TYPE::_0:
            return "\U0001F7E5";  // red
        case PANEL_TYPE::_1:
            return "\U0001F7E6";  // blue
        case PANEL_TYPE::_2:
            return "\U0001F7E9";  // green
        case PANEL_TYPE::_3:
            return "\U0001F7E8";  // yellow
        case PANEL_TYPE::_CANTDELETE:
            return "\u2B1B";  // black
        // Both values leave the switch and show as white, as would a number that matches no
        // enumerator.
        case PANEL_TYPE::MAX:
        case PANEL_TYPE::_BLANK:
            break;
    }
    return "\u2B1C";  // white
}

// These are the 64 characters that replay codes are written in; the two sets have to stay the same
// for a bare code to be recognised.
bool IsCodeCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

std::string FieldPicture(const GameDefines::FieldPanels& field) {
    std::string picture;
    for (std::size_t i = 0; i < field.size(); ++i) {
        picture += Symbol(field[i]);
        // Ends a row after the cells 5, 11, 17 and so on. The last row gets its line break too,
        // and DailyShareText relies on that to start the link on its own line.
        if (i % 6 == 5) {
            picture += '\n';
        }
    }
    return picture;
}

std::string ReplayLink(std::string_view page, std::string_view code) {
    // The page must not contain a '?' already, because ReplayCodeOfLink takes the first one as the
    // start of the parameters. The code needs no escaping, since its characters are all URL-safe.
    return std::string(page) + "?" + std::string(kReplayParameter) + "=" + std::string(code);
}

std::optional<std::string> ReplayCodeOfLink(std::string_view link) {
    const std::size_t query = link.find('?');
    if (query == std::string_view::npos) {
        // A bare code: only its characters, no part of an address.
        bool bare = !link.empty();
        for (const char c : link) {
            bare = bare && IsCodeCharacter(c);
        }
        return bare ? std::optional<std::string>(link) : std::nullopt;
    }
    std::string_view rest = link.substr(query + 1);
    // Drops the fragment. Without a '#', find returns npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find('#'));
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == kReplayParameter) {
            // The first parameter with the right name decides, and its value is returned
            // unchecked: an empty value gives an empty string, not none.
            return std::string(pair.substr(equals + 1));
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest = rest.substr(end + 1);
    }
    return std::nullopt;
}

std::string DailyShareText(const DailyShare& share) {
    return "Six by Six daily " + share.date.ToText() + "\n" + "Score " +
           std::to_string(share.score) + " / target " + std::to_string(share.target) +
           (share.cleared ? " \u2714" : "") + "\n" + FieldPicture(share.field) + share.link;
}

}  // namespace game
