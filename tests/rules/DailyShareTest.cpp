// The daily share: the field's picture, the link's replay code and the text they make.
#include "game/rules/DailyShare.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using game::GameDefines;
using T = GameDefines::PANEL_TYPE;

// Cells 0 to 4 take four colours and the fixed kind, and cell 5 stays blank, so the first row
// shows six different symbols. The colour in cell 35 proves that the picture runs in index order
// to the last cell. Each row ends in a line break, the last one too.
TEST(DailyShare, ThePictureHasOneSymbolPerKindOfCellAndALinePerRow) {
    GameDefines::FieldPanels field{};
    field.fill(T::_BLANK);
    field[0] = T::_0;
    field[1] = T::_1;
    field[2] = T::_2;
    field[3] = T::_3;
    field[4] = T::_CANTDELETE;
    field[35] = T::_0;
    const std::string picture = game::FieldPicture(field);
    const std::string white = "\u2B1C";
    EXPECT_EQ(picture, "\U0001F7E5\U0001F7E6\U0001F7E9\U0001F7E8\u2B1B" + white + "\n" + white +
                           white + white + white + white + white + "\n" + white + white + white +
                           white + white + white + "\n" + white + white + white + white + white +
                           white + "\n" + white + white + white + white + white + white + "\n" +
                           white + white + white + white + white + "\U0001F7E5\n");
}

TEST(DailyShare, TheLinkCarriesItsCodeInTheReplayParameter) {
    const std::string link = game::ReplayLink("https://game.test/play/", "BAbc-_9");
    EXPECT_EQ(link, "https://game.test/play/?replay=BAbc-_9");
    // An empty optional means that the link holds no code, which differs from a code that is
    // present but empty.
    struct Case {
        const char* link;
        std::optional<std::string> code;
    };
    // The code ends at '#', as Xy9 shows, and replay need not be the first parameter. A bare
    // BAbc-_9 is returned as it stands, while "not a code" is refused.
    const Case cases[] = {
        {"https://game.test/play/?replay=BAbc-_9", "BAbc-_9"},
        {"index.html?lang=de&replay=Xy9#top", "Xy9"},
        {"index.html?replay=", ""},  // present but empty: the decoder says it is malformed
        {"BAbc-_9", "BAbc-_9"},
        {"index.html?other=1", std::nullopt},
        {"https://game.test/", std::nullopt},
        {"", std::nullopt},
        {"not a code", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::ReplayCodeOfLink(c.link), c.code) << c.link;
    }
}

TEST(DailyShare, TheTextNamesTheDayTheScoreAgainstTheTargetThePictureAndTheLink) {
    game::DailyShare share;
    share.date = {2026, 2, 28};
    share.score = 64;
    share.target = 60;
    share.cleared = true;
    share.field.fill(T::_BLANK);
    share.link = "index.html?replay=ABC";
    const std::string text = game::DailyShareText(share);
    // The picture brings its own final line break, so the link follows without a separator. Month
    // 2 is padded to 02.
    EXPECT_EQ(text, "Six by Six daily 2026-02-28\nScore 64 / target 60 \u2714\n" +
                        game::FieldPicture(share.field) + "index.html?replay=ABC");
    // Flag and score change together, so the check holds whichever of them decides the mark.
    share.cleared = false;
    share.score = 12;
    EXPECT_EQ(game::DailyShareText(share).find("\u2714"), std::string::npos)
        << "a missed target gets no mark";
}

}  // namespace
