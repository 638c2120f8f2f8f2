// Preference store: typed values, write-through to a file, exact floats, and recovery from a
// corrupt, unreadable, unwritable, linked or half-saved store.
#include "engine/io/PreferenceStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "tests/support/TempFolder.hpp"

namespace engine {
namespace {

// The float's bits, so that NaNs and signed zeros compare exactly.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    // Copying the bytes is a defined way to look at them; reading the float through an integer
    // pointer would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

namespace fs = std::filesystem;

// Follows symbolic links. A file that cannot be opened reads as an empty string, so an absent file
// and an empty one look the same here.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder must exist already. The unnamed stream closes at the end of the statement, so the
// text is in the file before the caller goes on.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
std::string NumberedKey(std::string_view prefix, std::size_t number) {
    std::string key(prefix);
    key.append(std::to_string(number));
    return key;
}

// Counts by level, so lines of other levels do not disturb the result.
std::size_t CountWarnings(const DebugLog& log) {
    std::size_t count = 0;
    for (const LogLine& line : log.Lines()) {
        count += line.level == LogLevel::Warning ? 1 : 0;
    }
    return count;
}

class PreferenceFileTest : public testing::Test {
protected:
    // Each call builds a new store that knows only what is on disk, which stands in for a restart
    // of the program. The log must outlive the store, since later writes can still add warnings to
    // it.
    std::unique_ptr<PreferenceStore> Open(DebugLog& log) const {
        return std::make_unique<PreferenceStore>(std::make_unique<FilePreferenceStorage>(file_),
                                                 log);
    }

    testing_support::TempFolder folder_{"prefs"};
    fs::path file_ = folder_.Path() / "settings" / "prefs.json";
    DebugLog log_;
};

// Setting a key replaces its value together with its type. The old type then reads as none;
// nothing is converted, so the int 7 is not available as a float.
TEST(PreferenceStoreTest, AKeyHoldsOneTypeAndOtherTypesReadAsNone) {
    DebugLog log;
    PreferenceStore store(std::make_unique<MemoryPreferenceStorage>(), log);
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k"), std::nullopt);

    store.SetInt("k", 7);
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k"), 7);
    EXPECT_EQ(store.GetFloat("k"), std::nullopt);
    EXPECT_EQ(store.GetString("k"), std::nullopt);

    store.SetString("k", "seven");
    EXPECT_EQ(store.GetInt("k"), std::nullopt);
    EXPECT_EQ(store.GetString("k"), "seven");

    store.SetFloat("k", 7.5F);
    EXPECT_EQ(store.GetString("k"), std::nullopt);
    EXPECT_EQ(store.GetFloat("k"), 7.5F);

    // The second key shows that DeleteKey takes away one entry and leaves the others.
    store.SetInt("other", 1);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetFloat("k"), std::nullopt);
    EXPECT_EQ(store.GetInt("other"), 1);

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("other"));
    EXPECT_TRUE(log.Lines().empty());
}

// The first store stays open throughout while a second one reads the file after each change, so
// nothing can depend on a flush at destruction.
TEST_F(PreferenceFileTest, EveryChangeIsOnDiskBeforeTheCallReturns) {
    auto store = Open(log_);
    struct Step {
        const char* what;
        std::function<void(PreferenceStore&)> change;
        std::function<void(const PreferenceStore&)> check;
    };
    // The steps build on each other and must keep this order. The overwrite step, for instance,
    // expects the float from the second step to be still there, and the last step checks that keys
    // from the first and third are gone.
    const Step steps[] = {
        {"int", [](PreferenceStore& s) { s.SetInt("key_level", 5); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.GetInt("key_level"), 5); }},
        {"float", [](PreferenceStore& s) { s.SetFloat("key_highScore", 42.0F); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.GetFloat("key_highScore"), 42.0F); }},
        {"text", [](PreferenceStore& s) { s.SetString("when", "2024/01/02 03:04:05"); },
         [](const PreferenceStore& s) { EXPECT_EQ(s.GetString("when"), "2024/01/02 03:04:05"); }},
        {"overwrite", [](PreferenceStore& s) { s.SetInt("key_level", 6); },
         [](const PreferenceStore& s) {
             EXPECT_EQ(s.GetInt("key_level"), 6);
             EXPECT_EQ(s.GetFloat("key_highScore"), 42.0F);
         }},
        {"delete one", [](PreferenceStore& s) { s.DeleteKey("key_highScore"); },
         [](const PreferenceStore& s) {
             EXPECT_FALSE(s.HasKey("key_highScore"));
             EXPECT_EQ(s.GetInt("key_level"), 6);
         }},
        {"delete all", [](PreferenceStore& s) { s.DeleteAll(); },
         [](const PreferenceStore& s) {
             EXPECT_FALSE(s.HasKey("key_level"));
             EXPECT_FALSE(s.HasKey("when"));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*store);
        DebugLog otherLog;
        // Opened with a log of its own, so a warning about the file cannot be confused with one
        // from the store that wrote it.
        const auto reopened = Open(otherLog);
        step.check(*reopened);
        EXPECT_TRUE(otherLog.Lines().empty());
    }
    // Checked after the last step: a successful save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(FilePreferenceStorage(file_).TempFile()));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceFileTest, MissingFileIsAnEmptyStoreAndTheFirstWriteCreatesItsFolder) {
    auto store = Open(log_);
    EXPECT_FALSE(store->HasKey("key_level"));
    // Opening only reads; the folder appears with the first write.
    EXPECT_FALSE(fs::exists(file_.parent_path()));
    store->SetInt("key_level", 1);
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceFileTest, FloatsAndIntsComeBackBitForBit) {
    // Values that a short decimal form or a plain JSON number would lose: fractions without an
    // exact binary form, negative zero, the smallest denormal, infinities, which JSON numbers
    // cannot express, and the next float above 1. The value 16777215 is 2^24 - 1 and uses all 24
    // bits of the mantissa.
    const float floats[] = {
        0.1F,
        1.0F / 3.0F,
        -0.0F,
        16777215.0F,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::nextafter(1.0F, 2.0F),
    };
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    {
        // The block ends the first store before the file is opened again.
        auto store = Open(log_);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat(NumberedKey("f", i), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            store->SetInt(NumberedKey("i", i), ints[i]);
        }
        // Kept out of the table because only its being a NaN is promised here, not its exact bits.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    const auto reopened = Open(log_);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        const auto read = reopened->GetFloat(NumberedKey("f", i));
        ASSERT_TRUE(read.has_value());
        // Compares bits because == would accept 0.0 in place of -0.0.
        EXPECT_EQ(Bits(*read), Bits(floats[i]));
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(reopened->GetInt(NumberedKey("i", i)), ints[i]);
    }
    const auto nan = reopened->GetFloat("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceFileTest, TextWithAwkwardCharactersSurvives) {
    // The last text needs its explicit length of 6, or it would end at the NUL inside it.
    const std::string texts[] = {"", "quote \" and backslash \\", "line\nbreak\ttab",
                                 "\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab", std::string("nul\0in", 6)};
    {
        auto store = Open(log_);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            store->SetString(NumberedKey("t", i), texts[i]);
        }
        // Keys need the same escaping as values.
        store->SetInt("key with spaces and \"quotes\"", 3);
    }
    const auto reopened = Open(log_);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(reopened->GetString(NumberedKey("t", i)), texts[i]);
    }
    EXPECT_EQ(reopened->GetInt("key with spaces and \"quotes\""), 3);
}

TEST_F(PreferenceFileTest, ReadsTheDocumentedLayout) {
    fs::create_directories(file_.parent_path());
    // One object per type, each mapping keys to values. A float may be written without a fraction,
    // as "whole" shows with 3.
    WriteFile(file_, R"({"int":{"key_level":5},"float":{"key_highScore":41.5,"whole":3},)"
                     R"("string":{"key_interstitialstoptime":"2024/05/10 12:03:30"}})");
    const auto store = Open(log_);
    EXPECT_EQ(store->GetInt("key_level"), 5);
    EXPECT_EQ(store->GetFloat("key_highScore"), 41.5F);
    EXPECT_EQ(store->GetFloat("whole"), 3.0F);
    EXPECT_EQ(store->GetString("key_interstitialstoptime"), "2024/05/10 12:03:30");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceFileTest, TextThatIsNoStoreReadsEmptyWithOneWarningAndIsKeptAside) {
    const std::string corrupt[] = {"garbage", "", R"({"int":{"a":1})", "[1,2]", R"("just text")"};
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(text);
        fs::remove_all(folder_.Path());
        fs::create_directories(file_.parent_path());
        WriteFile(file_, text);

        DebugLog log;
        auto store = Open(log);
        EXPECT_FALSE(store->HasKey("a"));
        ASSERT_EQ(log.Lines().size(), 1U);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(file_.string()), std::string::npos);
        // Opening alone destroys nothing.
        EXPECT_EQ(ReadFile(file_), text);

        store->SetInt("b", 2);
        store->SetInt("c", 3);
        const auto bad = FilePreferenceStorage(file_).CorruptFiles();
        ASSERT_EQ(bad.size(), 1U);
        EXPECT_EQ(ReadFile(bad[0]), text);
        EXPECT_EQ(CountWarnings(log), 1U);

        DebugLog reopenLog;
        const auto reopened = Open(reopenLog);
        EXPECT_EQ(reopened->GetInt("b"), 2);
        EXPECT_EQ(reopened->GetInt("c"), 3);
        EXPECT_TRUE(reopenLog.Lines().empty());
    }
}

TEST_F(PreferenceFileTest, EachBadValueCostsOnlyItsOwnKey) {
    struct Case {
        std::string text;
        bool namesKey;  // false: the problem is a section's, not one key's
    };
    const Case cases[] = {
        {R"({"int":{"a":1,"bad":1.5}})", true},
        {R"({"int":{"a":1,"bad":4294967296}})", true},
        {R"({"int":{"a":1,"bad":"1"}})", true},
        {R"({"int":{"a":1},"float":{"bad":"x"}})", true},
        {R"({"int":{"a":1},"float":{"bad":1e300}})", true},
        {R"({"int":{"a":1},"string":{"bad":1}})", true},
        {R"({"int":{"a":1},"string":{"bad":"x"},"float":{"bad":2}})", true},
        {R"({"int":{"a":1},"bool":{"bad":true}})", false},
        {R"({"int":{"a":1},"float":[1]})", false},
        // A section or key written twice keeps its first copy: a later empty section must not
        // wipe the values before it.
        {R"({"int":{"a":1},"int":{}})", false},
        {R"({"int":{"a":1},"int":{"a":2,"bad":3}})", false},
        {R"({"int":{"a":1,"a":5}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(folder_.Path());
        fs::create_directories(file_.parent_path());
        WriteFile(file_, c.text);

        DebugLog log;
        auto store = Open(log);
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_FALSE(store->HasKey("bad"));
        ASSERT_EQ(log.Lines().size(), 1U);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(file_.string()), std::string::npos);
        EXPECT_EQ(log.Lines()[0].text.find("\"bad\"") != std::string::npos, c.namesKey);
        EXPECT_EQ(ReadFile(file_), c.text);

        // The write that drops the bad value keeps the file as it was.
        store->SetInt("b", 2);
        const auto bad = FilePreferenceStorage(file_).CorruptFiles();
        ASSERT_EQ(bad.size(), 1U);
        EXPECT_EQ(ReadFile(bad[0]), c.text);

        DebugLog reopenLog;
        const auto reopened = Open(reopenLog);
        EXPECT_EQ(reopened->GetInt("a"), 1);
        EXPECT_EQ(reopened->GetInt("b"), 2);
        EXPECT_FALSE(reopened->HasKey("bad"));
        EXPECT_TRUE(reopenLog.Lines().empty());
    }
}

// Unlike a key with two good values, "n" has only one usable value here, so its text is kept while
// the bad int is still reported under the same key.
TEST(PreferenceTextTest, AGoodValueBesideABadOneInAnotherSectionIsKept) {
    const PreferenceText read =
        ReadPreferenceText(R"({"int":{"n":"x","k":4},"string":{"n":"text"}})");
    EXPECT_FALSE(read.unreadable);
    ASSERT_EQ(read.values.size(), 2U);
    EXPECT_EQ(std::get<std::string>(read.values.at("n")), "text");
    EXPECT_EQ(std::get<int>(read.values.at("k")), 4);
    ASSERT_EQ(read.problems.size(), 1U);
    EXPECT_EQ(read.problems[0].key, "n");
}

TEST_F(PreferenceFileTest, EachBadFileGetsItsOwnCopyAndOnlyTheNewestAreKept) {
    // Two more than are kept, so the oldest two copies have to go.
    const std::size_t files = FilePreferenceStorage::kKeptCorruptCopies + 2;
    for (std::size_t i = 0; i < files; ++i) {
        fs::create_directories(file_.parent_path());
        WriteFile(file_, NumberedKey("garbage ", i));
        DebugLog log;
        // The write is what sets the bad file aside; opening alone would leave it in place. The
        // unnamed store is gone by the end of the statement, so the next round starts from disk.
        Open(log)->SetInt("a", 1);
    }
    const auto bad = FilePreferenceStorage(file_).CorruptFiles();
    ASSERT_EQ(bad.size(), FilePreferenceStorage::kKeptCorruptCopies);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        // The list runs from oldest to newest. Since files exceeds the number kept by 2, the first
        // copy left is "garbage 2", the next "garbage 3", and so on.
        EXPECT_EQ(ReadFile(bad[i]), NumberedKey("garbage ", i + files - bad.size()));
        EXPECT_EQ(bad[i].parent_path(), file_.parent_path());
    }
    DebugLog log;
    EXPECT_EQ(Open(log)->GetInt("a"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// What is at a path, to show it was left untouched.
std::string Describe(const fs::path& path) {
    // Looks at the path itself without following a link or opening it. Only regular files are then
    // read, because opening a FIFO with no writer would block.
    const fs::file_type type = fs::symlink_status(path).type();
    if (type == fs::file_type::regular) {
        return "file: " + ReadFile(path);
    }
    return "type " + std::to_string(static_cast<int>(type));
}

TEST_F(PreferenceFileTest, APathThatCannotBeReadIsLeftAloneAndValuesLastTheSession) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        FilePreferenceStorage::OpenForRead openForRead;
        const char* problem;
    };
    const auto failWith = [](int error) {
        return [error](const char*, int) {
            errno = error;
            return -1;
        };
    };
    const auto regularFile = [](const fs::path& file) {
        WriteFile(file, R"({"int":{"key_level":9}})");
    };
    const Case cases[] = {
        {"a directory",
         [](const fs::path& file) { fs::create_directories(file / "inside"); },
         {},
         "directory"},
        {"a FIFO",
         [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         {},
         "FIFO"},
        // Tests run as root, where permissions do not stop reads: the open fails as it would.
        {"a file without read permission", regularFile, failWith(EACCES), "ermission denied"},
        {"a file on a failing disk", regularFile, failWith(EIO), "rror"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.Path());
        fs::create_directories(file_.parent_path());
        c.make(file_);
        const std::string before = Describe(file_);

        DebugLog log;
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(file_, c.openForRead), log);
        ASSERT_EQ(log.Lines().size(), 1U);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(file_.string()), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(c.problem), std::string::npos) << log.Lines()[0].text;
        EXPECT_FALSE(store.Persistent());
        EXPECT_FALSE(store.HasKey("key_level"));

        store.SetInt("key_level", 3);
        store.SetFloat("key_highScore", 8.0F);
        store.DeleteKey("key_highScore");
        EXPECT_EQ(store.GetInt("key_level"), 3);
        EXPECT_EQ(log.Lines().size(), 1U) << "one warning for the session";
        EXPECT_EQ(Describe(file_), before);
        EXPECT_TRUE(FilePreferenceStorage(file_).CorruptFiles().empty());
        EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    }
}

TEST_F(PreferenceFileTest, ASymlinkedFileStaysALinkAndItsTargetGetsTheValues) {
    struct Case {
        const char* name;
        bool targetExists;
        bool chained;
    };
    const Case cases[] = {
        {"link to a file", true, false},
        {"link to a link to a file", true, true},
        {"link to a file not yet made", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.Path());
        const fs::path target = folder_.Path() / "real" / "prefs.json";
        fs::create_directories(target.parent_path());
        fs::create_directories(file_.parent_path());
        if (c.targetExists) {
            WriteFile(target, R"({"int":{"key_level":4}})");
        }
        if (c.chained) {
            fs::create_symlink("../real/prefs.json", folder_.Path() / "settings" / "middle.json");
            fs::create_symlink("middle.json", file_);
        } else {
            fs::create_symlink("../real/prefs.json", file_);
        }

        auto store = Open(log_);
        EXPECT_EQ(store->GetInt("key_level"), c.targetExists ? std::optional(4) : std::nullopt);
        store->SetInt("key_level", 5);

        EXPECT_TRUE(fs::is_symlink(file_));
        EXPECT_EQ(ReadFile(target), ReadFile(file_));
        EXPECT_EQ(Open(log_)->GetInt("key_level"), 5);
        // Beside the target: the file and the lock that copies of the program share, no
        // temporary file.
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(target.parent_path())) {
            beside.push_back(entry.path().filename().string());
        }
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, (std::vector<std::string>{"prefs.json", "prefs.json.lock"}));
        EXPECT_TRUE(log_.Lines().empty());
    }
}

TEST_F(PreferenceFileTest, AStaleTemporaryFileIsRemovedAtStartUp) {
    fs::create_directories(file_.parent_path());
    WriteFile(file_, R"({"int":{"key_level":4}})");
    const fs::path temp = FilePreferenceStorage(file_).TempFile();
    // Text that stops in the middle of a key, as an interrupted save would leave it.
    WriteFile(temp, R"({"int":{"key_le)");

    const auto store = Open(log_);
    EXPECT_FALSE(fs::exists(temp));
    // The value comes from the real file; the leftover is removed without a warning and its text
    // is not used.
    EXPECT_EQ(store->GetInt("key_level"), 4);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceFileTest, FailedTempWriteLeavesTheOldFileIntact) {
    {
        auto store = Open(log_);
        store->SetInt("key_level", 1);
    }
    const std::string before = ReadFile(file_);
    // A directory where the temporary file must go makes that write fail.
    fs::create_directories(FilePreferenceStorage(file_).TempFile());

    auto store = Open(log_);
    store->SetInt("key_level", 2);
    store->SetInt("key_level", 3);
    EXPECT_EQ(store->GetInt("key_level"), 3);
    ASSERT_EQ(log_.Lines().size(), 1U);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log_.Lines()[0].text.find(file_.string()), std::string::npos);
    // The system's reason, so that a player or a maintainer can act on it.
    EXPECT_NE(log_.Lines()[0].text.find(std::strerror(EISDIR)), std::string::npos);
    EXPECT_EQ(ReadFile(file_), before);

    DebugLog otherLog;
    EXPECT_EQ(Open(otherLog)->GetInt("key_level"), 1);
}

TEST(PreferenceStoreTest, AFailingStoreWarnsOnceWithItsReasonAndKeepsValuesInMemory) {
    DebugLog log;
    auto storage = std::make_unique<MemoryPreferenceStorage>();
    MemoryPreferenceStorage& memory = *storage;
    PreferenceStore store(std::move(storage), log);
    store.SetInt("a", 1);
    memory.SetWritesFail(true, "No space left on device");
    store.SetInt("a", 2);
    store.SetString("b", "x");
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_EQ(store.GetString("b"), "x");
    ASSERT_EQ(CountWarnings(log), 1U);
    EXPECT_NE(log.Lines()[0].text.find("No space left on device"), std::string::npos);

    // A new reason is news; so is the same reason after the store had recovered.
    memory.SetWritesFail(true, "Read-only file system");
    store.SetInt("a", 4);
    store.SetInt("a", 5);
    ASSERT_EQ(CountWarnings(log), 2U);
    EXPECT_NE(log.Lines()[1].text.find("Read-only file system"), std::string::npos);
    memory.SetWritesFail(false);
    store.SetInt("c", 3);
    memory.SetWritesFail(true, "Read-only file system");
    store.SetInt("c", 4);
    EXPECT_EQ(CountWarnings(log), 3U);

    memory.SetWritesFail(false);
    store.SetInt("c", 3);
    DebugLog otherLog;
    PreferenceStore reopened(std::make_unique<MemoryPreferenceStorage>(memory.Text()), otherLog);
    EXPECT_EQ(reopened.GetInt("a"), 5);
    EXPECT_EQ(reopened.GetString("b"), "x");
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

TEST(PreferenceStoreTest, CorruptMemoryStoreIsKeptAsideBeforeTheNextWrite) {
    DebugLog log;
    auto storage = std::make_unique<MemoryPreferenceStorage>("{not json");
    const MemoryPreferenceStorage& memory = *storage;
    PreferenceStore store(std::move(storage), log);
    EXPECT_EQ(CountWarnings(log), 1U);
    EXPECT_NE(log.Lines()[0].text.find(memory.Describe()), std::string::npos);
    // Reading the bad text sets nothing aside yet; as with the file storage, that waits for the
    // first write.
    EXPECT_EQ(memory.KeptAside(), std::nullopt);
    store.SetInt("a", 1);
    EXPECT_EQ(memory.KeptAside(), "{not json");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two copies of the program on one file, as two windows would be, each opened before the other
// wrote.
class TwoCopiesTest : public PreferenceFileTest {
protected:
    void SetUp() override {
        PreferenceFileTest::SetUp();
        auto first = Open(log_);
        first->SetInt("level", 7);
        first->SetFloat("best", 100.0F);
        first->SetInt("sound", 1);
        a_ = Open(logA_);
        b_ = Open(logB_);
        for (PreferenceStore* store : {a_.get(), b_.get()}) {
            store->SetMergeRule("level", MergeRule::Larger);
            store->SetMergeRule("best", MergeRule::Larger);
        }
    }
    std::unique_ptr<PreferenceStore> Reopened() {
        DebugLog log;
        return Open(log);
    }

    DebugLog logA_;
    DebugLog logB_;
    std::unique_ptr<PreferenceStore> a_;
    std::unique_ptr<PreferenceStore> b_;
};

TEST_F(TwoCopiesTest, AWriteKeepsWhatTheOtherCopyChangedSince) {
    a_->SetInt("level", 8);
    b_->SetInt("sound", 0);  // B still holds level 7
    const auto stored = Reopened();
    EXPECT_EQ(stored->GetInt("level"), 8);
    EXPECT_EQ(stored->GetInt("sound"), 0);
    EXPECT_EQ(b_->GetInt("level"), 8) << "the writer's own memory takes it too";
    EXPECT_TRUE(b_->ChangedElsewhere("level"));
    EXPECT_FALSE(b_->ChangedElsewhere("sound"));
}

TEST_F(TwoCopiesTest, ProgressNeverGoesBackwards) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore& a, PreferenceStore& b)> play;
        int level;
        float best;
    };
    const Case cases[] = {
        {"both raise the level, the smaller last",
         [](PreferenceStore& a, PreferenceStore& b) {
             a.SetInt("level", 9);
             b.SetInt("level", 8);
         },
         9, 100.0F},
        {"a high score beaten in the other copy",
         [](PreferenceStore& a, PreferenceStore& b) {
             a.SetFloat("best", 149.0F);
             b.SetFloat("best", 123.0F);
         },
         7, 149.0F},
        {"a level deleted by the other copy",
         [](PreferenceStore& a, PreferenceStore& b) {
             a.DeleteKey("level");
             b.SetInt("sound", 0);
         },
         7, 100.0F},
        {"a larger level of another type is no level",
         [](PreferenceStore& a, PreferenceStore& b) {
             a.SetString("level", "99");
             b.SetInt("level", 8);
         },
         8, 100.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.play(*a_, *b_);
        const auto stored = Reopened();
        EXPECT_EQ(stored->GetInt("level"), c.level);
        EXPECT_EQ(stored->GetFloat("best"), c.best);
    }
}

TEST_F(TwoCopiesTest, AValueBothChangedIsTheLastWritersAndTheOtherCanTell) {
    a_->SetString("game", "A's game");
    b_->SetString("game", "B's game");
    EXPECT_EQ(Reopened()->GetString("game"), "B's game");
    EXPECT_FALSE(b_->ChangedElsewhere("game"));
    EXPECT_FALSE(a_->ChangedElsewhere("game")) << "not until A looks again";
    a_->Refresh();
    EXPECT_TRUE(a_->ChangedElsewhere("game"));
    EXPECT_EQ(a_->GetString("game"), "B's game");
    a_->AcknowledgeChange("game");
    EXPECT_FALSE(a_->ChangedElsewhere("game"));

    // Deleting counts as a change, and a new value of one's own makes it one's own again.
    b_->DeleteKey("game");
    a_->Refresh();
    EXPECT_TRUE(a_->ChangedElsewhere("game"));
    EXPECT_FALSE(a_->HasKey("game"));
    a_->SetString("game", "A's next game");
    EXPECT_FALSE(a_->ChangedElsewhere("game"));
    EXPECT_EQ(Reopened()->GetString("game"), "A's next game");
}

TEST_F(TwoCopiesTest, ACorruptTextFromTheOtherCopyIsKeptAsideAndReplacedByOurs) {
    b_.reset();
    WriteFile(file_, "{half a store");
    a_->SetInt("sound", 0);
    const auto stored = Reopened();
    EXPECT_EQ(stored->GetInt("level"), 7);
    EXPECT_EQ(stored->GetInt("sound"), 0);
    const auto bad = FilePreferenceStorage(file_).CorruptFiles();
    ASSERT_EQ(bad.size(), 1U);
    EXPECT_EQ(ReadFile(bad[0]), "{half a store");
}

TEST(PreferenceStoreTest, AStoreThatFailedToKeepItsTextAsideDoesNotLoseItsValues) {
    DebugLog log;
    auto storage = std::make_unique<MemoryPreferenceStorage>(R"({"int":{"a":1,"bad":1.5}})");
    MemoryPreferenceStorage& memory = *storage;
    PreferenceStore store(std::move(storage), log);
    memory.SetWritesFail(true);
    store.SetInt("b", 2);  // keeps the bad text aside, then cannot write
    memory.SetWritesFail(false);
    store.SetInt("c", 3);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    DebugLog otherLog;
    PreferenceStore reopened(std::make_unique<MemoryPreferenceStorage>(memory.Text()), otherLog);
    EXPECT_EQ(reopened.GetInt("a"), 1);
    EXPECT_EQ(reopened.GetInt("b"), 2);
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

}  // namespace
}  // namespace engine
