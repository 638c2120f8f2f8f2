// Saved values: level, high score and the interstitial pause, through a running headless engine,
// also when the stored values are damaged or out of range.
#include "game/save/SaveManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace engine {

// Failure messages show the moment as text rather than as raw bytes.
static void PrintTo(const LocalDateTime& moment, std::ostream* out) {
    *out << moment.ToText() << '.' << std::setfill('0') << std::setw(3) << moment.millisecond;
}

}  // namespace engine

namespace game {
namespace {

using engine::LocalDateTime;
using engine::LogLevel;

class SaveManagerTest : public testing::Test {
protected:
    engine::PreferenceStore& Prefs() { return test_.engine.Prefs(); }
    engine::DebugLog& Log() { return test_.engine.Log(); }

    std::vector<engine::LogLine> Warnings() {
        std::vector<engine::LogLine> warnings;
        for (const auto& line : Log().Lines()) {
            if (line.level == LogLevel::Warning) {
                warnings.push_back(line);
            }
        }
        return warnings;
    }

    TestEngine test_;
};

TEST_F(SaveManagerTest, FreshInstallReadsZeroAndNoPause) {
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    test_.platform.SetLocalNow(now);

    EXPECT_EQ(SaveManager::LoadLevel(), 0);
    EXPECT_EQ(SaveManager::LoadHighScore(), 0.0F);
    EXPECT_FALSE(SaveManager::SaveHighScore(0.0F));
    EXPECT_FALSE(Prefs().HasKey(SaveManager::KEY_HIGHSCORE));

    const LocalDateTime stop = SaveManager::LoadInterstitialStopTime();
    EXPECT_EQ(stop, now.TruncatedToSecond());
    EXPECT_LT(stop, now);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveManagerTest, LevelIsStoredAsAnIntegerUnderItsKey) {
    SaveManager::SaveLevel(5);
    SaveManager::AddLevel(1);
    SaveManager::AddLevel(1);
    EXPECT_EQ(SaveManager::LoadLevel(), 7);
    EXPECT_EQ(Prefs().GetInt("key_level"), 7);

    SaveManager::DeleteLevel();
    EXPECT_FALSE(Prefs().HasKey("key_level"));
    EXPECT_EQ(SaveManager::LoadLevel(), 0);
}

TEST_F(SaveManagerTest, OnlyAStrictlyGreaterScoreIsANewHighScore) {
    struct Case {
        float stored;
        float score;
        bool isNew;
        float after;
    };
    const Case cases[] = {
        {42.0F, 42.0F, false, 42.0F},
        {41.0F, 42.0F, true, 42.0F},
        {41.0F, 40.0F, false, 41.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " then " << c.score);
        Prefs().SetFloat("key_highScore", c.stored);
        EXPECT_EQ(SaveManager::SaveHighScore(c.score), c.isNew);
        EXPECT_EQ(SaveManager::LoadHighScore(), c.after);
        EXPECT_EQ(Prefs().GetFloat("key_highScore"), c.after);
    }
    SaveManager::DeleteHighScore();
    EXPECT_FALSE(Prefs().HasKey("key_highScore"));
    EXPECT_TRUE(SaveManager::SaveHighScore(1.0F));
}

TEST_F(SaveManagerTest, DeletesRemoveTheirOwnKeyAndDeleteAllKeyRemovesEveryKey) {
    SaveManager::SaveLevel(3);
    SaveManager::SaveHighScore(10.0F);
    SaveManager::SaveInterstitialStopTime();
    Prefs().SetString("someone_else", "x");

    SaveManager::DeleteInterstitialStopTime();
    EXPECT_FALSE(Prefs().HasKey("key_interstitialstoptime"));
    EXPECT_TRUE(Prefs().HasKey("key_level"));
    EXPECT_TRUE(Prefs().HasKey("key_highScore"));

    SaveManager::DeleteAllKey();
    EXPECT_EQ(SaveManager::LoadLevel(), 0);
    EXPECT_FALSE(Prefs().HasKey("key_highScore"));
    EXPECT_FALSE(Prefs().HasKey("someone_else"));
}

TEST_F(SaveManagerTest, StopTimeIsThreeMinutesFromNowToTheSecond) {
    test_.platform.SetLocalNow(LocalDateTime{2024, 5, 10, 12, 0, 30, 400});
    Log().TakeLines();

    SaveManager::SaveInterstitialStopTime();

    const std::vector<engine::LogLine> expectedLog = {
        {LogLevel::Normal, "now 2024/05/10 12:00:30"},
        {LogLevel::Normal, "set 2024/05/10 12:03:30"},
    };
    EXPECT_EQ(Log().Lines(), expectedLog);
    EXPECT_EQ(Prefs().GetString("key_interstitialstoptime"), "2024/05/10 12:03:30");

    const LocalDateTime stop = SaveManager::LoadInterstitialStopTime();
    EXPECT_EQ(stop, (LocalDateTime{2024, 5, 10, 12, 3, 30, 0}));
    // Interstitials come back once the stop time is earlier than now.
    EXPECT_FALSE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 29, 999}));
    EXPECT_FALSE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 30, 0}));
    EXPECT_TRUE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 30, 1}));
}

TEST_F(SaveManagerTest, StopTimeCarriesOverMidnight) {
    test_.platform.SetLocalNow(LocalDateTime{2023, 12, 31, 23, 58, 59, 0});
    SaveManager::SaveInterstitialStopTime();
    EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), (LocalDateTime{2024, 1, 1, 0, 1, 59, 0}));
}

TEST_F(SaveManagerTest, UnreadableStopTimeMeansNoPauseWithOneWarning) {
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    test_.platform.SetLocalNow(now);
    Prefs().SetString("key_interstitialstoptime", "10.05.2024 12:03:30");
    Log().TakeLines();

    EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), now.TruncatedToSecond());
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].text.find("10.05.2024 12:03:30"), std::string::npos);
    EXPECT_NE(warnings[0].text.find("could not be read"), std::string::npos);
}

// An engine whose preference file starts with the given text.
class StoredValuesTest : public testing::Test {
protected:
    void Start(const std::string& text) {
        test_.reset();
        std::ofstream(File(), std::ios::trunc) << text;
        auto options = testing_support::DefaultTestOptions();
        options.prefsFile = File();
        test_ = std::make_unique<TestEngine>(options);
    }
    std::filesystem::path File() const { return folder_.Path() / "prefs.json"; }
    std::string FileText() const {
        std::ifstream in(File());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const auto& line : test_->engine.Log().Lines()) {
            if (line.level == LogLevel::Warning) {
                warnings.push_back(line.text);
            }
        }
        return warnings;
    }

    // Before the engine, so that the engine is gone before its folder.
    testing_support::TempFolder folder_{"saved-values"};
    std::unique_ptr<TestEngine> test_;
};

TEST_F(StoredValuesTest, OneUnreadableValueCostsOnlyThatValue) {
    const std::string text = R"({"int":{"key_level":42},"float":{"key_highScore":"x"}})";
    Start(text);
    EXPECT_EQ(SaveManager::LoadLevel(), 42);
    EXPECT_EQ(SaveManager::LoadHighScore(), 0.0F);
    EXPECT_EQ(SaveManager::LoadHighScore(), 0.0F);
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("key_highScore"), std::string::npos);

    EXPECT_TRUE(SaveManager::SaveHighScore(5.0F));
    Start(FileText());
    EXPECT_EQ(SaveManager::LoadLevel(), 42);
    EXPECT_EQ(SaveManager::LoadHighScore(), 5.0F);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(StoredValuesTest, ValuesOutOfRangeReadAsZeroWithOneWarningNamingThem) {
    struct Case {
        std::string text;
        int level;
        float highScore;
        const char* warningNames;  // none: no warning
    };
    const Case cases[] = {
        {R"({"int":{"key_level":-1}})", 0, 0.0F, "level"},
        {R"({"int":{"key_level":-2147483648}})", 0, 0.0F, "level"},
        {R"({"int":{"key_level":2147483647}})", 2147483647, 0.0F, nullptr},
        {R"({"float":{"key_level":3}})", 0, 0.0F, "key_level"},
        {R"({"float":{"key_highScore":"NaN"}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":"Infinity"}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":"-Infinity"}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":3.4e38}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":2147483904}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":-5}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":2147483520}})", 0, 2147483520.0F, nullptr},
        {R"({"int":{"key_highScore":7}})", 0, 0.0F, "key_highScore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Start(c.text);
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(SaveManager::LoadLevel(), c.level);
            EXPECT_EQ(SaveManager::LoadHighScore(), c.highScore);
        }
        const auto warnings = Warnings();
        if (c.warningNames == nullptr) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_NE(warnings[0].find(c.warningNames), std::string::npos) << warnings[0];
    }
}

TEST_F(StoredValuesTest, ASavedValueReplacesAnInsaneOneForGood) {
    Start(R"({"int":{"key_level":-7},"float":{"key_highScore":"NaN"}})");
    // A NaN compares false with every score: it must not block the next high score.
    EXPECT_TRUE(SaveManager::SaveHighScore(1.0F));
    SaveManager::AddLevel(1);
    EXPECT_EQ(SaveManager::LoadLevel(), 1);
    EXPECT_EQ(Warnings().size(), 2U);

    Start(FileText());
    EXPECT_EQ(SaveManager::LoadLevel(), 1);
    EXPECT_EQ(SaveManager::LoadHighScore(), 1.0F);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveManagerTest, TheLevelStopsAtTheLargestInsteadOfWrapping) {
    SaveManager::SaveLevel(std::numeric_limits<int>::max() - 1);
    SaveManager::AddLevel(1);
    SaveManager::AddLevel(1);
    EXPECT_EQ(SaveManager::LoadLevel(), std::numeric_limits<int>::max());
}

TEST_F(SaveManagerTest, APauseEndingMoreThanThreeMinutesFromNowEndsThreeMinutesFromNow) {
    struct Case {
        const char* stored;
        LocalDateTime stop;
        bool warns;
    };
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    const Case cases[] = {
        {"2099/01/01 00:00:00", {2024, 5, 10, 12, 3, 30, 0}, true},
        {"2024/05/10 12:03:31", {2024, 5, 10, 12, 3, 30, 0}, true},
        {"2024/05/10 12:03:30", {2024, 5, 10, 12, 3, 30, 0}, false},
        {"2024/05/10 12:01:00", {2024, 5, 10, 12, 1, 0, 0}, false},
        {"2020/01/01 00:00:00", {2020, 1, 1, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        test_.platform.SetLocalNow(now);
        Prefs().SetString("key_interstitialstoptime", c.stored);
        Log().TakeLines();

        EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), c.stop);
        EXPECT_EQ(Warnings().size(), c.warns ? 1U : 0U);
        // A cut pause runs out: it does not move on with the clock.
        test_.platform.SetLocalNow(now.AddMinutes(3));
        EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), c.stop);
        test_.platform.SetLocalNow(LocalDateTime{2024, 5, 10, 12, 3, 30, 1});
        EXPECT_LT(SaveManager::LoadInterstitialStopTime(),
                  (LocalDateTime{2024, 5, 10, 12, 3, 30, 1}));
    }
}

}  // namespace
}  // namespace game
