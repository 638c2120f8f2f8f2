// JSON reader: fields mapped by name into records, with errors that say where the input is bad.
#include "engine/io/JsonReader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Tests JSON handling at three levels: ParseJson turns text into a tree, WriteJson turns a tree
// back into text, and ReadJson and WriteJsonFields move data between text and records. A record
// states its mapping in a static jsonFields tuple that pairs each key with a member, and nested
// records and vectors are followed through the same declarations. Most tests walk a table of
// inputs with the exact tree, value or message expected, so the wording and byte positions of
// errors are part of what is checked. The records near the top and further down are small samples
// that cover the supported member types.
enum class Colour : std::uint8_t { Red = 0, Green = 1, Blue = 2 };
// An unscoped enum without a fixed underlying type, next to the scoped one over std::uint8_t, so
// that both sorts are read from plain JSON integers.
enum Plain { PLAIN_A = 0, PLAIN_B = 1, PLAIN_MAX = 2 };

// Both members have defaults, and x starts at -1 rather than 0, so a test can tell a key that was
// absent from one that was read as zero.
struct Cell {
    int x = -1;
    Colour colour = Colour::Red;
    // Each entry ties a JSON key to a pointer to member. The key is spelled out by hand, so
    // renaming a member does not change the accepted text, while a new member stays out of the
    // JSON until it gets an entry here.
    static constexpr auto jsonFields =
        std::make_tuple(JsonField{"x", &Cell::x}, JsonField{"colour", &Cell::colour});
};

// One member for each kind of value the reader maps: text, boolean, float, double, enum, vector of
// records, vector of vectors, vector of strings and a single nested record. Several defaults
// differ from zero or empty, so that a member left untouched can be seen.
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
    // Starts with leftover text on purpose: a successful read has to empty the message, not merely
    // leave it alone.
    std::string error = "stale";
    const auto board = ReadJson<Board>(R"({
        "name": "b", "open": true, "scale": 2.5, "weight": 3, "plain": 1,
        "cells": [{"x": 4, "colour": 2}, {"colour": 1}, {}],
        "grid": [[1, -2], [], [2147483647, -2147483648]],
        "tags": ["p", ""],
        "origin": {"x": 9}
    })",
                                       error);
    // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
    // when it is empty. The reader's own message is printed on failure.
    ASSERT_TRUE(board.has_value()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(board->name, "b");
    EXPECT_TRUE(board->open);
    EXPECT_EQ(board->scale, 2.5F);
    // The text holds 3 without a fraction, so an integer is accepted where a floating-point member
    // is declared. The reverse does not hold: 2.0 is refused for an int in the malformed cases.
    EXPECT_EQ(board->weight, 3.0);
    EXPECT_EQ(board->plain, PLAIN_B);
    ASSERT_EQ(board->cells.size(), 3U);
    EXPECT_EQ(board->cells[0].x, 4);
    EXPECT_EQ(board->cells[0].colour, Colour::Blue);
    // The second cell gives only a colour, so x keeps the default of a fresh Cell; nothing carries
    // over from the 4 read into the cell before it.
    EXPECT_EQ(board->cells[1].x, -1);
    EXPECT_EQ(board->cells[1].colour, Colour::Green);
    EXPECT_EQ(board->cells[2].x, -1);
    // The last row holds both ends of a 32-bit int, the largest values that must still be
    // accepted. One step further either way is refused in the malformed cases.
    EXPECT_EQ(board->grid, (std::vector<std::vector<int>>{
                               {1, -2}, {}, {2147483647, std::numeric_limits<int>::min()}}));
    EXPECT_EQ(board->tags, (std::vector<std::string>{"p", ""}));
    EXPECT_EQ(board->origin.x, 9);
    EXPECT_EQ(board->origin.colour, Colour::Red);
}

TEST(JsonReaderTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    std::string error;
    // Keys match by exact case: "Name" holds a number, which would fail with "expected a string"
    // if it were taken for name. The "x" inside the unknown key must not reach a Cell either.
    const auto board = ReadJson<Board>(R"({"extra": [1, {"x": "y"}], "Name": 3})", error);
    ASSERT_TRUE(board.has_value()) << error;
    EXPECT_EQ(board->name, "unnamed");
    EXPECT_EQ(board->scale, 1.0F);
    EXPECT_EQ(board->weight, 0.5);
    EXPECT_TRUE(board->cells.empty());
    EXPECT_EQ(board->origin.x, -1);
}

// Two kinds of failure share one message string. Text that is not JSON is reported by byte, while
// valid JSON of the wrong shape is reported by the path to the value.
TEST(JsonReaderTest, MalformedInputFailsWithAMessageNamingWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Bytes count from 1, and an error at the end of the text is placed one past its last byte, so
    // empty text fails at byte 1. Array indexes in paths count from 0. A null is a wrong kind and
    // not a missing key, 2.0 is no integer although its value is whole, and 256 does not fit the
    // std::uint8_t under Colour.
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
    // Each case gets a fresh message, so text left by an earlier case cannot satisfy the
    // comparison. SCOPED_TRACE adds the input to a failure, since all cases share the same lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(ReadJson<Board>(c.text, error), std::nullopt);
        EXPECT_EQ(error, c.error);
    }
}

// The shape of the packaged stage table: the example the reader was made for.
enum PANEL_KIND { KIND_0 = 0, KIND_1 = 1, KIND_BLANK = 6 };

// panels is not required, so an empty object is a valid stage with no panels. The failing text in
// the stage table test relies on this for its first three entries.
struct StageRecord {
    std::vector<PANEL_KIND> panels;
    static constexpr auto jsonFields = std::make_tuple(JsonField{"panels", &StageRecord::panels});
};

struct StageTableRecord {
    std::vector<StageRecord> stages;
    static constexpr auto jsonFields =
        std::make_tuple(JsonField{"stages", &StageTableRecord::stages});
};

// Every reader parses through ParseJson: it builds the whole tree, every kind of value included,
// and refuses, at the byte where the text stops being JSON, what strict JSON refuses.
TEST(JsonReaderTest, ParseJsonBuildsTheWholeTreeAndNamesTheFirstBadByte) {
    // text is a std::string and not a C string because some inputs contain a NUL byte. An
    // errorByte of 0 stands for success, which is free for that use as real positions start at 1.
    struct Case {
        std::string text;
        const char* written;  // the tree written back; empty when the text is refused
        std::size_t errorByte;
    };
    const Case cases[] = {
        {R"({"a": [1, -2, 18446744073709551615, 2.5e-3, "t\u00e9xt", true, false, null],
            "b": {"c": {}, "d": []}, "": 0})",
         R"({"":0,"a":[1,-2,18446744073709551615,0.0025,"t)"
         "\xC3\xA9"
         R"(xt",true,false,null],"b":{"c":{},"d":[]}})",
         0},
        {R"([[[]], {"k": [{"k": "v"}]}])", R"([[[]],{"k":[{"k":"v"}]}])", 0},
        {"  42  ", "42", 0},
        {"[0, -1, 10, -0, 4294967296, -2147483649]", "[0,-1,10,0,4294967296,-2147483649]", 0},
        {R"("just a string")", R"("just a string")", 0},
        {"\xEF\xBB\xBF{\"bom\": 1}", R"({"bom":1})", 0},
        {"", "", 1},
        {"{} x", "", 4},
        {R"({"a": 1,})", "", 9},
        {R"([1, 2)", "", 6},
        {R"({"a" 1})", "", 6},
        {"nul", "", 4},
        {"[1]\n// a comment", "", 5},
        {"[NaN]", "", 2},
        {"\"\xC3\"", "", 2},
        {"\"\xED\xA0\x80\"", "", 2},
        {"[\"a\tb\"]", "", 4},
        {std::string("{} \0x", 5), "", 4},
        {std::string("[\0]", 3), "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedJson parsed = ParseJson(c.text);
        if (c.errorByte == 0) {
            EXPECT_FALSE(parsed.errorByte.has_value());
            EXPECT_EQ(WriteJson(parsed.value), c.written);
        } else {
            EXPECT_EQ(parsed.errorByte, c.errorByte);
            // A refused text leaves a null value, not the part of the tree built before the error.
            EXPECT_TRUE(parsed.value.IsNull());
        }
    }
}

// Numbers keep their kind and read exactly: integers to the ends of 64 bits, and doubles as the
// nearest double, even where a quick conversion is off by one unit in the last place.
TEST(JsonReaderTest, ParseJsonReadsNumbersExactly) {
    const ParsedJson parsed = ParseJson(
        R"([9223372036854775807, -9223372036854775808, 18446744073709551615,
            18446744073709551616, 2.0, -0, 0.1, 2.2250738585072011e-308,
            9007199254740993, 1.7976931348623157e308, 5e-324, 0.30000000000000004])");
    // The element checks below index into the array, so the test stops here if the text was
    // refused.
    ASSERT_FALSE(parsed.errorByte.has_value());
    const Json& a = parsed.value;
    EXPECT_EQ(a[0].GetInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(a[1].GetInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(a[2].GetUint64(), std::numeric_limits<std::uint64_t>::max());
    // The value is 2 to the power 64, one above the largest std::uint64_t, so the kind changes to
    // double instead of wrapping to 0.
    EXPECT_TRUE(a[3].IsDouble()) << "beyond 64 bits a number is a double";
    EXPECT_TRUE(a[4].IsDouble()) << "a fraction, even .0, is no integer";
    EXPECT_TRUE(a[5].IsNumber());
    EXPECT_EQ(a[6].GetDouble(), 0.1);
    EXPECT_EQ(a[7].GetDouble(), 2.2250738585072011e-308);
    // This is 2 to the power 53 plus 1, which no double can hold. Reading it exactly shows that
    // integers do not pass through a double on the way.
    EXPECT_EQ(a[8].GetUint64(), 9007199254740993U);
    EXPECT_EQ(a[9].GetDouble(), std::numeric_limits<double>::max());
    EXPECT_EQ(a[10].GetDouble(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(a[11].GetDouble(), 0.1 + 0.2);
    // Written back in a form that reads as the same double, and the same kind of number.
    for (rapidjson::SizeType i = 0; i < a.Size(); ++i) {
        // GetDouble also converts integers, so large ones are compared here only as their nearest
        // double: 9007199254740993 compares as 9007199254740992. The exact digits of the three
        // 64-bit limits are checked on the written text at the end.
        SCOPED_TRACE(i);
        const ParsedJson again = ParseJson(WriteJson(a[i]));
        EXPECT_EQ(again.value.IsDouble(), a[i].IsDouble());
        EXPECT_EQ(again.value.GetDouble(), a[i].GetDouble());
    }
    EXPECT_EQ(WriteJson(a[6]), "0.1");
    // The three limits take 21 characters each, counting the opening bracket, the minus sign or
    // the twentieth digit, and the comma, hence 63.
    EXPECT_EQ(WriteJson(a).substr(0, 63),
              "[9223372036854775807,-9223372036854775808,18446744073709551615,");
}

// The parser recurses, so the depth of nesting is bounded; a repeated key's dropped value counts.
TEST(JsonReaderTest, ParseJsonRefusesNestingDeeperThanItsBoundAtTheBracketTooMany) {
    // Builds depth copies of open, then inner, then depth copies of close. With depth 2, "[", ""
    // and "]" it gives [[]].
    const auto nested = [](std::size_t depth, const std::string& open, const std::string& inner,
                           const std::string& close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) {
            text += open;
        }
        text += inner;
        for (std::size_t i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    EXPECT_FALSE(ParseJson(nested(512, "[", "", "]")).errorByte.has_value());
    // With one byte per level, the bracket that opens level 513 is byte 513. The much deeper text
    // below must stop at the same byte, so the error does not depend on how much nesting follows.
    EXPECT_EQ(ParseJson(nested(513, "[", "", "]")).errorByte, 513U);
    EXPECT_EQ(ParseJson(nested(100000, "[", "", "]")).errorByte, 513U);
    // Each {"k": adds one level: with the root and the array, 512 levels; one more array makes
    // the last object the 513th, at byte 14 + 509 * 5.
    const std::string objects = nested(510, R"({"k":)", "0", "}");
    EXPECT_FALSE(ParseJson(R"({"a":1,"a":[)" + objects + "]}").errorByte.has_value());
    // The prefix is 13 bytes and opens three levels, so the first object starts at byte 14 as
    // level 4 and the 510th opens level 513. Each object start is 5 bytes after the one before,
    // which gives 14 + 2545 = 2559.
    EXPECT_EQ(ParseJson(R"({"a":1,"a":[[)" + objects + "]]}").errorByte, 14U + 509U * 5U);
}

// Where a double's conversion is hard: zeros with any exponent, the edges of the range, ties,
// and more digits than a double holds. Compared bit for bit.
TEST(JsonReaderTest, ParseJsonRoundsEveryDoubleToTheNearest) {
    // The smallest positive double, about 4.94e-324; the doubles next to zero are its multiples.
    // Half of it is about 2.47032822920623272e-324, so the text ending in 327 rounds down to zero
    // and the one ending in 328 rounds up to this value. The pair starting with 7.41 does the same
    // around one and a half times it.
    constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
    // A literal too large for a double is still valid JSON to ParseJson and becomes infinity. The
    // cut-off lies between the texts ending in 158 and 159: the first still rounds to the largest
    // finite double.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0e39", 0.0},
        {"-0.0", -0.0},
        {"0.000e-222", 0.0},
        {"-0e-5", -0.0},
        {"33.333333333333333333232E-333", 0.0},
        {"1e-400", 0.0},
        {"2.4703282292062327e-324", 0.0},
        {"2.4703282292062328e-324", kSmallest},
        {"4.9406564584124654e-324", kSmallest},
        {"7.4109846876186981e-324", kSmallest},
        {"7.4109846876186982e-324", 2 * kSmallest},
        {"0.00001e-318", 2 * kSmallest},
        {"9.99999999999999999999e-324", 2 * kSmallest},
        {"1.5e-323", 3 * kSmallest},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"1000000000000000000000000e-24", 1.0},
        {"0.0000000000000000000000000000000000001e37", 1.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", kInfinity},
        {"-999e306", -kInfinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedJson parsed = ParseJson(c.text);
        ASSERT_FALSE(parsed.errorByte.has_value());
        // Also covers the 30-digit integer in the table, which has no fraction or exponent but is
        // beyond 64 bits and therefore a double.
        ASSERT_TRUE(parsed.value.IsDouble());
        const double value = parsed.value.GetDouble();
        // The operator == treats 0.0 and -0.0 as equal, so only a comparison of the bytes shows
        // that the sign of a negative zero survived.
        EXPECT_EQ(std::memcmp(&value, &c.value, sizeof value), 0) << value;
    }
}

// A repeated key is not an error: the tree keeps the first value, and duplicates lists the path of
// each later one in the order met. A key given three times is therefore listed twice. In the
// second case the dropped value has an "a" of its own, yet only the outer "a" is reported.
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
        EXPECT_EQ(WriteJson(parsed.value), c.kept);
        EXPECT_EQ(parsed.duplicates, c.duplicates);
    }
}

// What is written is always JSON: text that is not UTF-8 has each bad part replaced, a
// non-finite number is null, and control characters are escaped.
TEST(JsonReaderTest, WriteJsonAlwaysWritesValidJson) {
    struct Case {
        std::string text;
        const char* written;
    };
    // Each replacement is the three bytes EF BF BD. A sequence that began correctly but was cut
    // short, such as E2 82, gives one replacement, while bytes that can never form a character
    // give one each: two for C0 AF, three for an encoded surrogate, four for a value above the
    // Unicode range. Literals are split before a b because a hex escape would otherwise take that
    // letter as another digit.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},
        {"\xE2\x82"
         "x",
         "\"\xEF\xBF\xBD"
         "x\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {std::string("q\"\\/\n\x01", 6), R"("q\"\\/\n\u0001")"},
        {std::string("nul\0in", 6), R"("nul\u0000in")"},
    };
    // Only its allocator is used. It is declared before the values built from it, so it outlives
    // them.
    JsonDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json object(rapidjson::kObjectType);
        // The same text serves as key and as value, because both have to be repaired and escaped
        // in the same way.
        object.AddMember(JsonString(c.text, document.GetAllocator()),
                         JsonString(c.text, document.GetAllocator()), document.GetAllocator());
        const std::string written = WriteJson(object);
        EXPECT_EQ(written, std::string("{") + c.written + ":" + c.written + "}");
        // Parsing the output again checks the claim directly: the parser refuses invalid UTF-8 and
        // raw control characters, so any that slipped through would show up here.
        EXPECT_FALSE(ParseJson(written).errorByte.has_value()) << written;
    }
    Json numbers(rapidjson::kArrayType);
    for (const double value : {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(), -1.5, 3.0}) {
        numbers.PushBack(value, document.GetAllocator());
    }
    // 3.0 keeps its fraction when written, so reading it back gives a double and not an integer.
    EXPECT_EQ(WriteJson(numbers), "[null,null,-1.5,3.0]");
}

// Sorting is the default and reaches objects inside arrays and other objects, while array elements
// keep their places. The order is by character code, so "B" comes before "a".
TEST(JsonReaderTest, WriteJsonSortsKeysOrKeepsTheirOrder) {
    const ParsedJson parsed = ParseJson(R"({"b":{"z":1,"y":2},"a":[{"d":1,"c":2}],"B":0})");
    ASSERT_FALSE(parsed.errorByte.has_value());
    EXPECT_EQ(WriteJson(parsed.value), R"({"B":0,"a":[{"c":2,"d":1}],"b":{"y":2,"z":1}})");
    EXPECT_EQ(WriteJson(parsed.value, JsonKeyOrder::AsAdded),
              R"({"b":{"z":1,"y":2},"a":[{"d":1,"c":2}],"B":0})");
}

TEST(JsonReaderTest, ReadsAStageTableAndPointsIntoItWhenOneEntryIsBad) {
    std::string error;
    const auto table =
        ReadJson<StageTableRecord>(R"({"stages": [{"panels": [0, 6, 1]}, {"panels": []}]})", error);
    ASSERT_TRUE(table.has_value()) << error;
    ASSERT_EQ(table->stages.size(), 2U);
    EXPECT_EQ(table->stages[0].panels, (std::vector<PANEL_KIND>{KIND_0, KIND_BLANK, KIND_1}));
    EXPECT_TRUE(table->stages[1].panels.empty());

    // The three empty stages are valid, which leaves the string in the fourth as the only fault,
    // at index 3 of stages and index 2 of panels.
    const char* bad = R"({"stages": [{}, {}, {}, {"panels": [0, 1, "2"]}]})";
    EXPECT_EQ(ReadJson<StageTableRecord>(bad, error), std::nullopt);
    EXPECT_EQ(error, "stages[3].panels[2]: expected an integer");

    // A later success clears the message of an earlier failure.
    EXPECT_TRUE(ReadJson<StageTableRecord>("{}", error).has_value());
    EXPECT_TRUE(error.empty());
}

// Required fields, bounds on every integer of a field, and fixed-size arrays.
struct Bounded {
    int count = 0;
    // A fixed-size array needs exactly as many entries as it has elements: two or four colours are
    // refused, not padded or cut.
    std::array<Colour, 3> colours{};
    std::vector<std::array<int, 2>> pairs;
    Cell origin;
    // Has no bounds, so the whole range of its own type is open to it, including values that do
    // not fit a signed 64-bit integer.
    std::uint64_t big = 0;
    // Required and Within are chained onto a field. Only count must be present. Within applies to
    // each integer the field holds at any array depth, so the limits 0 to 9 on pairs check the
    // numbers inside the inner arrays.
    static constexpr auto jsonFields =
        std::make_tuple(JsonField{"count", &Bounded::count}.Required().Within(-5, 5),
                        JsonField{"colours", &Bounded::colours}.Within(0, 2),
                        JsonField{"pairs", &Bounded::pairs}.Within(0, 9),
                        JsonField{"origin", &Bounded::origin}, JsonField{"big", &Bounded::big});
};

TEST(JsonReaderTest, BoundsHoldEveryIntegerOfAFieldAndEndsAreIncluded) {
    JsonProblem problem;
    const auto read = ReadJson<Bounded>(
        R"({"count": -5, "colours": [2, 0, 1], "pairs": [[0, 9], [9, 0]],
            "origin": {"x": 100}, "big": 18446744073709551615})",
        problem);
    ASSERT_TRUE(read.has_value()) << JsonProblemText(problem);
    EXPECT_EQ(read->count, -5);
    EXPECT_EQ(read->colours, (std::array{Colour::Blue, Colour::Red, Colour::Green}));
    EXPECT_EQ(read->pairs, (std::vector<std::array<int, 2>>{{0, 9}, {9, 0}}));
    EXPECT_EQ(read->origin.x, 100) << "a nested record has its own bounds, not its field's";
    EXPECT_EQ(read->big, std::numeric_limits<std::uint64_t>::max()) << "unbounded keeps its type";
    // The upper end of count is allowed as the lower one was above, and every other key may be
    // left out.
    EXPECT_TRUE(ReadJson<Bounded>(R"({"count": 5})", problem).has_value());
}

TEST(JsonReaderTest, ARefusalNamesItsReasonThePathAndTheFieldOfTheRoot) {
    using Reason = JsonProblem::Reason;
    // size depends on the reason: for text that is not JSON it is the error byte, for a fixed-size
    // array the number of entries needed, and otherwise 0 in these cases. path leads to the bad
    // value itself, while field names the key of the outermost record that contains it.
    struct Case {
        const char* text;
        Reason reason;
        JsonKind expected;
        std::size_t size;
        const char* path;
        const char* field;
        const char* message;
    };
    // The count of 18446744073709551615 matters because narrowing it to int would give -1, which
    // lies within -5 to 5; the range has to be checked before any conversion. A colour of 3 fits
    // its type but breaks the limit of 2 set on the field.
    const Case cases[] = {
        {"{", Reason::NotJson, JsonKind::Object, 2, "root", "", "parse error at byte 2"},
        {"[]", Reason::WrongKind, JsonKind::Object, 0, "root", "", "root: expected an object"},
        {"{}", Reason::Missing, JsonKind::Object, 0, "count", "count", "count: missing"},
        {R"({"colours": [0, 0, 0]})", Reason::Missing, JsonKind::Object, 0, "count", "count",
         "count: missing"},
        {R"({"count": 6})", Reason::OutOfRange, JsonKind::Integer, 0, "count", "count",
         "count: integer out of range"},
        {R"({"count": -6})", Reason::OutOfRange, JsonKind::Integer, 0, "count", "count",
         "count: integer out of range"},
        {R"({"count": 18446744073709551615})", Reason::OutOfRange, JsonKind::Integer, 0, "count",
         "count", "count: integer out of range"},
        {R"({"count": 1.0})", Reason::WrongKind, JsonKind::Integer, 0, "count", "count",
         "count: expected an integer"},
        {R"({"count": 0, "colours": [0, 1]})", Reason::WrongSize, JsonKind::Array, 3, "colours",
         "colours", "colours: expected 3 entries"},
        {R"({"count": 0, "colours": [0, 1, 2, 0]})", Reason::WrongSize, JsonKind::Array, 3,
         "colours", "colours", "colours: expected 3 entries"},
        {R"({"count": 0, "colours": {}})", Reason::WrongKind, JsonKind::Array, 3, "colours",
         "colours", "colours: expected an array"},
        {R"({"count": 0, "colours": [0, 1, 3]})", Reason::OutOfRange, JsonKind::Integer, 0,
         "colours[2]", "colours", "colours[2]: integer out of range"},
        {R"({"count": 0, "pairs": [[1, 2], [3, 10]]})", Reason::OutOfRange, JsonKind::Integer, 0,
         "pairs[1][1]", "pairs", "pairs[1][1]: integer out of range"},
        {R"({"count": 0, "pairs": [[1]]})", Reason::WrongSize, JsonKind::Array, 2, "pairs[0]",
         "pairs", "pairs[0]: expected 2 entries"},
        {R"({"count": 0, "origin": {"colour": 256}})", Reason::OutOfRange, JsonKind::Integer, 0,
         "origin.colour", "origin", "origin.colour: integer out of range"},
        {R"({"count": 0, "origin": {"x": true}})", Reason::WrongKind, JsonKind::Integer, 0,
         "origin.x", "origin", "origin.x: expected an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonProblem problem;
        EXPECT_EQ(ReadJson<Bounded>(c.text, problem), std::nullopt);
        EXPECT_EQ(problem.reason, c.reason);
        EXPECT_EQ(problem.expected, c.expected);
        EXPECT_EQ(problem.size, c.size);
        EXPECT_EQ(problem.path, c.path);
        EXPECT_EQ(problem.field, c.field);
        EXPECT_EQ(JsonProblemText(problem), c.message);
        // The overload that takes a string has to refuse the same text with the same words as
        // JsonProblemText.
        std::string error;
        EXPECT_EQ(ReadJson<Bounded>(c.text, error), std::nullopt);
        EXPECT_EQ(error, c.message);
    }
}

// One jsonFields tuple drives both directions, so a value written through it must be accepted by
// the reader, bounds included. The values chosen for Bounded lie inside its limits for that
// reason.
TEST(JsonReaderTest, WhatIsWrittenFromTheDeclarationReadsBackTheSame) {
    Bounded bounded;
    bounded.count = -3;
    bounded.colours = {Colour::Green, Colour::Blue, Colour::Red};
    bounded.pairs = {{1, 2}, {9, 0}};
    bounded.origin = Cell{7, Colour::Blue};
    bounded.big = std::numeric_limits<std::uint64_t>::max();
    const std::string text = WriteJsonFields(bounded, Bounded::jsonFields);
    // Keys come sorted, without spaces, whatever the order of the declaration.
    EXPECT_EQ(text, R"({"big":18446744073709551615,"colours":[1,2,0],"count":-3,)"
                    R"("origin":{"colour":2,"x":7},"pairs":[[1,2],[9,0]]})");
    std::string error;
    const auto read = ReadJson<Bounded>(text, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->count, bounded.count);
    EXPECT_EQ(read->colours, bounded.colours);
    EXPECT_EQ(read->pairs, bounded.pairs);
    EXPECT_EQ(read->origin.x, 7);
    EXPECT_EQ(read->origin.colour, Colour::Blue);
    EXPECT_EQ(read->big, bounded.big);

    Board board;
    // The quote has to be escaped on writing and restored on reading, or the text would end early.
    board.name = "b\"";
    board.open = true;
    board.plain = PLAIN_B;
    board.cells = {Cell{1, Colour::Green}, Cell{}};
    board.grid = {{1, -2}, {}};
    board.tags = {"p", ""};
    // scale and weight were never assigned, so this also shows that members still at their
    // defaults survive the round trip.
    const auto again = ReadJson<Board>(WriteJsonFields(board, Board::jsonFields), error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->name, board.name);
    EXPECT_TRUE(again->open);
    EXPECT_EQ(again->scale, board.scale);
    EXPECT_EQ(again->weight, board.weight);
    EXPECT_EQ(again->plain, PLAIN_B);
    ASSERT_EQ(again->cells.size(), 2U);
    EXPECT_EQ(again->cells[0].x, 1);
    EXPECT_EQ(again->cells[0].colour, Colour::Green);
    EXPECT_EQ(again->grid, board.grid);
    EXPECT_EQ(again->tags, board.tags);
}

}  // namespace
}  // namespace engine
