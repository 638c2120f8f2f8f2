// Text catalogs: MO files compiled by msgfmt from tests/data/text, read in both byte orders, and
// hand-made files that are broken or hold unusable translations.
#include "engine/text/Catalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
    }
    return bytes;
}

Catalog Compiled(const std::string& name, DebugLog& log) {
    const std::string bytes = ReadFile(std::string(PUZZLE_TEST_CATALOG_DIR) + "/" + name);
    EXPECT_FALSE(bytes.empty()) << name << " was not compiled";
    Catalog::Read read = Catalog::FromMo(bytes, log);
    EXPECT_TRUE(read.catalog) << name << ": " << read.error;
    return read.catalog ? std::move(*read.catalog) : Catalog(log);
}

std::vector<std::string> Warnings(DebugLog& log) {
    std::vector<std::string> out;
    for (const LogLine& line : log.TakeLines()) {
        EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
        out.push_back(line.text);
    }
    return out;
}

// A MO file as msgfmt lays it out: header, the two descriptor tables, then the strings.
struct Mo {
    std::vector<std::pair<std::string, std::string>> messages;
    bool big = false;
    std::uint32_t revision = 0;

    bool sorted = true;  // as msgfmt writes them; else in the order given

    std::string Bytes() const {
        auto written = messages;
        if (sorted) {
            std::sort(written.begin(), written.end());
        }
        const auto count = static_cast<std::uint32_t>(written.size());
        std::string out(28 + 16 * written.size(), '\0');
        Put(out, 0, 0x950412de);
        Put(out, 4, revision);
        Put(out, 8, count);
        Put(out, 12, 28);
        Put(out, 16, 28 + 8 * count);
        for (int side = 0; side < 2; ++side) {
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::string& text = side == 0 ? written[i].first : written[i].second;
                const std::size_t at = 28 + 8 * (side * count + i);
                Put(out, at, static_cast<std::uint32_t>(text.size()));
                Put(out, at + 4, static_cast<std::uint32_t>(out.size()));
                out += text;
                out += '\0';
            }
        }
        return out;
    }
    void Put(std::string& out, std::size_t at, std::uint32_t value) const {
        for (int i = 0; i < 4; ++i) {
            const int shift = big ? 24 - 8 * i : 8 * i;
            out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> shift) & 0xFF);
        }
    }
};

const std::string kRussianHeader =
    "Language: ru\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; "
    "plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
    "2);\n";

class CompiledRussianTest : public testing::TestWithParam<const char*> {};

TEST_P(CompiledRussianTest, MessagesContextsAndPluralFormsAreTranslated) {
    DebugLog log;
    Catalog ru = Compiled(GetParam(), log);
    EXPECT_EQ(ru.Language(), "ru");
    EXPECT_EQ(ru.PluralCount(), 3U);
    EXPECT_EQ(ru.Text("Play"), "Играть");
    EXPECT_EQ(ru.Text("Score: {score}"), "Очки: {score}");
    EXPECT_EQ(ru.Text("menu", "Back"), "Назад");
    EXPECT_EQ(ru.Text("board", "Back"), "Задний ряд");
    const char* const one = "{player} убрал {count} линию";
    const char* const few = "{player} убрал {count} линии";
    const char* const many = "{player} убрал {count} линий";
    const std::pair<unsigned long, const char*> forms[] = {
        {0, many},  {1, one},  {2, few},  {4, few},    {5, many},
        {11, many}, {21, one}, {22, few}, {111, many}, {1000001, one},
    };
    for (const auto& [n, expected] : forms) {
        EXPECT_EQ(ru.Text("{player} cleared {count} line", "{player} cleared {count} lines", n),
                  expected)
            << "n=" << n;
    }
    EXPECT_TRUE(Warnings(log).empty());
}

TEST_P(CompiledRussianTest, BrokenOrMissingTranslationsShowTheEnglishWithOneWarningEach) {
    DebugLog log;
    Catalog ru = Compiled(GetParam(), log);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ru.Text("Best: {best}"), "Best: {best}");
        EXPECT_EQ(ru.Text("{count} stage", "{count} stages", 1), "{count} stage");
        EXPECT_EQ(ru.Text("{count} stage", "{count} stages", 5), "{count} stages");
        EXPECT_EQ(ru.Text("Quit"), "Quit");
        EXPECT_EQ(ru.Text("Back"), "Back");  // only translated in a context
        EXPECT_EQ(ru.Text("shop", "Back"), "Back");
    }
    const std::vector<std::string> expected{
        "catalog ru: \"Best: {best}\" has placeholders {record} where the English has {best}; "
        "showing the English",
        "catalog ru: \"{count} stage\" has a translation with an unmatched brace or a bad "
        "placeholder; showing the English",
        "catalog ru: \"Quit\" has no translation; showing the English",
        "catalog ru: \"Back\" has no translation; showing the English",
        "catalog ru: [shop] \"Back\" has no translation; showing the English",
    };
    EXPECT_EQ(Warnings(log), expected);
    // The good messages are untouched by the bad ones.
    EXPECT_EQ(ru.Text("Play"), "Играть");
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, CompiledRussianTest,
                         testing::Values("ru-little.mo", "ru-big.mo"));

TEST(CatalogTest, EachLanguagesRuleChoosesAmongItsForms) {
    DebugLog log;
    Catalog fr = Compiled("fr-little.mo", log);
    Catalog ja = Compiled("ja-little.mo", log);
    EXPECT_EQ(fr.Text("{count} line", "{count} lines", 0), "{count} ligne");
    EXPECT_EQ(fr.Text("{count} line", "{count} lines", 1), "{count} ligne");
    EXPECT_EQ(fr.Text("{count} line", "{count} lines", 2), "{count} lignes");
    // A form may leave out a count that the English singular does not have.
    EXPECT_EQ(fr.Text("One piece left", "{count} pieces left", 1), "Une pièce restante");
    EXPECT_EQ(fr.Text("One piece left", "{count} pieces left", 4), "{count} pièces restantes");
    EXPECT_EQ(ja.PluralCount(), 1U);
    for (const unsigned long n : {0UL, 1UL, 2UL, 1000001UL}) {
        EXPECT_EQ(ja.Text("{count} line", "{count} lines", n), "{count}列") << n;
    }
    EXPECT_TRUE(Warnings(log).empty());
}

TEST(CatalogTest, AFileOfMinorRevisionOneIsRead) {
    DebugLog log;
    const std::string bytes =
        ReadFile(std::string(PUZZLE_TEST_CATALOG_DIR) + "/de-sysdep-little.mo");
    ASSERT_GE(bytes.size(), 8U);
    ASSERT_EQ(bytes[4], 1) << "msgfmt no longer writes minor revision 1 for this file";
    Catalog::Read read = Catalog::FromMo(bytes, log);
    ASSERT_TRUE(read.catalog) << read.error;
    EXPECT_EQ(read.catalog->Text("Play"), "Spielen");
    EXPECT_TRUE(Warnings(log).empty());
}

TEST(CatalogTest, EnglishNeedsNoFileAndWarnsOfNothing) {
    DebugLog log;
    Catalog english(log);
    EXPECT_EQ(english.Text("Play"), "Play");
    EXPECT_EQ(english.Text("menu", "Back"), "Back");
    EXPECT_EQ(english.Text("{count} line", "{count} lines", 0), "{count} lines");
    EXPECT_EQ(english.Text("{count} line", "{count} lines", 1), "{count} line");
    EXPECT_EQ(english.Text("{count} line", "{count} lines", 2), "{count} lines");
    EXPECT_TRUE(english.Language().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CatalogTest, TheEmptyIdIsNotTheHeader) {
    DebugLog log;
    Catalog ru = Compiled("ru-little.mo", log);
    EXPECT_EQ(ru.Text(""), "");
    EXPECT_TRUE(Warnings(log).empty());
}

// Replaces the 32-bit word at `at` (little-endian).
std::string WithWord(std::string bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TEST(CatalogTest, BrokenFilesAreRefusedWithTheirReason) {
    const std::string good = Mo{{{"", kRussianHeader}, {"Play", "Играть"}}}.Bytes();
    // Offsets: the original table at 28, the translation table at 44; message 2's descriptor
    // (length, offset) at 36 and 40.
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string unterminated = good;
    unterminated.back() = 'x';
    const std::vector<Case> cases{
        {"nothing", "", "28-byte header, these are 0 bytes"},
        {"a truncated header", good.substr(0, 27), "these are 27 bytes"},
        {"a wrong magic number", WithWord(good, 0, 0x12345678), "not a MO file"},
        {"a text file", std::string(64, 'm'), "not a MO file"},
        {"major revision 1", WithWord(good, 4, 0x00010000), "major revision 1 "},
        {"a huge count", WithWord(good, 8, 0x10000000), "run past the end"},
        {"the tables cut off", good.substr(0, 50), "run past the end"},
        {"a table offset past the end", WithWord(good, 12, 0xFFFFFFF0), "run past the end"},
        {"tables on each other", WithWord(good, 16, 32), "overlap the header or each other"},
        {"a table over the header", WithWord(good, 12, 4), "overlap the header"},
        {"a string offset past the end", WithWord(good, 40, 0xFFFFFFF0),
         "message 2 of 2 runs past the end"},
        {"a huge length", WithWord(good, 36, 0xFFFFFFFF), "message 2 of 2 runs past the end"},
        {"a length beyond the NUL", WithWord(good, 36, 5),
         "message 2 of 2 does not end with a NUL"},
        {"a string over the tables", WithWord(WithWord(good, 40, 44), 36, 3),
         "message 2 of 2 overlaps the header or a string table"},
        {"the last string unterminated", unterminated, "translation 2 of 2"},
        {"a message twice",
         Mo{{{"", kRussianHeader}, {"Play", "a"}, {"Play", "b"}}, false, 0, false}.Bytes(),
         "\"Play\" appears twice"},
        {"messages out of order",
         Mo{{{"", kRussianHeader}, {"Zebra", "a"}, {"Apple", "b"}}, false, 0, false}.Bytes(),
         "\"Apple\" is out of order"},
        {"a charset other than UTF-8",
         Mo{{{"", "Content-Type: text/plain; charset=ISO-8859-5\n"}}}.Bytes(),
         "charset is iso-8859-5"},
    };
    for (const Case& c : cases) {
        DebugLog log;
        const Catalog::Read read = Catalog::FromMo(c.bytes, log);
        EXPECT_FALSE(read.catalog) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(CatalogTest, BothByteOrdersReadAlike) {
    for (const bool big : {false, true}) {
        DebugLog log;
        const Mo mo{{{"", kRussianHeader}, {"Zebra", "Зебра"}, {"menu\x04Play", "Играть"}}, big};
        Catalog::Read read = Catalog::FromMo(mo.Bytes(), log);
        ASSERT_TRUE(read.catalog) << read.error;
        EXPECT_EQ(read.catalog->Text("Zebra"), "Зебра") << big;
        EXPECT_EQ(read.catalog->Text("menu", "Play"), "Играть") << big;
        EXPECT_EQ(read.catalog->PluralCount(), 3U);
        EXPECT_TRUE(Warnings(log).empty());
    }
}

TEST(CatalogTest, UnusableTranslationsFallBackToTheEnglishOneByOne) {
    using namespace std::string_literals;
    DebugLog log;
    const Mo mo{{
        {"", kRussianHeader},
        {"Play", "Играть"},
        {"{count} line\0{count} lines"s, "{count} линия\0{count} линии"s},
        {"Empty", ""},
        {"{count} piece\0{count} pieces"s, "{count} штука\0\0{count} штук"s},
        {"Bytes", "\xFF\xFE"},
        {"Lone half", "\xED\xA0\x80"},
        {"{a} and {b}", "{b} и {a}"},
        {"{a} only", "{a} и {a}"},
        {"Hello {name}", "Привет"},
        {"{player}: one point\0{player}: {count} points"s,
         "{count} очко\0{player}: {count} очка\0{player}: {count} очков"s},
    }};
    Catalog::Read read = Catalog::FromMo(mo.Bytes(), log);
    ASSERT_TRUE(read.catalog) << read.error;
    Catalog& ru = *read.catalog;
    EXPECT_EQ(ru.Text("{count} line", "{count} lines", 5), "{count} lines");
    EXPECT_EQ(ru.Text("Empty"), "Empty");
    EXPECT_EQ(ru.Text("{count} piece", "{count} pieces", 2), "{count} pieces");
    EXPECT_EQ(ru.Text("Bytes"), "Bytes");
    EXPECT_EQ(ru.Text("Lone half"), "Lone half");
    EXPECT_EQ(ru.Text("{a} and {b}"), "{b} и {a}");
    EXPECT_EQ(ru.Text("{a} only"), "{a} и {a}");
    EXPECT_EQ(ru.Text("Hello {name}"), "Hello {name}");
    EXPECT_EQ(ru.Text("{player}: one point", "{player}: {count} points", 1), "{player}: one point");
    EXPECT_EQ(ru.Text("Play"), "Играть");
    const std::vector<std::string> expected{
        "catalog ru: \"{count} line\" has 2 plural forms, the language needs 3; showing the "
        "English",
        "catalog ru: \"Empty\" has an empty translation; showing the English",
        "catalog ru: \"{count} piece\" has an empty translation; showing the English",
        "catalog ru: \"Bytes\" has a translation that is not valid UTF-8; showing the English",
        "catalog ru: \"Lone half\" has a translation that is not valid UTF-8; showing the English",
        "catalog ru: \"Hello {name}\" has placeholders none where the English has {name}; showing "
        "the English",
        "catalog ru: \"{player}: one point\" has placeholders {count} where the English has "
        "{player}, {count}; showing the English",
    };
    EXPECT_EQ(Warnings(log), expected);
}

TEST(CatalogTest, AHeaderWithoutUsablePluralFormsFallsBackToTheEnglishRule) {
    using namespace std::string_literals;
    struct Case {
        std::string header;
        const char* warning;
    };
    const std::vector<Case> cases{
        {"Language: xx\n", "catalog xx: its header has no Plural-Forms; plurals follow n != 1"},
        {"Language: xx\nPlural-Forms: nplurals=3; plural=n %% 10;\n",
         "catalog xx: its Plural-Forms cannot be used (unexpected '%' at character 4 of the "
         "plural expression); plurals follow n != 1"},
        {"", "catalog: its header has no Plural-Forms; plurals follow n != 1"},
    };
    for (const Case& c : cases) {
        DebugLog log;
        const Mo mo{{{"", c.header}, {"{count} line\0{count} lines"s, "{count} a\0{count} b"s}}};
        Catalog::Read read = Catalog::FromMo(mo.Bytes(), log);
        ASSERT_TRUE(read.catalog) << read.error;
        EXPECT_EQ(Warnings(log), std::vector<std::string>{c.warning});
        EXPECT_EQ(read.catalog->PluralCount(), 2U);
        EXPECT_EQ(read.catalog->Text("{count} line", "{count} lines", 1), "{count} a");
        EXPECT_EQ(read.catalog->Text("{count} line", "{count} lines", 0), "{count} b");
        EXPECT_TRUE(Warnings(log).empty());
    }
    // No header entry at all reads the same way.
    DebugLog log;
    Catalog::Read read = Catalog::FromMo(Mo{{{"Play", "Jouer"}}}.Bytes(), log);
    ASSERT_TRUE(read.catalog) << read.error;
    EXPECT_EQ(read.catalog->Text("Play"), "Jouer");
    EXPECT_EQ(Warnings(log), std::vector<std::string>{
                                 "catalog: its header has no Plural-Forms; plurals follow n != 1"});
}

TEST(CatalogTest, AFormNumberBeyondTheCountShowsTheEnglish) {
    using namespace std::string_literals;
    DebugLog log;
    const Mo mo{{{"", "Language: xx\nPlural-Forms: nplurals=2; plural=n;\n"},
                 {"{count} line\0{count} lines"s, "{count} a\0{count} b"s}}};
    Catalog::Read read = Catalog::FromMo(mo.Bytes(), log);
    ASSERT_TRUE(read.catalog) << read.error;
    Catalog& xx = *read.catalog;
    EXPECT_EQ(xx.Text("{count} line", "{count} lines", 1), "{count} b");
    EXPECT_EQ(xx.Text("{count} line", "{count} lines", 5), "{count} lines");
    EXPECT_EQ(xx.Text("{count} line", "{count} lines", 6), "{count} lines");
    EXPECT_EQ(Warnings(log),
              std::vector<std::string>{"catalog xx: \"{count} line\" gets form 5 from the plural "
                                       "rule for n = 5, of only 2; showing the English"});
}

}  // namespace
}  // namespace engine
