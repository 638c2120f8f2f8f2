/*
 * Checks that translation catalogs are read from bytes, looked up by their English id, and
 * replaced by the English text wherever a translation is missing or unusable. Bytes come by two
 * routes that both end in Catalog::FromBytes: Built takes them from a built language file, and
 * Compact assembles them in memory, where a test can cut or distort them. Lookups then go through
 * Text, with an id alone or with an id, an English plural and a count. Lookups that fall back
 * report to the DebugLog handed over at reading, and Lines reduces that log to texts that can be
 * counted.
 */
#include "engine/text/Catalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A catalog in the compact form, entry by entry: the id, then its forms.
struct Compact {
    PluralRule rule = PluralRule::OneOther;
    std::vector<std::vector<std::string>> entries;

    // Layout: a four-byte magic, one byte for the rule, then for each entry one byte with its
    // number of forms, followed by the id and the forms, each closed by a zero byte. The single
    // entry {"Play", "Spielen"} gives 4 + 1 + 1 + 5 + 8 = 19 bytes.
    std::string Bytes() const {
        std::string out = "SXT1";
        out += static_cast<char>(rule);
        for (const std::vector<std::string>& entry : entries) {
            // The id is not a form, hence the minus one. An entry must hold at least its id, or
            // the unsigned size would wrap, and at most 255 forms fit the byte.
            out += static_cast<char>(entry.size() - 1);
            for (const std::string& part : entry) {
                out += part;
                // The zero byte is the only end mark, so neither an id nor a form can contain one.
                out += '\0';
            }
        }
        return out;
    }
};

std::vector<std::string> Lines(DebugLog& log) {
    std::vector<std::string> out;
    for (const LogLine& line : log.TakeLines()) {
        out.push_back(line.text);
    }
    return out;
}

// A test catalog as the build writes it from tests/data/text/<name>.po: the catalog part of the
// language's file.
Catalog Built(const std::string& name, DebugLog& log) {
    // Binary mode keeps the length prefix and the zero bytes exactly as stored on platforms that
    // translate line ends.
    std::ifstream in(std::string(PUZZLE_TEST_CATALOG_DIR) + "/" + name + ".lang", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(file.size(), 4U) << name;
    std::size_t length = 0;
    for (std::size_t i = 0; i < 4 && i < file.size(); ++i) {
        // The length is stored lowest byte first: 10 01 00 00 in hex reads as 0x110, or 272. The
        // cast to unsigned char matters for bytes from 0x80 up, which a signed char would widen to
        // a negative number, setting all the higher bits.
        length |= static_cast<std::size_t>(static_cast<unsigned char>(file[i])) << (8 * i);
    }
    // Skips the four length bytes and takes only the catalog, leaving out whatever follows it in
    // the file.
    Catalog::Read read = Catalog::FromBytes(file.substr(4, length), log);
    EXPECT_TRUE(read.catalog) << name << ": " << read.error;
    // A fatal ASSERT needs a function returning void, so a failed read is only recorded above. An
    // English-only catalog is returned then, which spares the caller an empty optional.
    return read.catalog ? std::move(*read.catalog) : Catalog(log);
}

TEST(CatalogTest, BuiltCatalogsTranslateMessagesAndEveryPluralForm) {
    DebugLog log;
    Catalog ru = Built("ru", log);
    EXPECT_EQ(ru.Plural(), PluralRule::EastSlavic);
    EXPECT_EQ(ru.PluralCount(), 3U);
    EXPECT_EQ(ru.Text("Play"), "Играть");
    EXPECT_EQ(ru.Text("Score: {score}"), "Очки: {score}");
    const std::string_view one = "{player} cleared {count} line";
    const std::string_view many = "{player} cleared {count} lines";
    // 1 takes the first form, 3 the second and 5 the third. 21 takes the first again, because its
    // last digit counts and it is not one of the teens.
    EXPECT_EQ(ru.Text(one, many, 1), "{player} убрал {count} линию");
    EXPECT_EQ(ru.Text(one, many, 3), "{player} убрал {count} линии");
    EXPECT_EQ(ru.Text(one, many, 5), "{player} убрал {count} линий");
    EXPECT_EQ(ru.Text(one, many, 21), "{player} убрал {count} линию");

    Catalog fr = Built("fr", log);
    EXPECT_EQ(fr.Plural(), PluralRule::ZeroOneOther);
    Catalog ja = Built("ja", log);
    EXPECT_EQ(ja.Plural(), PluralRule::Single);
    // All three catalogs share this log, so one check covers every lookup above.
    EXPECT_EQ(Lines(log), std::vector<std::string>{});
}

TEST(CatalogTest, EntriesTheBuildFoundBrokenShowInEnglishWithOneWarningEach) {
    // tests/data/text/ru.po: "Best: {best}" names another placeholder, "{count} stage" has a
    // malformed one; the build leaves both out.
    DebugLog log;
    Catalog ru = Built("ru", log);
    // Each round makes three lookups for two messages. Six lookups must still leave just two
    // warnings, so the second round and the second count add none.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ru.Text("Best: {best}"), "Best: {best}");
        // The fallback chooses between the two English texts by the English rule: 5 shows the
        // plural and 1, on the next line, the singular.
        EXPECT_EQ(ru.Text("{count} stage", "{count} stages", 5), "{count} stages");
        EXPECT_EQ(ru.Text("{count} stage", "{count} stages", 1), "{count} stage");
    }
    EXPECT_EQ(ru.Text("Play"), "Играть");
    const std::vector<std::string> warnings = Lines(log);
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_NE(warnings[0].find("Best: {best}"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("{count} stage"), std::string::npos) << warnings[1];
}

TEST(CatalogTest, EnglishNeedsNoFileAndWarnsOfNothing) {
    DebugLog log;
    // Built from a log alone, with no bytes read, this catalog treats every id as its own text, so
    // a missing translation is no reason to warn.
    Catalog english(log);
    EXPECT_EQ(english.Text("Play"), "Play");
    EXPECT_EQ(english.Text("{n} line", "{n} lines", 1), "{n} line");
    EXPECT_EQ(english.Text("{n} line", "{n} lines", 0), "{n} lines");
    EXPECT_EQ(english.Text("{n} line", "{n} lines", 2), "{n} lines");
    EXPECT_EQ(Lines(log), std::vector<std::string>{});
}

TEST(CatalogTest, BrokenFilesAreRefusedWithTheirReason) {
    // Offsets the cases below cut at: magic in 0 to 3, rule at 4, form count at 5, "Play" from 6
    // to 9 and its zero byte at 10.
    const std::string good = Compact{PluralRule::OneOther, {{"Play", "Spielen"}}}.Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case breaks one thing. Keeping 8 bytes stops after "Pl", and dropping the last byte
    // takes away only the end of "Spielen". The last case passes a length of 6 because its literal
    // holds zero bytes, at which a plain conversion would stop.
    const Case cases[] = {
        {"empty", ""},
        {"only a magic", "SXT1"},
        {"another magic", "SXT2" + good.substr(4)},
        {"an unknown rule", "SXT1\x04"},
        {"an id without its end", good.substr(0, 8)},
        {"a form without its end", good.substr(0, good.size() - 1)},
        {"a form count of nothing", std::string("SXT1\0\0", 6) + "Play" + std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        DebugLog log;
        const Catalog::Read read = Catalog::FromBytes(c.bytes, log);
        EXPECT_FALSE(read.catalog) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
    DebugLog log;
    EXPECT_TRUE(Catalog::FromBytes(good, log).catalog);
    // Magic and rule alone, five bytes, are the smallest input accepted here.
    EXPECT_TRUE(Catalog::FromBytes("SXT1\x03", log).catalog) << "no entries is a catalog";
}

TEST(CatalogTest, UnusableTranslationsFallBackToTheEnglishOneByOne) {
    const Compact compact{PluralRule::EastSlavic,
                          {
                              {"Play", "Играть"},
                              {"Empty", ""},
                              {"{n} line", "{n} линия", "{n} линии"},
                              {"{n} cell", "{n} клетка", "{n} клетки", "{n} клеток"},
                          }};
    DebugLog log;
    Catalog::Read read = Catalog::FromBytes(compact.Bytes(), log);
    ASSERT_TRUE(read.catalog) << read.error;
    Catalog& catalog = *read.catalog;
    struct Case {
        std::string_view id;
        std::string_view plural;
        unsigned long n;
        std::string_view shown;
    };
    // "Empty" is present with an empty form, which counts as no translation. "{n} line" has forms
    // 0 and 1 only: counts 1 and 3 find theirs, while 5 needs form 2 and shows the English plural.
    const Case cases[] = {
        {"Play", {}, 0, "Играть"},
        {"Empty", {}, 0, "Empty"},
        {"Missing", {}, 0, "Missing"},
        // Two forms where the rule picks three: the third shows the English.
        {"{n} line", "{n} lines", 1, "{n} линия"},
        {"{n} line", "{n} lines", 3, "{n} линии"},
        {"{n} line", "{n} lines", 5, "{n} lines"},
        {"{n} cell", "{n} cells", 5, "{n} клеток"},
        {"{n} cell", "{n} cells", 21, "{n} клетка"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            // An empty plural marks a message without a count and selects the lookup by id alone,
            // so n is ignored for those rows.
            const std::string_view shown =
                c.plural.empty() ? catalog.Text(c.id) : catalog.Text(c.id, c.plural, c.n);
            EXPECT_EQ(shown, c.shown) << c.id << " " << c.n;
        }
    }
    // One warning per message, however often it is asked for.
    const std::vector<std::string> warnings = Lines(log);
    ASSERT_EQ(warnings.size(), 3U);
    for (const std::string_view id : {"Empty", "Missing", "{n} line"}) {
        // The id is searched for with its quotes, so a longer id that merely contains it would not
        // match. One hit for each of the three ids accounts for all three warnings.
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [id](const std::string& line) {
                                    return line.find(std::string("\"") + std::string(id) + "\"") !=
                                           std::string::npos;
                                }),
                  1)
            << id;
    }
}

}  // namespace
}  // namespace engine
