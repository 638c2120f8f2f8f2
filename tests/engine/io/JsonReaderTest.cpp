// JSON reader: fields mapped by name into records, with errors that say where the input is bad.
#include "engine/io/JsonReader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

enum class Colour : std::uint8_t { Red = 0, Green = 1, Blue = 2 };
enum Plain { PLAIN_A = 0, PLAIN_B = 1, PLAIN_MAX = 2 };

struct Cell {
    int x = -1;
    Colour colour = Colour::Red;
    static constexpr auto jsonFields =
        std::make_tuple(JsonField{"x", &Cell::x}, JsonField{"colour", &Cell::colour});
};

struct Board {
    std::string name = "unnamed";
    bool open = false;
    float scale = 1.0F;
    double weight = 0.5;
    Plain plain = PLAIN_A;
    std::vector<Cell> cells;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> tags;
    Cell origin;
    static constexpr auto jsonFields =
        std::make_tuple(JsonField{"name", &Board::name}, JsonField{"open", &Board::open},
                        JsonField{"scale", &Board::scale}, JsonField{"weight", &Board::weight},
                        JsonField{"plain", &Board::plain}, JsonField{"cells", &Board::cells},
                        JsonField{"grid", &Board::grid}, JsonField{"tags", &Board::tags},
                        JsonField{"origin", &Board::origin});
};

TEST(JsonReaderTest, ReadsEveryKindOfFieldIncludingNestedRecordsAndVectors) {
    std::string error = "stale";
    const auto board = ReadJson<Board>(R"({
        "name": "b", "open": true, "scale": 2.5, "weight": 3, "plain": 1,
        "cells": [{"x": 4, "colour": 2}, {"colour": 1}, {}],
        "grid": [[1, -2], [], [2147483647, -2147483648]],
        "tags": ["p", ""],
        "origin": {"x": 9}
    })",
                                       error);
    ASSERT_TRUE(board.has_value()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(board->name, "b");
    EXPECT_TRUE(board->open);
    EXPECT_EQ(board->scale, 2.5F);
    EXPECT_EQ(board->weight, 3.0);
    EXPECT_EQ(board->plain, PLAIN_B);
    ASSERT_EQ(board->cells.size(), 3U);
    EXPECT_EQ(board->cells[0].x, 4);
    EXPECT_EQ(board->cells[0].colour, Colour::Blue);
    EXPECT_EQ(board->cells[1].x, -1);
    EXPECT_EQ(board->cells[1].colour, Colour::Green);
    EXPECT_EQ(board->cells[2].x, -1);
    EXPECT_EQ(board->grid, (std::vector<std::vector<int>>{
                               {1, -2}, {}, {2147483647, std::numeric_limits<int>::min()}}));
    EXPECT_EQ(board->tags, (std::vector<std::string>{"p", ""}));
    EXPECT_EQ(board->origin.x, 9);
    EXPECT_EQ(board->origin.colour, Colour::Red);
}

TEST(JsonReaderTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    std::string error;
    const auto board = ReadJson<Board>(R"({"extra": [1, {"x": "y"}], "Name": 3})", error);
    ASSERT_TRUE(board.has_value()) << error;
    EXPECT_EQ(board->name, "unnamed");
    EXPECT_EQ(board->scale, 1.0F);
    EXPECT_EQ(board->weight, 0.5);
    EXPECT_TRUE(board->cells.empty());
    EXPECT_EQ(board->origin.x, -1);
}

TEST(JsonReaderTest, MalformedInputFailsWithAMessageNamingWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "parse error at byte 1"},
        {R"({"name": })", "parse error at byte 10"},
        {R"({"cells": [{"x": 1,, }]})", "parse error at byte 20"},
        {"{} x", "parse error at byte 4"},
        {"[]", "root: expected an object"},
        {"7", "root: expected an object"},
        {R"({"name": 5})", "name: expected a string"},
        {R"({"name": null})", "name: expected a string"},
        {R"({"open": 1})", "open: expected a boolean"},
        {R"({"scale": "1"})", "scale: expected a number"},
        {R"({"scale": 1e300})", "scale: number out of range"},
        {R"({"weight": true})", "weight: expected a number"},
        {R"({"plain": 0.5})", "plain: expected an integer"},
        {R"({"cells": {}})", "cells: expected an array"},
        {R"({"cells": [5]})", "cells[0]: expected an object"},
        {R"({"cells": [{"x": 1.5}]})", "cells[0].x: expected an integer"},
        {R"({"cells": [{"x": 2.0}]})", "cells[0].x: expected an integer"},
        {R"({"cells": [{"x": "1"}]})", "cells[0].x: expected an integer"},
        {R"({"cells": [{}, {"x": 2147483648}]})", "cells[1].x: integer out of range"},
        {R"({"cells": [{}, {"x": -2147483649}]})", "cells[1].x: integer out of range"},
        {R"({"cells": [{}, {}, {"colour": 256}]})", "cells[2].colour: integer out of range"},
        {R"({"cells": [{"colour": -1}]})", "cells[0].colour: integer out of range"},
        {R"({"grid": [[1, 2], [3, "4"]]})", "grid[1][1]: expected an integer"},
        {R"({"grid": [1]})", "grid[0]: expected an array"},
        {R"({"tags": ["a", 1]})", "tags[1]: expected a string"},
        {R"({"origin": 3})", "origin: expected an object"},
        {R"({"origin": {"colour": "red"}})", "origin.colour: expected an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(ReadJson<Board>(c.text, error), std::nullopt);
        EXPECT_EQ(error, c.error);
    }
}

// The shape of the packaged stage table: the example the reader was made for.
enum PANEL_KIND { KIND_0 = 0, KIND_1 = 1, KIND_BLANK = 6 };

struct StageRecord {
    std::vector<PANEL_KIND> panels;
    static constexpr auto jsonFields = std::make_tuple(JsonField{"panels", &StageRecord::panels});
};

struct StageTableRecord {
    std::vector<StageRecord> stages;
    static constexpr auto jsonFields =
        std::make_tuple(JsonField{"stages", &StageTableRecord::stages});
};

// Every reader parses through ParseJson: it must build the very tree nlohmann's parse builds,
// every kind of value included, and discard exactly the texts that parse refuses.
TEST(JsonReaderTest, ParseJsonBuildsWhatNlohmannsParseBuildsAndNamesTheFirstBadByte) {
    const char* const texts[] = {
        R"({"a": [1, -2, 18446744073709551615, 2.5e-3, "t\u00e9xt", true, false, null],
            "b": {"c": {}, "d": []}, "": 0})",
        R"([[[]], {"k": [{"k": "v"}]}])",
        "  42  ",
        R"("just a string")",
        "",
        "{} x",
        R"({"a": 1,})",
        R"([1, 2)",
        R"({"a" 1})",
        "nul",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const nlohmann::json expected = nlohmann::json::parse(text, nullptr, false);
        const ParsedJson parsed = ParseJson(text);
        EXPECT_EQ(parsed.value.is_discarded(), expected.is_discarded());
        EXPECT_EQ(parsed.errorByte.has_value(), expected.is_discarded());
        if (!expected.is_discarded()) {
            EXPECT_EQ(parsed.value.dump(), expected.dump());
        }
    }
}

TEST(JsonReaderTest, ParseJsonKeepsTheFirstOfARepeatedKeyAndNamesTheLaterOnes) {
    struct Case {
        const char* text;
        const char* kept;
        std::vector<std::string> duplicates;
    };
    const Case cases[] = {
        {R"({"a":1,"b":2})", R"({"a":1,"b":2})", {}},
        {R"({"a":1,"a":{"x":[1,{"a":2}]},"b":2})", R"({"a":1,"b":2})", {"a"}},
        {R"({"s":{"x":1},"s":2,"s":[3]})", R"({"s":{"x":1}})", {"s", "s"}},
        {R"({"o":{"b":1,"b":[1,2]},"c":3})", R"({"c":3,"o":{"b":1}})", {"o.b"}},
        {R"({"t":[{"k":1},{"k":2,"k":3}]})", R"({"t":[{"k":1},{"k":2}]})", {"t[1].k"}},
        {R"([[0],{"k":{"k":1,"k":2}}])", R"([[0],{"k":{"k":1}}])", {"[1].k.k"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedJson parsed = ParseJson(c.text);
        EXPECT_FALSE(parsed.errorByte.has_value());
        EXPECT_EQ(parsed.value.dump(), nlohmann::json::parse(c.kept).dump());
        EXPECT_EQ(parsed.duplicates, c.duplicates);
    }
}

TEST(JsonReaderTest, ReadsAStageTableAndPointsIntoItWhenOneEntryIsBad) {
    std::string error;
    const auto table =
        ReadJson<StageTableRecord>(R"({"stages": [{"panels": [0, 6, 1]}, {"panels": []}]})", error);
    ASSERT_TRUE(table.has_value()) << error;
    ASSERT_EQ(table->stages.size(), 2U);
    EXPECT_EQ(table->stages[0].panels, (std::vector<PANEL_KIND>{KIND_0, KIND_BLANK, KIND_1}));
    EXPECT_TRUE(table->stages[1].panels.empty());

    const char* bad = R"({"stages": [{}, {}, {}, {"panels": [0, 1, "2"]}]})";
    EXPECT_EQ(ReadJson<StageTableRecord>(bad, error), std::nullopt);
    EXPECT_EQ(error, "stages[3].panels[2]: expected an integer");

    // A later success clears the message of an earlier failure.
    EXPECT_TRUE(ReadJson<StageTableRecord>("{}", error).has_value());
    EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace engine
